// Screen set-up and cell reading shared by the frame tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "frame/frame_types.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/memory.h"
#include "platform/mouse.h"

namespace vellor::test {

// Character and attribute of a cell, addressed column first like the frame operations.
inline uint8_t chAt(int col, int row) {
    return cellChar(*cellAt(row, col));
}
inline uint8_t attrAt(int col, int row) {
    return cellAttr(*cellAt(row, col));
}

inline std::vector<CellWord> snapshot() {
    return std::vector<CellWord>(
        virtualSegment, virtualSegment + static_cast<size_t>(virtualWidth) * virtualHeight);
}

// Every cell different from its neighbours, so that a misplaced copy shows.
inline void fillPattern() {
    for (int row = 1; row <= virtualHeight; ++row) {
        for (int col = 1; col <= virtualWidth; ++col) {
            *cellAt(row, col) = makeCell(static_cast<uint8_t>('A' + (row * 7 + col) % 26),
                                         static_cast<uint8_t>(1 + (row * 3 + col) % 0x7E));
        }
    }
}

class FrameScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetCrtForTests();
        resetMouseForTests();
        resetFrameGlobalsForTests();
        setMemoryBudget(std::nullopt);
        setAllocationsAllowed(std::nullopt);
        initStatus = 0;
        fillPattern();
    }
    void TearDown() override {
        setMemoryBudget(std::nullopt);
        setAllocationsAllowed(std::nullopt);
    }
};

}  // namespace vellor::test
