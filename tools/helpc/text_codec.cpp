/*
 * Converts between the UTF-8 text of lesson sources and the code page 437 bytes of a help file,
 * using the platform's CP437 tables in both directions. Going in, a line is decoded one code point
 * at a time, and the first malformed sequence, tab, control character or character without a CP437
 * code stops it with a message giving the column. Going out, every byte maps to a Unicode
 * character and is re-encoded, so that direction cannot fail.
 */
#include "text_codec.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace vellor::helpc {

namespace {

// Encodes without checking its input, so callers pass code points from decodeUtf8 or the CP437
// table; e.g. U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`; returns false for malformed input.
bool decodeUtf8(std::string_view s, size_t& i, char32_t& cp) {
    // Requires i < s.size(); on any failure i is left where it was.
    const auto b0 = static_cast<uint8_t>(s[i]);
    int extra = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    // All continuation bytes must lie inside the text: a lone "\xC3" at the end has i=0, extra=1,
    // size 1, and is refused.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum refuses overlong forms ("\xC0\x80" decodes to 0, below 0x80), and surrogates or
    // values beyond U+10FFFF are refused too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
    return true;
}

std::string hexCode(char32_t cp) {
    char buf[16];
    // Always at least four hex digits: 0x1B gives "U+001B".
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

}  // namespace

bool utf8LineToCp437(std::string_view utf8, std::string& cp437, std::string& problem) {
    cp437.clear();
    size_t i = 0;
    // Columns count code points from 1, so a two-byte 'é' takes one column.
    int column = 1;
    while (i < utf8.size()) {
        char32_t cp = 0;
        if (!decodeUtf8(utf8, i, cp)) {
            problem = "column " + std::to_string(column) + ": the text is not valid UTF-8";
            return false;
        }
        if (cp == U'\t') {
            problem = "column " + std::to_string(column) +
                      ": tab character (indent with spaces, so that the layout is exact)";
            return false;
        }
        // Refuses C0 controls, DEL and the C1 range 0x80 to 0x9F; tab is tested first for its own
        // message.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
            problem = "column " + std::to_string(column) + ": control character " + hexCode(cp) +
                      " is not allowed";
            return false;
        }
        const int code = unicodeToCp437(cp);
        if (code < 0) {
            std::string shown;
            appendUtf8(shown, cp);
            problem = "column " + std::to_string(column) + ": character '" + shown + "' (" +
                      hexCode(cp) + ") has no code in code page 437";
            return false;
        }
        // On failure cp437 keeps the bytes converted so far, so callers use it only after a true
        // result.
        cp437 += static_cast<char>(code);
        ++column;
    }
    return true;
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    // The reserve is only a minimum, since bytes above 0x7F and pictures of low codes take more
    // than one UTF-8 byte.
    for (char c : cp437) appendUtf8(out, cp437ToUnicode(static_cast<uint8_t>(c)));
    return out;
}

std::string describeCp437Char(unsigned char ch) {
    std::string out = "'";
    appendUtf8(out, cp437ToUnicode(ch));
    out += "' (code " + std::to_string(ch) + ")";
    return out;
}

}  // namespace vellor::helpc
