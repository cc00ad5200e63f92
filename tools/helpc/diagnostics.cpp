/*
 * Collects the help compiler's errors and warnings as finished strings. Each string has a
 * file:line prefix and has passed through escapeControls, and each kind stops growing at
 * kMaxMessages with a single closing note. escapeControls keeps printable ASCII and well-formed
 * UTF-8 outside the C1 range, and writes every other byte as \xNN.
 */
#include "diagnostics.h"

#include <cstdint>

namespace vellor::helpc {

std::string formatLocation(const SourceLocation& loc) {
    // A line of 0 or less means the message is about the whole file, so only the name is shown.
    if (loc.line <= 0) return loc.file;
    return loc.file + ":" + std::to_string(loc.line);
}

void Diagnostics::error(const SourceLocation& loc, const std::string& message) {
    // Goes through the plain overload, so the location is escaped and counted against the cap
    // together with the message.
    error(formatLocation(loc) + ": error: " + message);
}

namespace {

void appendHex(std::string& out, unsigned char b) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 15];
}

// The length of the valid UTF-8 sequence at `i`, or 0.
size_t utf8SequenceLength(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    uint32_t cp = 0;
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and bytes from 0xF5 up
    // would pass U+10FFFF, so both are rejected here.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3, cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4, cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // For example, E0 80 80 decodes to 0, below 0x800, so it is refused as overlong.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    // C1 controls arrive as C2 80 to C2 9F and are escaped byte by byte, like other invalid
    // sequences.
    if (cp >= 0x80 && cp <= 0x9F) return 0;  // C1 controls, CSI among them
    return n;
}

}  // namespace

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7F) {
            appendHex(out, b);
            ++i;
        } else if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else if (const size_t n = utf8SequenceLength(text, i)) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            appendHex(out, b);
            ++i;
        }
    }
    return out;
}

void Diagnostics::warning(const SourceLocation& loc, const std::string& message) {
    // After the cap, one note is added and every later warning is dropped, so the list holds at
    // most kMaxMessages + 1 entries.
    if (warnings_.size() >= kMaxMessages) {
        if (!warningsTruncated_) warnings_.push_back("helpc: too many warnings, stopping here");
        warningsTruncated_ = true;
        return;
    }
    warnings_.push_back(escapeControls(formatLocation(loc) + ": warning: " + message));
}

void Diagnostics::error(const std::string& raw) {
    // Escaped before the cap check, so a message from the one-argument overload is escaped just
    // like one built from a location.
    const std::string message = escapeControls(raw);
    if (messages_.size() >= kMaxMessages) {
        if (!truncated_) messages_.push_back("helpc: too many errors, stopping here");
        truncated_ = true;
        return;
    }
    messages_.push_back(message);
}

}  // namespace vellor::helpc
