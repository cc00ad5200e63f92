// Help files made byte by byte for the tests, independently of helpc's builder: the layout,
// the name records and a plain nibble coder are written out here field by field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "help/helpfile_format.h"

namespace vellor::helpc::testing {

// number must be at least 1, since it picks slot number - 1. A number given twice keeps the later
// topic's offset and text, but both names stay in the section.
struct MadeTopic {
    uint16_t number = 0;
    // With a name, its offset into the names section is stored; without one, the offset table
    // holds NOTOPICNAME.
    std::optional<std::string> name;  // CP437; none: NOTOPICNAME
    bool hidden = false;
    // With no text, the file index gets a START of 0xFFFFFFFF and a COMPLEN of 0.
    std::optional<std::vector<uint8_t>> text;  // decompressed, ending in 0; none: no text
};

struct MadeFile {
    // Numbers not used by any topic still get slots up to the highest, with no name and no text.
    uint16_t highestTopic = 0;  // 0: the highest topic number given
    uint8_t windowWidth = 62;
    std::optional<int16_t> maxLineLen;  // none: the longest line of the texts
    XlateArray table{' ', 'e', 't', 'a', 'o', 'i', 'n', 's', 'r', 'h', 'l', 13, 'd', 'c', 0, 0};
    // The pick list, written after the names; its length goes to header offset 8.
    std::vector<uint16_t> index;
    std::vector<MadeTopic> topics;
};

// Lines joined by 13 and ended by 0.
inline std::vector<uint8_t> textOfLines(const std::vector<std::string>& lines) {
    std::vector<uint8_t> text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text.push_back(LINEBRKMARK);
        text.insert(text.end(), lines[i].begin(), lines[i].end());
    }
    text.push_back(SECTENDMARK);
    return text;
}

// Each byte found among the first fifteen table entries becomes its index; any other byte becomes
// nibble 15 followed by its low and high nibbles. Two nibbles fill a byte, low nibble first. For
// example, "Sea",13,0 gives 15,3,5, 1, 3, 11, 14 plus a padding 0, which packs to 3F 15 B3 0E.
inline std::vector<uint8_t> nibbleCode(const std::vector<uint8_t>& text, const XlateArray& table) {
    std::vector<uint8_t> nibbles;
    for (uint8_t b : text) {
        int code = -1;
        for (int n = 0; n < 15 && code < 0; ++n)
            if (table[n] == b) code = n;
        if (code >= 0) {
            nibbles.push_back(static_cast<uint8_t>(code));
        } else {
            nibbles.insert(nibbles.end(),
                           {15, static_cast<uint8_t>(b & 15), static_cast<uint8_t>(b >> 4)});
        }
    }
    if (nibbles.size() % 2) nibbles.push_back(0);
    std::vector<uint8_t> out;
    for (size_t i = 0; i < nibbles.size(); i += 2)
        out.push_back(static_cast<uint8_t>(nibbles[i] | (nibbles[i + 1] << 4)));
    return out;
}

// It writes into bytes that already exist, so out must be at least at + 2 long.
inline void putLe16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The layout is: header, a two-byte name offset for each topic, the names, the pick list, a
// six-byte file index record for each topic, and then the compressed texts in topic order.
inline std::vector<uint8_t> makeHelpFile(const MadeFile& made) {
    uint16_t highest = made.highestTopic;
    for (const auto& t : made.topics) highest = std::max(highest, t.number);
    std::vector<uint8_t> names;
    std::vector<uint16_t> nameOfs(highest, NOTOPICNAME);
    std::vector<std::vector<uint8_t>> comp(highest);
    std::vector<bool> hasText(highest, false);
    // biggest starts at 1, so the header never claims a zero-sized topic buffer. It grows to the
    // larger of each text's compressed size and what in-place decompression needs.
    size_t biggest = 1, longestName = 0, longestPick = 0;
    int longestLine = 0;
    for (const auto& t : made.topics) {
        if (t.name) {
            nameOfs[t.number - 1] = static_cast<uint16_t>(names.size());
            // The length byte and every character are stored complemented, and the hidden flag is
            // 0x80 in the length byte.
            names.push_back(static_cast<uint8_t>(~(t.name->size() | (t.hidden ? 0x80 : 0))));
            for (char c : *t.name) names.push_back(static_cast<uint8_t>(~c));
            longestName = std::max(longestName, t.name->size());
        }
        if (t.text) {
            comp[t.number - 1] = nibbleCode(*t.text, made.table);
            hasText[t.number - 1] = true;
            biggest = std::max(
                {biggest, comp[t.number - 1].size(), inPlaceBufferNeeded(comp[t.number - 1])});
            int line = 0;
            const auto& text = *t.text;
            for (size_t i = 0; i < text.size(); ++i) {
                const uint8_t b = text[i];
                // A line is the count of shown bytes between breaks. Control bytes are not
                // counted, and an index marker also skips its two target bytes.
                if (b == LINEBRKMARK || b == PAGEBRKMARK || b == SECTENDMARK) {
                    longestLine = std::max(longestLine, line);
                    line = 0;
                } else if (b == INDEXMARKER) {
                    i += 2;  // the target's two bytes are not shown
                } else if (!isHelpControlByte(b)) {
                    ++line;
                }
            }
        }
    }
    for (uint16_t p : made.index)
        for (const auto& t : made.topics)
            if (t.number == p && t.name) longestPick = std::max(longestPick, t.name->size());
    std::vector<uint8_t> f(HELPHEADERSIZE);
    f[0] = 'O', f[1] = 'P', f[2] = 'H', f[3] = '1';
    putLe16(f, 4, highest);
    putLe16(f, 6, static_cast<uint16_t>(biggest));
    putLe16(f, 8, static_cast<uint16_t>(made.index.size()));
    putLe16(f, 10, static_cast<uint16_t>(names.size()));
    f[12] = static_cast<uint8_t>(longestName);
    f[13] = static_cast<uint8_t>(longestPick);
    f[14] = made.windowWidth;
    f[15] = 1;
    putLe16(f, 16, static_cast<uint16_t>(made.maxLineLen.value_or(longestLine)));
    std::copy(made.table.begin(), made.table.end(), f.begin() + 18);
    for (uint16_t o : nameOfs)
        f.insert(f.end(), {static_cast<uint8_t>(o), static_cast<uint8_t>(o >> 8)});
    f.insert(f.end(), names.begin(), names.end());
    for (uint16_t p : made.index)
        f.insert(f.end(), {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8)});
    // The index is reserved before the texts are appended, so each START can be the text's
    // absolute offset in the file.
    const size_t fileIndex = f.size();
    f.resize(f.size() + 6 * size_t{highest});
    for (size_t t = 0; t < highest; ++t) {
        uint32_t start = 0xFFFFFFFF;
        if (hasText[t]) {
            start = static_cast<uint32_t>(f.size());
            f.insert(f.end(), comp[t].begin(), comp[t].end());
        }
        putLe16(f, fileIndex + 6 * t, static_cast<uint16_t>(start));
        putLe16(f, fileIndex + 6 * t + 2, static_cast<uint16_t>(start >> 16));
        putLe16(f, fileIndex + 6 * t + 4, static_cast<uint16_t>(comp[t].size()));
    }
    return f;
}

}  // namespace vellor::helpc::testing
