// Small helpers that write decompressed topic texts byte by byte, markup included.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vellor::testing {

// Attribute toggles around a piece of text.
inline std::string flexA(const std::string& s) {
    return "\x01" + s + "\x01";
}
inline std::string flexB(const std::string& s) {
    return "\x02" + s + "\x02";
}
inline std::string flexC(const std::string& s) {
    return "\x03" + s + "\x03";
}

// A cross-reference: marker, topic number low and high byte, toggle, visible text, toggle.
inline std::string xref(uint16_t topic, const std::string& visible) {
    std::string s;
    s += '\x04';
    s += static_cast<char>(topic & 0xFF);
    s += static_cast<char>(topic >> 8);
    s += '\x05';
    s += visible;
    s += '\x05';
    return s;
}

// Lines joined by line breaks (13) and closed by the end mark (0).
inline std::vector<uint8_t> topicBytes(std::initializer_list<std::string> lines) {
    std::vector<uint8_t> out;
    bool first = true;
    for (const std::string& line : lines) {
        if (!first) out.push_back(13);
        first = false;
        out.insert(out.end(), line.begin(), line.end());
    }
    out.push_back(0);
    return out;
}

inline std::vector<uint8_t> topicBytes(const std::vector<std::string>& lines) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back(13);
        out.insert(out.end(), lines[i].begin(), lines[i].end());
    }
    out.push_back(0);
    return out;
}

}  // namespace vellor::testing
