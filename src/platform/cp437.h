// Code page 437, the character set of the screen cells, and Unicode.
#pragma once

#include <cstdint>

namespace vellor {

// The glyph a cell shows. 0x00 shows as a space and 0x01..0x1F, 0x7F as the PC's pictures, so
// every one of the 256 codes is printable.
char32_t cp437ToUnicode(uint8_t ch);

// The code of a Unicode character, or -1 when code page 437 lacks it. Both the control
// characters U+0000..U+001F and the pictures shown for 0x00..0x1F map to those codes; a few
// look-alikes (Greek beta for 0xE1, micro sign variants, element-of for 0xEE) are accepted too.
int unicodeToCp437(char32_t cp);

// Closest plain ASCII character, for terminals that cannot show Unicode.
char cp437ToAscii(uint8_t ch);

}  // namespace vellor
