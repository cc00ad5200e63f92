// String utilities for code page 437 byte strings.
#pragma once

#include <cstdint>
#include <string>

namespace vellor {

inline constexpr size_t MAXSTRING = 255;

// Upper case of a CP437 character, folding the accented letters too (e.g. 0x84 a-umlaut -> 0x8E).
uint8_t upcase(uint8_t ch);
std::string stUpcase(const std::string& s);
// <0, 0, >0 comparing without regard to case.
int compareNoCase(const std::string& a, const std::string& b);
bool equalNoCase(const std::string& a, const std::string& b);
std::string longToStr(long n);            // decimal
std::string charStr(char ch, int count);  // count copies; empty for count <= 0
// Cuts a string to the 255-character limit of a text string.
std::string limitString(const std::string& s, size_t max = MAXSTRING);

}  // namespace vellor
