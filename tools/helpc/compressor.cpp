/*
 * Builds the table for nibble compression from byte counts over all topic texts, then encodes each
 * text with it. compressText needs a table from chooseXlateTable: it gives each of the table's
 * first 15 bytes a one-nibble code and writes every other byte as an escape followed by its two
 * halves.
 */
#include "compressor.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace vellor::helpc {

XlateArray chooseXlateTable(std::span<const std::vector<uint8_t>> texts) {
    std::array<uint64_t, 256> counts{};
    for (const auto& text : texts)
        for (uint8_t b : text) ++counts[b];
    std::array<int, 256> order{};
    std::iota(order.begin(), order.end(), 0);
    // order starts as 0..255 and the sort is stable, so bytes with equal counts stay in ascending
    // order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return counts[a] > counts[b]; });
    XlateArray table{};
    std::array<bool, 256> used{};
    size_t filled = 0;
    for (int b : order) {
        // Sorted by count, so the first zero count means no later byte occurs either.
        if (filled == 15 || counts[b] == 0) break;
        table[filled++] = static_cast<uint8_t>(b);
        used[b] = true;
    }
    // At most 15 bytes are marked used, so an unused byte is always found before b passes 255.
    for (int b = 0; filled < 15; ++b) {
        if (!used[b]) table[filled++] = static_cast<uint8_t>(b);
    }
    table[15] = 0;
    return table;
}

std::vector<uint8_t> compressText(std::span<const uint8_t> text, const XlateArray& table) {
    std::array<int, 256> code{};
    code.fill(-1);
    for (int n = 14; n >= 0; --n) code[table[n]] = n;
    std::vector<uint8_t> nibbles;
    nibbles.reserve(text.size() * 2);
    for (uint8_t b : text) {
        if (code[b] >= 0) {
            nibbles.push_back(static_cast<uint8_t>(code[b]));
        } else {
            nibbles.push_back(15);
            nibbles.push_back(b & 0x0F);
            nibbles.push_back(b >> 4);
        }
    }
    // The first nibble goes into the low half of each byte. For example 'e' at code 0 followed by
    // 0x78 outside the table gives nibbles 0, 15, 8, 7 and bytes 0xF0, 0x78.
    if (nibbles.size() % 2) nibbles.push_back(0);
    std::vector<uint8_t> out(nibbles.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<uint8_t>(nibbles[2 * i] | (nibbles[2 * i + 1] << 4));
    return out;
}

}  // namespace vellor::helpc
