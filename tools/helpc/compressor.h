// Nibble compression of topic texts: the choice of the character table and the encoding.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "help/helpfile_format.h"

namespace vellor::helpc {

// The 15 most frequent bytes of all texts, most frequent first (ties: lower byte first); unused
// entries are filled with the lowest byte values not chosen. Entry 15 is never read and is 0.
XlateArray chooseXlateTable(std::span<const std::vector<uint8_t>> texts);

// Compresses a text: table characters as one nibble, every other byte as 15, low, high. An odd
// nibble count is padded with nibble 0.
std::vector<uint8_t> compressText(std::span<const uint8_t> text, const XlateArray& table);

}  // namespace vellor::helpc
