// Every platform test starts from the state the program starts in, without a console.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "platform/console.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "platform/mouse.h"

namespace vellor {

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        setConsole(nullptr);
        resetCrtForTests();
        resetMouseForTests();
        resetDosForTests();
        setMemoryBudget(std::nullopt);
        setAllocationsAllowed(std::nullopt);
    }
    static CellWord at(int row, int col) { return *cellAt(row, col); }
};

}  // namespace vellor
