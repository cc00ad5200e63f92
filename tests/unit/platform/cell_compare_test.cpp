#include "platform/cell_compare.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vellor {
namespace {

// Every length around the four-cell steps, with differences in the low byte, the high byte and
// the top bit alone (where a sum of lanes could carry into the next), against a plain count.
TEST(CellCompareTest, CountsEqualCellsLikeAPlainLoop) {
    std::mt19937 rng(5);
    const CellWord changes[] = {0x0001, 0x0100, 0x8000, 0x7FFF, 0xFFFF};
    for (size_t n = 0; n <= 13; ++n) {
        for (int round = 0; round < 50; ++round) {
            std::vector<CellWord> a(n), b(n);
            for (size_t i = 0; i < n; ++i) {
                a[i] = static_cast<CellWord>(rng());
                b[i] = rng() % 3 ? a[i] : static_cast<CellWord>(a[i] ^ changes[rng() % 5]);
            }
            size_t plain = 0;
            for (size_t i = 0; i < n; ++i) plain += a[i] == b[i];
            ASSERT_EQ(countEqualCells(a.data(), b.data(), n), plain) << "length " << n;
        }
    }
}

TEST(CellCompareTest, FindsTheFirstDifferentCellFromAnyStart) {
    std::mt19937 rng(11);
    for (size_t n = 0; n <= 13; ++n) {
        for (int round = 0; round < 50; ++round) {
            std::vector<CellWord> a(n), b(n);
            for (size_t i = 0; i < n; ++i) {
                a[i] = static_cast<CellWord>(rng());
                b[i] = rng() % 4 ? a[i] : static_cast<CellWord>(a[i] ^ (1u << (rng() % 16)));
            }
            for (size_t from = 0; from <= n; ++from) {
                size_t plain = from;
                while (plain < n && a[plain] == b[plain]) ++plain;
                ASSERT_EQ(firstDifferentCell(a.data(), b.data(), from, n), plain)
                    << "length " << n << " from " << from;
            }
        }
    }
}

// Runs that end inside and across the four-cell steps, cells that differ from the run's in one
// bit of either byte, and runs that reach the end.
TEST(CellCompareTest, FindsTheEndOfARunOfEqualCellsFromAnyStart) {
    std::mt19937 rng(17);
    for (size_t n = 1; n <= 13; ++n) {
        for (int round = 0; round < 50; ++round) {
            std::vector<CellWord> a(n, static_cast<CellWord>(rng()));
            for (size_t i = 0; i < n; ++i)
                if (rng() % 4 == 0) a[i] = static_cast<CellWord>(a[i] ^ (1u << (rng() % 16)));
            for (size_t from = 0; from < n; ++from) {
                size_t plain = from + 1;
                while (plain < n && a[plain] == a[from]) ++plain;
                ASSERT_EQ(equalRunEnd(a.data(), from, n), plain)
                    << "length " << n << " from " << from;
            }
        }
    }
}

}  // namespace
}  // namespace vellor
