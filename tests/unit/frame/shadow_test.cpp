/*
 * Tests of frame shadows drawn over the 80 by 25 screen. A Frame is set up with init, shadows are
 * attached with addCustomShadow, painted with drawShadows and put back with eraseShadows. Each
 * test compares the screen with a snapshot taken before drawing. Each shadow's rectangle is
 * anchored to one edge of the frame plus an offset, then clipped to the limits, so only visible
 * cells are shaded and saved.
 */
#include "frame/shadow.h"

#include <gtest/gtest.h>

#include "frame/frame.h"
#include "frame_test_support.h"
#include "platform/colorset.h"

namespace vellor::test {
namespace {

using ShadowTest = FrameScreenTest;

// Cells that differ from a snapshot, as (col, row) pairs in screen order.
std::vector<std::pair<int, int>> changedCells(const std::vector<CellWord>& before) {
    std::vector<std::pair<int, int>> out;
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            // The snapshot is row-major with 80 cells per row, so row 23, column 72 sits at 22 *
            // 80 + 71. Scanning rows outermost yields pairs in the same order the expected lists
            // are built.
            if (*cellAt(row, col) != before[(row - 1) * 80 + col - 1]) out.emplace_back(col, row);
        }
    }
    return out;
}

TEST_F(ShadowTest, WorkedExampleRowsColumnsAndOverlap) {
    Frame f;
    ASSERT_TRUE(f.init(7, 2, 72, 22, defWindowFrame, standardColorSet));
    // Bottom anchor: left is 7 + 2 = 9 and top is 22 + 1 = 23, so a 66-wide shadow covers columns
    // 9..74 on row 23.
    f.addCustomShadow(176, FRBB, 2, 1, 66, 1, DKGRAYONBLACK, WHITEONBLACK);
    // Right anchor: left is 72 + 1 = 73 and top is 2 + 1 = 3, so 2 by 21 covers columns 73..74 on
    // rows 3..23. It overlaps the first shadow at (73, 23) and (74, 23).
    f.addCustomShadow(176, FRRR, 1, 1, 2, 21, DKGRAYONBLACK, WHITEONBLACK);
    const auto before = snapshot();
    f.drawShadows();
    std::vector<std::pair<int, int>> want;
    // Rows are outermost so want matches changedCells' order, and each overlapping cell is listed
    // once.
    for (int row = 3; row <= 23; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const bool bottom = row == 23 && col >= 9 && col <= 74;
            const bool right = col >= 73 && col <= 74;
            if (bottom || right) want.emplace_back(col, row);
        }
    }
    EXPECT_EQ(changedCells(before), want);
    for (const auto& [col, row] : want) {
        EXPECT_EQ(chAt(col, row), 176);
        EXPECT_EQ(attrAt(col, row), DKGRAYONBLACK);
    }
    f.eraseShadows();
    EXPECT_EQ(snapshot(), before);  // the overlap at columns 73, 74 of row 23 too
}

TEST_F(ShadowTest, ErasingInAddedOrderWouldLeaveTheOverlapShaded) {
    // Why eraseShadows walks backwards: the later shadow saved the earlier one's cells.
    Frame f;
    ASSERT_TRUE(f.init(7, 2, 72, 22, defWindowFrame, standardColorSet));
    f.addCustomShadow(176, FRBB, 2, 1, 66, 1, 0x08, 0x0F);
    f.addCustomShadow(177, FRRR, 1, 1, 2, 21, 0x08, 0x0F);
    const auto before = snapshot();
    f.drawShadows();
    // Forward order: the first shadow restores its saved cells, then the second restores what it
    // saved, which at the overlap is the first shadow's 176. So (73, 23) stays shaded while (72,
    // 23), under the first shadow only, comes back.
    for (DoubleListNode* n = f.frShadows.first(); n; n = DoubleList::next(n)) {
        static_cast<ShadowNode*>(n)->erase(7, 2, 72, 22, 1, 1, 80, 25);
    }
    EXPECT_EQ(chAt(73, 23), 176);
    EXPECT_EQ(chAt(72, 23), cellChar(before[22 * 80 + 71]));
}

TEST_F(ShadowTest, ShadowBeyondTheLastColumnIsClippedToNothing) {
    Frame f;
    ASSERT_TRUE(f.init(60, 5, 80, 10, defWindowFrame, standardColorSet));
    // The right edge 80 + 1 puts the shadow at columns 81..82, beyond the 80-column limit, so
    // nothing is drawn or saved.
    f.addCustomShadow(176, FRRR, 1, 1, 2, 6, 0x08, 0x0F);
    const auto before = snapshot();
    f.drawShadows();
    EXPECT_EQ(snapshot(), before);
    f.eraseShadows();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ShadowTest, PartlyVisibleShadowShadesAndRestoresOnlyTheVisiblePart) {
    struct Case {
        uint16_t maxX;
        int lastCol;
    };
    for (const Case c : {Case{80, 80}, Case{70, 70}}) {
        fillPattern();
        Frame f;
        ASSERT_TRUE(f.init(60, 20, 79, 24, defWindowFrame, standardColorSet));
        // Rows stop at 25, so of rows 25..27 only row 25 can show. Columns end at maxX, giving
        // 62..80 or 62..70.
        f.setClipLimits(1, 1, c.maxX, 25);
        f.addCustomShadow(176, FRBB, 2, 1, 20, 3, 0x08, 0x0F);  // columns 62..81, rows 25..27
        const auto before = snapshot();
        f.drawShadows();
        std::vector<std::pair<int, int>> want;
        for (int col = 62; col <= c.lastCol; ++col) want.emplace_back(col, 25);
        EXPECT_EQ(changedCells(before), want);
        f.eraseShadows();
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(ShadowTest, ShadowWhollyLeftOfTheLimitsStaysInvisible) {
    Frame f;
    ASSERT_TRUE(f.init(5, 5, 20, 10, defWindowFrame, standardColorSet));
    f.addCustomShadow(176, FRLL, -30, 0, 10, 3, 0x08, 0x0F);  // columns -25..-16
    f.addCustomShadow(176, FRTT, 0, -20, 5, 4, 0x08, 0x0F);   // rows -15..-12
    const auto before = snapshot();
    f.drawShadows();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ShadowTest, SeeThroughKeepsCharactersAndChangesAttributes) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, defWindowFrame, standardColorSet));
    // Anchored below (10, 5)-(20, 9), this covers columns 12..22 on row 10. SEETHRUCHAR keeps each
    // cell's character and only sets the attribute.
    f.addCustomShadow(SEETHRUCHAR, FRBB, 2, 1, 11, 1, 0x08, 0x0F);
    const auto before = snapshot();
    f.drawShadows();
    for (int col = 12; col <= 22; ++col) {
        EXPECT_EQ(chAt(col, 10), cellChar(before[9 * 80 + col - 1]));
        EXPECT_EQ(attrAt(col, 10), 0x08);
    }
    f.eraseShadows();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ShadowTest, MonoAttributeIsMappedAndUsedOnAMonoDisplay) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, defWindowFrame, standardColorSet));
    // AUTOMAPMONO makes the node derive its mono attribute from the colour attribute through
    // colorMap.
    f.addCustomShadow(177, FRBB, 2, 1, 11, 1, 0x1E, AUTOMAPMONO);
    const auto* node = static_cast<const ShadowNode*>(f.frShadows.first());
    EXPECT_EQ(node->shAttrMono, colorMap(0x1E));
    // With mono forced, drawShadows paints with shAttrMono rather than 0x1E.
    defColorChoice = FORCEMONO;
    f.drawShadows();
    EXPECT_EQ(chAt(12, 10), 177);
    EXPECT_EQ(attrAt(12, 10), colorMap(0x1E));
}

TEST_F(ShadowTest, DoneFreesDrawnShadowsWithoutTouchingTheScreen) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, defWindowFrame, standardColorSet));
    f.addCustomShadow(176, FRBB, 2, 1, 11, 1, 0x08, 0x0F);
    f.drawShadows();
    const auto shaded = snapshot();
    // done empties the shadow list but leaves the shaded cells on screen as they are.
    f.done();
    EXPECT_EQ(snapshot(), shaded);
    EXPECT_EQ(f.frShadows.size(), 0u);
}

TEST_F(ShadowTest, NoMemoryStores8AndAddsNothing) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, defWindowFrame, standardColorSet));
    setAllocationsAllowed(1);  // the node, but not its save buffer
    f.addCustomShadow(176, FRBB, 2, 1, 11, 1, 0x08, 0x0F);
    // One allowed allocation covers the node but not its save buffer. The failure shows in both
    // getLastError and initStatus, and the node is not kept.
    EXPECT_EQ(f.getLastError(), EPFATAL + ECOUTOFMEMORY);
    EXPECT_EQ(initStatus, ECOUTOFMEMORY);
    EXPECT_EQ(f.frShadows.size(), 0u);
    setAllocationsAllowed(0);
    f.addCustomShadow(176, FRBB, 2, 1, 11, 1, 0x08, 0x0F);
    // With no allocation at all the error is 8 rather than the fatal out-of-memory code.
    EXPECT_EQ(f.getLastError(), 8);
    EXPECT_EQ(f.frShadows.size(), 0u);
}

TEST_F(ShadowTest, CoordinatesFollowTheEdgeAnchors) {
    struct Case {
        FrameEdgeType edge;
        int left, top;
    };
    // Frame (10, 5)-(20, 9), offsets (1, 1), size 2 x 2.
    const Case cases[] = {{FRTT, 11, 6}, {FRLL, 11, 6}, {FRRR, 21, 6}, {FRBB, 11, 10}};
    // Top and left anchors both give (x1 + dx, y1 + dy); right starts at x2 + dx and bottom at y2
    // + dy.
    for (const Case& c : cases) {
        ShadowNode node;
        ASSERT_TRUE(node.init(176, 0x08, 0x0F, c.edge, 1, 1, 2, 2));
        int l, t, r, b;
        // Each 2 by 2 rectangle lies wholly inside the full 80 by 25 limits, so coordinates
        // reports true.
        ASSERT_TRUE(node.coordinates(10, 5, 20, 9, 1, 1, 80, 25, l, t, r, b));
        EXPECT_EQ(l, c.left);
        EXPECT_EQ(t, c.top);
        EXPECT_EQ(r, c.left + 1);
        EXPECT_EQ(b, c.top + 1);
    }
}

}  // namespace
}  // namespace vellor::test
