/*
 * Tests the hot regions that let a Frame map a screen cell to a code. A HotNode holds an offset
 * and a size relative to one anchor of the frame; within tests one cell against given frame bounds
 * and writes the node's code only on a hit. Frame::addHotRegion and addHotHeader append nodes, and
 * hotRegionAt asks them in the order added, so the first match wins. The tests scan the whole 80
 * by 25 screen, so a region that spills anywhere shows up.
 */
#include "frame/hot_region.h"

#include <gtest/gtest.h>

#include "frame/frame.h"
#include "frame_test_support.h"
#include "platform/colorset.h"

namespace vellor::test {
namespace {

using HotRegionTest = FrameScreenTest;

// Each corner code anchors at its corner of the frame, and each edge code at the first cell of its
// edge: FRTT and FRLL at (10, 5), FRBB at (10, 15), FRRR at (30, 5). The scan reaches one cell
// past the frame on every side.
TEST_F(HotRegionTest, AnchorsLieOnTheLineOfTheirPosition) {
    // Frame (10, 5)-(30, 15); a 1 x 1 region at offset (0, 0) from each anchor.
    struct Case {
        FrameCharType posn;
        int col, row;
    };
    const Case cases[] = {{FRTL, 10, 5}, {FRBL, 10, 15}, {FRTR, 30, 5}, {FRBR, 30, 15},
                          {FRTT, 10, 5}, {FRBB, 10, 15}, {FRLL, 10, 5}, {FRRR, 30, 5}};
    for (const Case& c : cases) {
        HotNode node;
        ASSERT_TRUE(node.init(HECUSTOM, c.posn, 0, 0, 1, 1, HSREGION4));
        for (int row = 4; row <= 16; ++row) {
            for (int col = 9; col <= 31; ++col) {
                uint8_t code = 99;
                const bool in = node.within(col, row, 10, 5, 30, 15, code);
                const bool want = col == c.col && row == c.row;
                ASSERT_EQ(in, want) << int(c.posn) << " at " << col << "," << row;
                EXPECT_EQ(code, want ? HSREGION4 : 99);  // a miss leaves the code alone
            }
        }
    }
}

// The bottom-edge anchor (10, 15) plus 3 columns, with width 4, covers columns 13 to 16 of row 15.
// The top-edge region covers the same columns of row 5, so column 17 and row 14 miss.
TEST_F(HotRegionTest, BottomAndTopEdgeRegionsWithTheSameOffsets) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 30, 15, defWindowFrame, standardColorSet));
    f.addHotRegion(FRBB, HSREGION0, 3, 0, 4, 1);
    f.addHotRegion(FRTT, HSREGION1, 3, 0, 4, 1);
    uint8_t code = HSNONE;
    EXPECT_TRUE(f.hotRegionAt(13, 15, code));
    EXPECT_EQ(code, HSREGION0);
    EXPECT_TRUE(f.hotRegionAt(16, 5, code));
    EXPECT_EQ(code, HSREGION1);
    EXPECT_FALSE(f.hotRegionAt(17, 5, code));
    EXPECT_FALSE(f.hotRegionAt(13, 14, code));
}

// The first region covers columns 12..16 of rows 7..11 and the second columns 14..18 of rows
// 9..13. Their common cell (15, 10) reports the region added first.
TEST_F(HotRegionTest, OverlapReportsTheRegionAddedFirst) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 30, 15, defWindowFrame, standardColorSet));
    EXPECT_EQ(f.getLastHotIndex(), 255);
    f.addHotRegion(FRTL, HSREGION3, 2, 2, 5, 5);
    f.addHotRegion(FRTL, HSREGION7, 4, 4, 5, 5);
    EXPECT_EQ(f.getLastHotIndex(), 1);
    uint8_t code = HSNONE;
    ASSERT_TRUE(f.hotRegionAt(15, 10, code));  // in both
    EXPECT_EQ(code, HSREGION3);
    ASSERT_TRUE(f.hotRegionAt(18, 13, code));  // only in the second
    EXPECT_EQ(code, HSREGION7);
}

// FRRR anchors at (30, 5), so offset (-3, 2) with width 2 gives columns 27 and 28 of row 7. The
// second region lies wholly above and left of the screen, so the full scan finds only the first
// code. A miss leaves code as the earlier hit set it.
TEST_F(HotRegionTest, NegativeOffsetsFromTheRightAndRegionsOffTheScreen) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 30, 15, defWindowFrame, standardColorSet));
    f.addHotRegion(FRRR, HSSPOT, -3, 2, 2, 1);
    f.addHotRegion(FRTL, HSREGION9, -40, -40, 5, 5);
    uint8_t code = HSNONE;
    EXPECT_TRUE(f.hotRegionAt(27, 7, code));
    EXPECT_TRUE(f.hotRegionAt(28, 7, code));
    EXPECT_FALSE(f.hotRegionAt(29, 7, code));
    EXPECT_EQ(code, HSSPOT);
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            uint8_t c = HSNONE;
            if (f.hotRegionAt(col, row, c)) {
                EXPECT_EQ(c, HSSPOT) << col << "," << row;
            }
        }
    }
}

// Frame (7, 2)-(72, 22) is 66 wide, so a right-placed hot header 12 wide starts at offset 66 - 12
// - 1 = 53, covering columns 60 to 71 of row 2. The FRBR region starts at 72 - 18 = 54 and is 7
// wide, covering columns 54 to 60 of row 22.
TEST_F(HotRegionTest, HotHeaderWorkedExample) {
    Frame f;
    ASSERT_TRUE(f.init(7, 2, 72, 22, defWindowFrame, standardColorSet));
    f.addHotHeader(HETR, HSREGION2, 12);
    f.addHotRegion(FRBR, HSREGION3, -18, 0, 7, 1);
    EXPECT_EQ(f.getLastHotIndex(), 1);
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            uint8_t code = HSNONE;
            f.hotRegionAt(col, row, code);
            uint8_t want = HSNONE;
            if (row == 2 && col >= 60 && col <= 71) want = HSREGION2;
            if (row == 22 && col >= 54 && col <= 60) want = HSREGION3;
            ASSERT_EQ(code, want) << col << "," << row;
        }
    }
    // addHotHeader keeps the header code in hnType but anchors the node at FRTL, with the offset
    // already worked out.
    const auto* node = static_cast<const HotNode*>(f.frHotSpots.first());
    EXPECT_EQ(node->hnType, HETR);
    EXPECT_EQ(node->hnPosn, FRTL);
    // And it lies exactly under a header of that code and length.
    f.addHeader(" F10 = Quit ", HETR);
    int left, row, right, bottom;
    f.frFindHeader(0)->coordinates(7, 2, 72, 22, left, row, right, bottom);
    EXPECT_EQ(left, 60);
    EXPECT_EQ(right, 71);
}

// A bottom-centred region 10 wide in a frame 40 wide has offset (40 - 2 - 10) div 2 + 1 = 15 with
// a border and (40 - 10) div 2 + 1 = 16 without. The row offset 10 is the bottom row 15 minus the
// top row 5.
TEST_F(HotRegionTest, HotHeaderUsesTheUnframedCentringOnAnUnframedFrame) {
    for (bool framed : {true, false}) {
        Frame f;
        ASSERT_TRUE(
            f.init(10, 5, 49, 15, framed ? defWindowFrame : noWindowFrame, standardColorSet));
        f.addHotHeader(HEBC, HSREGION0, 10);
        const auto* node = static_cast<const HotNode*>(f.frHotSpots.first());
        EXPECT_EQ(node->hnDX, framed ? 15 : 16);  // (40 - 2F - 10) div 2 + 1
        EXPECT_EQ(node->hnDY, 10);
        EXPECT_EQ(node->hnWidth, 10);
        EXPECT_EQ(node->hnHeight, 1);
    }
}

// Each failed add stores 8 and leaves the list empty, so getLastHotIndex stays at 255.
TEST_F(HotRegionTest, NoMemoryStores8AndAddsNothing) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 30, 15, defWindowFrame, standardColorSet));
    setAllocationsAllowed(0);
    f.addHotRegion(FRTL, HSREGION0, 0, 0, 1, 1);
    EXPECT_EQ(f.getLastError(), 8);
    f.addHotHeader(HETL, HSREGION0, 4);
    EXPECT_EQ(f.getLastError(), 8);
    setAllocationsAllowed(2);  // the probe header builds, the region does not
    f.addHotHeader(HETL, HSREGION0, 4);
    EXPECT_EQ(f.getLastError(), 8);
    EXPECT_EQ(f.getLastHotIndex(), 255);
}

}  // namespace
}  // namespace vellor::test
