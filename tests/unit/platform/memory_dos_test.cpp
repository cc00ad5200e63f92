/*
 * Tests the memory checks and the system services, each test starting from the fixture's reset of
 * budget, allocation count, drive and command line. getMemCheck either asks whether a size can be
 * had or fills a vector, and in both forms charges a shared budget that freeMemCheck gives back.
 * setAllocationsAllowed caps how many calls succeed, and a null optional lifts that cap or the
 * budget. The remaining tests cover the largest free block, drive selection, the version word, the
 * parameter count, the program directory and PATH.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "platform_fixture.h"

namespace vellor {
namespace {

using MemoryDosTest = PlatformTest;

TEST_F(MemoryDosTest, GetMemCheckRefusesBlocksAboveTheLimit) {
    EXPECT_TRUE(getMemCheck(MAXBLOCK));
    EXPECT_FALSE(getMemCheck(MAXBLOCK + 1));
    std::vector<uint8_t> block;
    EXPECT_FALSE(getMemCheck(block, MAXBLOCK + 1));
    EXPECT_TRUE(block.empty());
    ASSERT_TRUE(getMemCheck(block, 100));
    EXPECT_EQ(block.size(), 100u);
    EXPECT_EQ(block[99], 0);
    freeMemCheck(block);
    EXPECT_TRUE(block.empty());
    freeMemCheck(block);  // an empty block is ignored
}

// Trace with a budget of 1000: 600 leaves 400, a second 600 is refused, 400 leaves 0, even 1 is
// refused, and giving 600 back lets 600 through again.
TEST_F(MemoryDosTest, TheBudgetIsConsumedAndGivenBack) {
    setMemoryBudget(1000);
    EXPECT_TRUE(getMemCheck(600));
    EXPECT_FALSE(getMemCheck(600));
    EXPECT_TRUE(getMemCheck(400));
    EXPECT_FALSE(getMemCheck(1));
    freeMemCheck(600);
    EXPECT_TRUE(getMemCheck(600));
}

TEST_F(MemoryDosTest, AllocationsAllowedCountsSuccesses) {
    setAllocationsAllowed(2);
    EXPECT_TRUE(getMemCheck(1));
    EXPECT_TRUE(getMemCheck(1));
    EXPECT_FALSE(getMemCheck(1));
    setAllocationsAllowed(std::nullopt);
    EXPECT_TRUE(getMemCheck(1));
}

// The override replaces the system's figure exactly, even at or below 6000, and a null optional
// returns to the system's figure.
TEST_F(MemoryDosTest, LargestFreeBlockIsTheOverrideOrWhatTheSystemHas) {
    EXPECT_GT(largestFreeBlock(), 6000);
    setLargestFreeBlockOverride(5999);
    EXPECT_EQ(largestFreeBlock(), 5999);
    setLargestFreeBlockOverride(6000);
    EXPECT_EQ(largestFreeBlock(), 6000);
    setLargestFreeBlockOverride(std::nullopt);
    EXPECT_GT(largestFreeBlock(), 6000);
}

TEST_F(MemoryDosTest, DriveVersionAndCommandLine) {
    EXPECT_EQ(defaultDrive(), 'C');
    selectDrive('d');
    EXPECT_EQ(defaultDrive(), 'D');
    // A lower-case letter is taken in upper case, while a character that is no letter leaves the
    // drive as it was.
    selectDrive('?');
    EXPECT_EQ(defaultDrive(), 'D');
    uint16_t v = dosVersion();
    // The low byte weighs hundreds and the high byte is added, so low 3 and high 30 give exactly
    // 330.
    EXPECT_GE((v & 0xFF) * 100 + (v >> 8), 330);
    EXPECT_EQ(paramCount(), 0);
    // The count given includes one entry that paramCount leaves out: 3 reports 2 and 1 reports 0.
    setCommandLine(3);
    EXPECT_EQ(paramCount(), 2);
    setCommandLine(1);
    EXPECT_EQ(paramCount(), 0);
}

TEST_F(MemoryDosTest, ProgramDirectoryAndPath) {
    std::string dir = programDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(dir.front(), '/');
    // getenv returns null when PATH is unset, and pathVariable is then expected to be empty.
    const char* path = std::getenv("PATH");
    EXPECT_EQ(pathVariable(), path ? path : "");
}

}  // namespace
}  // namespace vellor
