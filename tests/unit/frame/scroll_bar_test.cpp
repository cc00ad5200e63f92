/*
 * Tests ScrollBar, which maps a range of user values onto the cells between two arrow positions on
 * one row or column, and the Frame calls that add, draw and change a bar on one edge. The slots
 * run from minPos + 1 to maxPos - 1. A value v goes to minPos + 1 + (v - minUser) * (slots - 1)
 * div (maxUser - minUser), clamped to the slots, and userValue does the reverse.
 * addCustomScrollBar places the arrows by offsets from the ends of the edge and adds hot regions
 * for the two arrows and the bar. The drawing calls track whether the slider is shown.
 */
#include "frame/scroll_bar.h"

#include <gtest/gtest.h>

#include <climits>

#include "frame/frame.h"
#include "frame_test_support.h"
#include "platform/colorset.h"

namespace vellor::test {
namespace {

using ScrollBarTest = FrameScreenTest;

// A vertical bar in column 40 with its arrows at rows minPos and maxPos.
void makeBar(ScrollBar& bar, uint8_t minPos, uint8_t maxPos, int32_t minUser, int32_t maxUser) {
    // After the range come the slider character, the bar character, then the characters for the
    // low and high arrows.
    ASSERT_TRUE(bar.init(true, 40, minPos, maxPos, minUser, maxUser, ' ', 219, 0x18, 0x19,
                         standardColorSet));
}

// The slots run from 5 to 19, which is 14 steps over a range of 140. So 70 goes to 5 + 70 * 14 div
// 140 = 12, and position 6 goes back to (6 - 5) * 140 div 14 = 10.
TEST_F(ScrollBarTest, ConversionExamples) {
    ScrollBar bar;
    ASSERT_TRUE(bar.init(true, 40, 4, 20, 0, 140, ' ', 219, 0x18, 0x19, standardColorSet));
    EXPECT_EQ(bar.sliderPosition(70), 12);
    EXPECT_EQ(bar.userValue(12), 70);
    EXPECT_EQ(bar.userValue(6), 10);
    EXPECT_EQ(bar.sliderPosition(0), 5);
    EXPECT_EQ(bar.sliderPosition(140), 19);
    EXPECT_EQ(bar.sliderPosition(-5), 5);    // below the range: first slot
    EXPECT_EQ(bar.sliderPosition(999), 19);  // above: last slot
    EXPECT_EQ(bar.userValue(2), 0);          // positions clamp into the slots
    EXPECT_EQ(bar.userValue(25), 140);
}

// Slots 4 to 20 give 16 steps. 0x40000000 * 16 needs more than 32 bits, and div 0x7FFFFFFF gives
// 8, so slot 12; 0x3FFFFFFF * 16 div 0x7FFFFFFF falls just short of 8, so slot 11.
TEST_F(ScrollBarTest, WidestRangesConvertWithoutOverflow) {
    ScrollBar bar;
    ASSERT_TRUE(bar.init(true, 80, 3, 21, 0, INT32_MAX, ' ', 219, 0x18, 0x19, standardColorSet));
    EXPECT_EQ(bar.sliderPosition(0), 4);
    EXPECT_EQ(bar.sliderPosition(INT32_MAX), 20);
    EXPECT_EQ(bar.sliderPosition(0x40000000), 12);
    EXPECT_EQ(bar.sliderPosition(0x3FFFFFFF), 11);
    EXPECT_EQ(bar.userValue(4), 0);
    EXPECT_EQ(bar.userValue(20), INT32_MAX);
    EXPECT_EQ(bar.userValue(12), 0x3FFFFFFF);
    EXPECT_EQ(bar.userValue(5), 134217727);    // 0x7FFFFFFF * 1 div 16, no wrap-around
    EXPECT_EQ(bar.userValue(19), 2013265919);  // 0x7FFFFFFF * 15 div 16
    EXPECT_EQ(bar.sliderPosition(2013265920), 19);
    // The full signed range spans 2^32 - 1, which no int32_t holds, so the width itself must be
    // computed wider. 0 lies 2^31 above the minimum and lands on the middle slot, 12.
    ScrollBar full;
    ASSERT_TRUE(
        full.init(true, 80, 3, 21, INT32_MIN, INT32_MAX, ' ', 219, 0x18, 0x19, standardColorSet));
    EXPECT_EQ(full.sliderPosition(INT32_MIN), 4);
    EXPECT_EQ(full.sliderPosition(0), 12);
    EXPECT_EQ(full.sliderPosition(INT32_MAX), 20);
    EXPECT_EQ(full.userValue(20), INT32_MAX);
    EXPECT_EQ(full.userValue(4), INT32_MIN);
}

// An equal or reversed user range would divide by zero or by a negative width, so these bars put
// every value on the first slot instead.
TEST_F(ScrollBarTest, EmptyRangeAndSingleSlot) {
    ScrollBar inverted;
    makeBar(inverted, 4, 20, 50, 50);
    EXPECT_EQ(inverted.sliderPosition(50), 5);
    ScrollBar backwards;
    makeBar(backwards, 4, 20, 100, 10);
    EXPECT_EQ(backwards.sliderPosition(60), 5);
    // Arrows at 4 and 6 leave the single slot 5. Every value maps there, and every position maps
    // back to the minimum user value.
    ScrollBar single;
    makeBar(single, 4, 6, 0, 1000);
    for (int32_t v : {-1, 0, 500, 1000, 5000}) EXPECT_EQ(single.sliderPosition(v), 5);
    for (uint8_t p : {4, 5, 6}) EXPECT_EQ(single.userValue(p), 0);
    // Adjacent arrows: no slot at all; drawing the slider leaves both arrows alone.
    ScrollBar none;
    makeBar(none, 4, 5, 0, 1000);
    // With no slot the position is still minPos + 1, which is the high arrow's row.
    EXPECT_EQ(none.sliderPosition(700), 5);
    EXPECT_EQ(none.userValue(5), 0);
    none.draw();
    const auto arrows = snapshot();
    none.drawSlider(700);
    EXPECT_EQ(snapshot(), arrows);
    EXPECT_EQ(chAt(40, 5), 0x19);
    // drawSlider marks the slider initialised even when there is no slot to show it in.
    EXPECT_FALSE(none.sliderVisible());
    EXPECT_TRUE(none.sliderInitialized());
}

// Arrows with no room between them are refused, and ECWINCOORDSBAD goes to initStatus. An accepted
// bar starts with sbCurPos on its low arrow and sbCurUser at minUser, takes its colours from the
// colour set, and has never drawn a slider.
TEST_F(ScrollBarTest, InitRefusesArrowsOutOfOrder) {
    ScrollBar bar;
    initStatus = 0;
    EXPECT_FALSE(bar.init(true, 40, 10, 10, 0, 9, ' ', 219, 0x18, 0x19, standardColorSet));
    EXPECT_EQ(initStatus, ECWINCOORDSBAD);
    ASSERT_TRUE(bar.init(false, 7, 10, 30, -5, 9, 'o', 177, 0x1B, 0x1A, standardColorSet));
    EXPECT_FALSE(bar.vertical());
    EXPECT_EQ(bar.sbCurPos, 10);
    EXPECT_EQ(bar.sbCurUser, -5);
    EXPECT_EQ(bar.sbSliColor, standardColorSet.sliderColor);
    EXPECT_EQ(bar.sbBarColor, standardColorSet.scrollBarColor);
    EXPECT_EQ(bar.sbArrowMono, standardColorSet.hotSpotMono);
    EXPECT_FALSE(bar.sliderVisible());
    EXPECT_FALSE(bar.sliderInitialized());
}

// Offsets 1 and 1 on the frame (10, 2)-(40, 22) put the right-edge arrows at rows 3 and 21 of
// column 40. Three regions cover the low arrow, the high arrow and the cells between, and nothing
// else on the screen.
TEST_F(ScrollBarTest, RightEdgeBarGeometryAndRegions) {
    Frame f;
    ASSERT_TRUE(f.init(10, 2, 40, 22, defWindowFrame, standardColorSet));
    f.addCustomScrollBar(FRRR, 0, INT32_MAX, 1, 1, ' ', 219, standardColorSet);
    ASSERT_EQ(f.getLastError(), 0);
    const ScrollBar* bar = f.scrollBar(FRRR);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->vertical());
    EXPECT_EQ(bar->sbFixPos, 40);
    EXPECT_EQ(bar->sbMinPos, 3);
    EXPECT_EQ(bar->sbMaxPos, 21);
    EXPECT_EQ(bar->sbDecChar, 0x18);
    EXPECT_EQ(bar->sbIncChar, 0x19);
    EXPECT_EQ(f.getLastHotIndex(), 2);
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            uint8_t code = HSNONE;
            f.hotRegionAt(col, row, code);
            uint8_t want = HSNONE;
            if (col == 40 && row == 3) want = HSDECV;
            if (col == 40 && row == 21) want = HSINCV;
            if (col == 40 && row >= 4 && row <= 20) want = HSBAR;
            ASSERT_EQ(code, want) << col << "," << row;
        }
    }
}

// Low offset 2 and high offset 3 count from the start and end of each edge: columns 12 and 40 - 3
// = 37 for the top and bottom edges, rows 7 and 15 - 3 = 12 for the sides. Horizontal bars use the
// H codes and vertical bars the V codes.
TEST_F(ScrollBarTest, RegionsOfEveryEdgeLieOnTheirCells) {
    struct Case {
        FrameEdgeType edge;
        int decCol, decRow, incCol, incRow;
        uint8_t dec, inc;
    };
    // Frame (10, 5)-(40, 15), low offset 2, high offset 3.
    const Case cases[] = {{FRTT, 12, 5, 37, 5, HSDECH, HSINCH},
                          {FRBB, 12, 15, 37, 15, HSDECH, HSINCH},
                          {FRLL, 10, 7, 10, 12, HSDECV, HSINCV},
                          {FRRR, 40, 7, 40, 12, HSDECV, HSINCV}};
    for (const Case& c : cases) {
        Frame f;
        ASSERT_TRUE(f.init(10, 5, 40, 15, defWindowFrame, standardColorSet));
        f.addCustomScrollBar(c.edge, 0, 10, 2, 3, ' ', 219, standardColorSet);
        ASSERT_EQ(f.getLastError(), 0);
        const bool horizontal = c.edge == FRTT || c.edge == FRBB;
        for (int row = 1; row <= 25; ++row) {
            for (int col = 1; col <= 80; ++col) {
                uint8_t code = HSNONE;
                f.hotRegionAt(col, row, code);
                uint8_t want = HSNONE;
                if (col == c.decCol && row == c.decRow) want = c.dec;
                if (col == c.incCol && row == c.incRow) want = c.inc;
                if (horizontal && row == c.decRow && col > c.decCol && col < c.incCol) want = HSBAR;
                if (!horizontal && col == c.decCol && row > c.decRow && row < c.incRow)
                    want = HSBAR;
                ASSERT_EQ(code, want) << int(c.edge) << " at " << col << "," << row;
            }
        }
        // The arrow characters depend on the bar's direction and are chosen by addCustomScrollBar,
        // not by the caller.
        f.drawScrollBars();
        EXPECT_EQ(chAt(c.decCol, c.decRow), horizontal ? 0x1B : 0x18);
        EXPECT_EQ(chAt(c.incCol, c.incRow), horizontal ? 0x1A : 0x19);
    }
}

// Offsets 1 and 1 on rows 2 to 5 leave the arrows at rows 3 and 4, with nothing between.
// ScrollBar::init accepts adjacent arrows, but addCustomScrollBar refuses them and adds neither a
// bar nor a region. A high offset of 0 leaves one cell and is accepted.
TEST_F(ScrollBarTest, EdgeTooShortStores18100AndAddsNothing) {
    Frame f;
    ASSERT_TRUE(f.init(10, 2, 40, 5, defWindowFrame, standardColorSet));
    f.addCustomScrollBar(FRRR, 0, 10, 1, 1, ' ', 219, standardColorSet);  // arrows 3 and 4
    EXPECT_EQ(f.getLastError(), EPNONFATAL + ECWINCOORDSBAD);
    EXPECT_EQ(f.scrollBar(FRRR), nullptr);
    EXPECT_EQ(f.getLastHotIndex(), 255);
    f.addCustomScrollBar(FRRR, 0, 10, 1, 0, ' ', 219, standardColorSet);  // 3 and 5: one cell
    EXPECT_EQ(f.getLastError(), 0);
    EXPECT_NE(f.scrollBar(FRRR), nullptr);
}

// The second bar replaces the first for scrollBar, with arrows now at rows 2 and 22. Its three
// regions are added after the first three, so the last index is 5.
TEST_F(ScrollBarTest, ReplacingABarKeepsTheOldRegions) {
    Frame f;
    ASSERT_TRUE(f.init(10, 2, 40, 22, defWindowFrame, standardColorSet));
    f.addCustomScrollBar(FRRR, 0, 10, 1, 1, ' ', 219, standardColorSet);
    f.addCustomScrollBar(FRRR, 0, 99, 0, 0, ' ', 177, standardColorSet);
    EXPECT_EQ(f.getLastHotIndex(), 5);
    EXPECT_EQ(f.scrollBar(FRRR)->sbMaxUser, 99);
    EXPECT_EQ(f.scrollBar(FRRR)->sbMinPos, 2);
}

// With no memory nothing is added and 8 is stored. With two allocations the bar and one region are
// made, and the later regions fail, so only index 0 exists while the bar stays in place.
TEST_F(ScrollBarTest, NoMemoryForTheBarOrARegion) {
    Frame f;
    ASSERT_TRUE(f.init(10, 2, 40, 22, defWindowFrame, standardColorSet));
    setAllocationsAllowed(0);
    f.addCustomScrollBar(FRRR, 0, 10, 1, 1, ' ', 219, standardColorSet);
    EXPECT_EQ(f.getLastError(), 8);
    EXPECT_EQ(f.scrollBar(FRRR), nullptr);
    setAllocationsAllowed(2);  // the bar and its first region only
    f.addCustomScrollBar(FRRR, 0, 10, 1, 1, ' ', 219, standardColorSet);
    EXPECT_EQ(f.getLastError(), 8);
    EXPECT_NE(f.scrollBar(FRRR), nullptr);
    EXPECT_EQ(f.getLastHotIndex(), 0);
    // An error left over from before does not cut the regions short.
    setAllocationsAllowed(std::nullopt);
    // 18106 is stored by hand before the add, yet all three left-edge regions appear at indexes 1
    // to 3.
    f.error(18106);
    f.addCustomScrollBar(FRLL, 0, 10, 1, 1, ' ', 219, standardColorSet);
    EXPECT_EQ(f.getLastHotIndex(), 3);
}

// Offsets 1 on rows 3 to 21 put the arrows at rows 4 and 20 and the slots on rows 5 to 19. Only
// rows 4 to 20 of column 40 may change; the rest of the column and the neighbouring column 39 keep
// their pattern.
TEST_F(ScrollBarTest, DrawingArrowsBarAndSlider) {
    Frame f;
    ASSERT_TRUE(f.init(10, 3, 40, 21, defWindowFrame, standardColorSet));
    f.addCustomScrollBar(FRRR, 0, 140, 1, 1, ' ', 219, standardColorSet);  // arrows 4, 20
    const auto before = snapshot();
    f.drawScrollBars();  // never given a value: arrows and bar only
    EXPECT_EQ(chAt(40, 4), 0x18);
    EXPECT_EQ(attrAt(40, 4), BLACKONCYAN);
    EXPECT_EQ(chAt(40, 20), 0x19);
    EXPECT_EQ(attrAt(40, 20), BLACKONCYAN);
    for (int row = 5; row <= 19; ++row) {
        EXPECT_EQ(chAt(40, row), 219);
        EXPECT_EQ(attrAt(40, row), CYANONBLUE);
    }
    for (int row = 1; row <= 25; ++row) {
        if (row < 4 || row > 20) {
            EXPECT_EQ(*cellAt(row, 40), before[(row - 1) * 80 + 39]) << row;
        }
    }
    EXPECT_EQ(*cellAt(12, 39), before[11 * 80 + 38]);

    // 70 in 0..140 maps to slot 5 + 70 * 14 div 140 = 12, drawn with the slider character and
    // colour.
    f.drawSlider(FRRR, 70);
    EXPECT_EQ(chAt(40, 12), ' ');
    EXPECT_EQ(attrAt(40, 12), CYANONBLACK);
    ScrollBar* bar = f.scrollBar(FRRR);
    EXPECT_TRUE(bar->sliderVisible());
    EXPECT_TRUE(bar->sliderInitialized());

    // Same slot again: nothing is written (the planted cell stays).
    *cellAt(12, 40) = makeCell('Q', 0x70);
    // 71 gives 5 + 994 div 140 = 12 again, and the new value is still kept in sbCurUser.
    f.drawSlider(FRRR, 71);
    EXPECT_EQ(chAt(40, 12), 'Q');
    EXPECT_EQ(bar->sbCurUser, 71);

    // Moving repaints the old slot as bar.
    f.drawSlider(FRRR, 10);
    EXPECT_EQ(chAt(40, 12), 219);
    EXPECT_EQ(attrAt(40, 12), CYANONBLUE);
    EXPECT_EQ(chAt(40, 6), ' ');
    EXPECT_EQ(attrAt(40, 6), CYANONBLACK);

    // eraseSlider paints the bar character back into the slot and clears the visible flag, while
    // the slider stays initialised.
    bar->eraseSlider();
    EXPECT_EQ(chAt(40, 6), 219);
    EXPECT_FALSE(bar->sliderVisible());
    EXPECT_TRUE(bar->sliderInitialized());
    const auto erased = snapshot();
    bar->eraseSlider();  // not visible: nothing to do
    EXPECT_EQ(snapshot(), erased);

    // A redraw of the frame brings the slider back at the current value.
    f.updateFrame();
    EXPECT_EQ(chAt(40, 6), ' ');
    EXPECT_TRUE(bar->sliderVisible());
    // clearSliders only resets the visible flag of each bar; the slider stays on screen until the
    // next drawing.
    f.clearSliders();
    EXPECT_FALSE(bar->sliderVisible());
    EXPECT_EQ(chAt(40, 6), ' ');  // clearing does not draw
}

// setSliderValue only stores the value and its slot, with 140 going to 19. Because a value is now
// known, the next drawScrollBars draws the slider there, which the first drawing did not.
TEST_F(ScrollBarTest, SetValueDrawsNothingUntilTheNextFrameDrawing) {
    Frame f;
    ASSERT_TRUE(f.init(10, 3, 40, 21, defWindowFrame, standardColorSet));
    f.addCustomScrollBar(FRRR, 0, 140, 1, 1, ' ', 219, standardColorSet);
    f.drawScrollBars();
    const auto drawn = snapshot();
    f.setSliderValue(FRRR, 140);
    EXPECT_EQ(snapshot(), drawn);
    EXPECT_EQ(f.scrollBar(FRRR)->sbCurPos, 19);
    EXPECT_FALSE(f.scrollBar(FRRR)->sliderVisible());
    f.drawScrollBars();
    EXPECT_EQ(chAt(40, 19), ' ');
    EXPECT_EQ(chAt(40, 18), 219);
    // Operations on an edge without a bar do nothing.
    f.setSliderValue(FRLL, 3);
    f.drawSlider(FRTT, 3);
    f.changeScrollBar(FRBB, 0, 1, true);
    f.clearSlider(FRLL);
    EXPECT_EQ(f.getLastError(), 0);
}

// Changing the range works sbCurPos out again from the current value without drawing. Only the
// last call erases: there the slider is visible, the range is new and erasing is asked for, so the
// old slot 8 becomes bar again, and 70 in 0..70 goes to slot 19.
TEST_F(ScrollBarTest, ChangingTheRangeMovesTheSlotButNotTheScreen) {
    Frame f;
    ASSERT_TRUE(f.init(10, 3, 40, 21, defWindowFrame, standardColorSet));
    f.addCustomScrollBar(FRRR, 0, 140, 1, 1, ' ', 219, standardColorSet);
    f.drawScrollBars();
    f.drawSlider(FRRR, 70);  // slot 12
    ScrollBar* bar = f.scrollBar(FRRR);
    const auto shown = snapshot();
    f.changeScrollBar(FRRR, 0, 140, true);  // same range: nothing erased
    EXPECT_EQ(snapshot(), shown);
    f.changeScrollBar(FRRR, 0, 280, false);  // not erased first
    EXPECT_EQ(snapshot(), shown);
    EXPECT_EQ(bar->sbCurPos, 8);  // 5 + 70 * 14 div 280
    f.drawScrollBars();
    f.drawSlider(FRRR, 70);
    EXPECT_EQ(chAt(40, 8), ' ');
    f.changeScrollBar(FRRR, 0, 70, true);  // visible and a new range: old slot repainted
    EXPECT_EQ(chAt(40, 8), 219);
    EXPECT_FALSE(bar->sliderVisible());
    EXPECT_EQ(bar->sbCurPos, 19);
    EXPECT_EQ(chAt(40, 19), 219);  // and the slider is not redrawn
}

// On the bottom edge, offsets 0 put the arrows at columns 10 and 40 of row 21, with slots 11 to
// 39; the maximum value, 100, lands on the last slot, 39.
TEST_F(ScrollBarTest, HorizontalBarRunsAlongItsRow) {
    Frame f;
    ASSERT_TRUE(f.init(10, 3, 40, 21, defWindowFrame, standardColorSet));
    f.addCustomScrollBar(FRBB, 0, 100, 0, 0, 'o', 177, standardColorSet);  // arrows 10, 40
    f.drawScrollBars();
    EXPECT_EQ(chAt(10, 21), 0x1B);
    EXPECT_EQ(chAt(40, 21), 0x1A);
    for (int col = 11; col <= 39; ++col) EXPECT_EQ(chAt(col, 21), 177);
    f.drawSlider(FRBB, 100);
    EXPECT_EQ(chAt(39, 21), 'o');
}

}  // namespace
}  // namespace vellor::test
