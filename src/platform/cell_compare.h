// Counting equal cells four at a time: the painter and the screen compare whole rows on every
// update, and a cell-by-cell loop was a tenth of a line scroll's work.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/crt.h"

namespace vellor {

// How many of the n cells at a and b are equal.
inline size_t countEqualCells(const CellWord* a, const CellWord* b, size_t n) {
    static_assert(sizeof(CellWord) == 2);
    constexpr uint64_t kLow15 = 0x7FFF7FFF7FFF7FFFull;
    constexpr uint64_t kHigh = 0x8000800080008000ull;
    size_t differ = 0;
    const size_t whole = n - n % 4;
    for (size_t i = 0; i < whole; i += 4) {
        uint64_t x = 0, y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        const uint64_t d = x ^ y;
        if (d == 0) continue;  // the common case: text moved whole, a frame unchanged
        // The top bit of each 16-bit lane is set where the lane is not zero.
        const uint64_t nonzero = (((d & kLow15) + kLow15) | d) & kHigh;
        // Those bits brought down to each lane's foot and summed by one multiplication (a
        // population count is a library call without the processor's own instruction).
        differ += static_cast<size_t>(((nonzero >> 15) * 0x0001000100010001ull) >> 48);
    }
    for (size_t i = whole; i < n; ++i) differ += a[i] != b[i];
    return n - differ;
}

// The first of cells from..n-1 where a and b differ, or n.
inline size_t firstDifferentCell(const CellWord* a, const CellWord* b, size_t from, size_t n) {
    size_t i = from;
    for (; i + 4 <= n; i += 4) {
        uint64_t x = 0, y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        const uint64_t d = x ^ y;
        // Little-endian: the lowest set bit is in the first different cell.
        static_assert(std::endian::native == std::endian::little);
        if (d != 0) return i + static_cast<size_t>(std::countr_zero(d)) / 16;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return i;
    return n;
}

// The end of the run of cells equal to a[from], from on (at most n).
inline size_t equalRunEnd(const CellWord* a, size_t from, size_t n) {
    const uint64_t four = uint64_t{a[from]} * 0x0001000100010001ull;
    size_t i = from + 1;
    for (; i + 4 <= n; i += 4) {
        uint64_t x = 0;
        std::memcpy(&x, a + i, sizeof x);
        const uint64_t d = x ^ four;
        if (d != 0) return i + static_cast<size_t>(std::countr_zero(d)) / 16;
    }
    for (; i < n; ++i)
        if (a[i] != a[from]) return i;
    return n;
}

}  // namespace vellor
