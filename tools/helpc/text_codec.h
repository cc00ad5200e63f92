// UTF-8 source text <-> code page 437 bytes of a help file.
#pragma once

#include <string>
#include <string_view>

namespace vellor::helpc {

// Converts one line of UTF-8 to CP437 bytes. On failure returns false and sets `problem` to a
// message naming the offending character and its column.
bool utf8LineToCp437(std::string_view utf8, std::string& cp437, std::string& problem);

// CP437 bytes as UTF-8, every byte shown as its picture (0x01 as a smiling face and so on).
std::string cp437ToUtf8(std::string_view cp437);

// A character of a message, quoted and followed by its code: 'é' (code 130).
std::string describeCp437Char(unsigned char ch);

}  // namespace vellor::helpc
