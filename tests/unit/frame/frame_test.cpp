/*
 * Exercises Frame on the FrameScreenTest fixture's 80 by 25 text screen, read back through
 * snapshot, cellAt, chAt and attrAt. A frame is set up by init from a rectangle, a FrameArray of
 * border characters and a ColorSet, then may get headers, shadows, scroll bars and hot regions
 * before draw, drawBorder or updateFrame write it out. Many tests compare snapshots taken before
 * and after a call to prove only the intended cells changed. Others check the error slot, copying
 * with frInitFrom, release with done, swapping with frExchange and how screen positions map to
 * frame parts and hot codes.
 */
#include "frame/frame.h"

#include <gtest/gtest.h>

#include "frame_test_support.h"
#include "platform/colorset.h"

namespace vellor::test {
namespace {

using FrameTest = FrameScreenTest;

// With no setClipLimits call, the clip limits span the whole 80 by 25 screen, and both last-index
// getters report 255 while no header or hot spot exists.
TEST_F(FrameTest, InitTakesTheFrameColoursAndScreenClipLimits) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, defWindowFrame, standardColorSet));
    EXPECT_EQ(f.frXL, 10);
    EXPECT_EQ(f.frYH, 9);
    EXPECT_EQ(f.frFrameColor, CYANONBLUE);
    EXPECT_EQ(f.frHeaderColor, BLACKONCYAN);
    EXPECT_EQ(f.frHeaderMono, BLACKONLTGRAY);
    EXPECT_EQ(f.frShadowColor, DKGRAYONBLACK);
    EXPECT_TRUE(f.frFramed);
    EXPECT_EQ(f.frMinXL, 1);
    EXPECT_EQ(f.frMinYL, 1);
    EXPECT_EQ(f.frMaxXH, 80);
    EXPECT_EQ(f.frMaxYH, 25);
    EXPECT_EQ(f.getLastHeaderIndex(), 255);
    EXPECT_EQ(f.getLastHotIndex(), 255);
}

TEST_F(FrameTest, DrawBorderWritesEdgesAndCornersOnlyOnTheRectangle) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, defWindowFrame, standardColorSet));
    const auto before = snapshot();
    f.drawBorder();
    // Every screen cell is visited so the test proves both that the outline is drawn and that
    // nothing inside or outside the rectangle is touched.
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            // Top and bottom rows are covered from column 10 to 20; rows between only at the two
            // side columns.
            const bool onLine =
                (row == 5 || row == 9) ? (col >= 10 && col <= 20) : (col == 10 || col == 20);
            const bool inRows = row >= 5 && row <= 9;
            if (!(inRows && onLine)) {
                // cellAt takes row first while chAt and attrAt take column first; the snapshot is
                // row-major, so row 5, column 10 is index 4 * 80 + 9 = 329.
                ASSERT_EQ(*cellAt(row, col), before[(row - 1) * 80 + col - 1])
                    << "col " << col << " row " << row;
                continue;
            }
            uint8_t want;
            if (col == 10 && row == 5)
                want = 0xD5;
            else if (col == 20 && row == 5)
                want = 0xB8;
            else if (col == 10 && row == 9)
                want = 0xD4;
            else if (col == 20 && row == 9)
                want = 0xBE;
            else if (row == 5 || row == 9)
                want = 0xCD;
            else
                want = 0xB3;
            EXPECT_EQ(chAt(col, row), want) << "col " << col << " row " << row;
            EXPECT_EQ(attrAt(col, row), CYANONBLUE);
        }
    }
}

TEST_F(FrameTest, MonochromeDisplayUsesTheMonoAttribute) {
    // Forcing monochrome makes drawBorder pick the frame's mono attribute from the standard set
    // instead of its colour attribute, on corners and edges alike.
    defColorChoice = FORCEMONO;
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, defWindowFrame, standardColorSet));
    f.drawBorder();
    EXPECT_EQ(attrAt(10, 5), LTGRAYONBLACK);
    EXPECT_EQ(attrAt(15, 9), LTGRAYONBLACK);
}

TEST_F(FrameTest, NoWindowFrameDrawsNothingAndKeepsItsRectangleInside) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, noWindowFrame, standardColorSet));
    EXPECT_FALSE(f.frFramed);
    const auto before = snapshot();
    // A frame without border characters is not framed, so draw writes nothing and the inside
    // equals the frame rectangle.
    f.draw();
    EXPECT_EQ(snapshot(), before);
    uint8_t l, t, r, b;
    f.withinFrameCoords(l, t, r, b);
    EXPECT_EQ(l, 10);
    EXPECT_EQ(t, 5);
    EXPECT_EQ(r, 20);
    EXPECT_EQ(b, 9);
}

TEST_F(FrameTest, OnlyTheTopEdgeDrawnMovesTheInsideDownOneRow) {
    // Only the top edge character is set; that alone makes the frame framed, and only the side
    // that has a character gives up a row of the inside.
    FrameArray chars = noWindowFrame;
    chars[FRTT] = 0xC4;
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, chars, standardColorSet));
    EXPECT_TRUE(f.frFramed);
    uint8_t l, t, r, b;
    f.withinFrameCoords(l, t, r, b);
    EXPECT_EQ(l, 10);
    EXPECT_EQ(t, 6);
    EXPECT_EQ(r, 20);
    EXPECT_EQ(b, 9);
    const auto before = snapshot();
    f.drawBorder();
    for (int col = 11; col <= 19; ++col) EXPECT_EQ(chAt(col, 5), 0xC4);
    EXPECT_EQ(*cellAt(5, 10), before[4 * 80 + 9]);  // corners stay untouched
    EXPECT_EQ(*cellAt(5, 20), before[4 * 80 + 19]);
}

TEST_F(FrameTest, TwoColumnAndTwoRowFramesDrawCornersAndEmptyEdges) {
    struct Case {
        uint8_t xl, yl, xh, yh;
    };
    for (const Case c : {Case{10, 5, 11, 9}, Case{10, 5, 20, 6}}) {
        // The count below only sees cells whose value differs, so the screen is refilled before
        // each case to make every written cell differ from what was there.
        fillPattern();
        const auto before = snapshot();
        Frame f;
        ASSERT_TRUE(f.init(c.xl, c.yl, c.xh, c.yh, defWindowFrame, standardColorSet));
        f.drawBorder();
        EXPECT_EQ(chAt(c.xl, c.yl), 0xD5);
        EXPECT_EQ(chAt(c.xh, c.yl), 0xB8);
        EXPECT_EQ(chAt(c.xl, c.yh), 0xD4);
        EXPECT_EQ(chAt(c.xh, c.yh), 0xBE);
        int changed = 0;
        const auto after = snapshot();
        for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
        // Two-wide: corners plus the side edges; two-high: corners plus top and bottom edges.
        const int edges = c.xh - c.xl == 1 ? 2 * (c.yh - c.yl - 1) : 2 * (c.xh - c.xl - 1);
        // Two wide, 10..11 by 5..9: side edges on rows 6..8 give 2 * 3 = 6, so 10 cells change;
        // two high, 10..20 by 5..6: top and bottom on columns 11..19 give 2 * 9 = 18, so 22.
        EXPECT_EQ(changed, 4 + edges);
    }
}

TEST_F(FrameTest, SetFrameAttrMapsAnAutomaticMonoAttribute) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, defWindowFrame, standardColorSet));
    // AUTOMAPMONO asks setFrameAttr to derive the mono attribute itself, here 0x0F for 0x1E; an
    // explicit mono value is stored as given.
    f.setFrameAttr(0x1E, AUTOMAPMONO);
    EXPECT_EQ(f.frFrameColor, 0x1E);
    EXPECT_EQ(f.frFrameMono, 0x0F);
    f.setFrameAttr(0x1E, 0x07);
    EXPECT_EQ(f.frFrameMono, 0x07);
    f.drawBorder();
    EXPECT_EQ(attrAt(10, 5), 0x1E);
}

TEST_F(FrameTest, SetFrameTypeRecomputesFramed) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, defWindowFrame, standardColorSet));
    f.setFrameType(noWindowFrame);
    EXPECT_FALSE(f.frFramed);
    EXPECT_FALSE(f.isFramed());
    f.setFrameType(defWindowFrame);
    EXPECT_TRUE(f.frFramed);
}

TEST_F(FrameTest, GetLastErrorClearsAndPeekDoesNot) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, defWindowFrame, standardColorSet));
    // Drawing header 0 while the frame has no headers records error 18106; peekLastError leaves it
    // in place, getLastError hands it out and resets the slot to 0.
    f.drawHeader(0);
    EXPECT_EQ(f.peekLastError(), 18106);
    EXPECT_EQ(f.peekLastError(), 18106);
    EXPECT_EQ(f.getLastError(), 18106);
    EXPECT_EQ(f.getLastError(), 0);
    f.error(8);
    f.error(18100);  // a later error overwrites an earlier one
    EXPECT_EQ(f.getLastError(), 18100);
}

TEST_F(FrameTest, GetColorsWritesOnlyTheSixFrameFields) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 20, 9, defWindowFrame, standardColorSet));
    f.setFrameAttr(0x4F, 0x70);
    // Value-initialised so fields frGetColors leaves alone stay zero, and textColor is preset to
    // show it is not overwritten either.
    ColorSet colors{};
    colors.textColor = 0x11;
    f.frGetColors(colors);
    EXPECT_EQ(colors.textColor, 0x11);
    EXPECT_EQ(colors.frameColor, 0x4F);
    EXPECT_EQ(colors.frameMono, 0x70);
    EXPECT_EQ(colors.headerColor, standardColorSet.headerColor);
    EXPECT_EQ(colors.headerMono, standardColorSet.headerMono);
    EXPECT_EQ(colors.shadowColor, standardColorSet.shadowColor);
    EXPECT_EQ(colors.shadowMono, standardColorSet.shadowMono);
    EXPECT_EQ(colors.scrollBarColor, 0);
}

TEST_F(FrameTest, InitFromCopiesTheLookButNoneOfTheCollections) {
    Frame source;
    ASSERT_TRUE(source.init(10, 5, 40, 15, defWindowFrame, standardColorSet));
    source.setClipLimits(2, 2, 70, 20);
    source.addHeader(" Title ", HETC);
    source.addCustomShadow(176, FRBB, 2, 1, 31, 1, 0x08, 0x07);
    source.addCustomScrollBar(FRRR, 0, 100, 1, 1, ' ', 219, standardColorSet);
    source.error(18106);
    {
        Frame copy;
        ASSERT_TRUE(copy.frInitFrom(source));
        EXPECT_EQ(copy.frXL, 10);
        EXPECT_EQ(copy.frYH, 15);
        EXPECT_EQ(copy.frMinXL, 2);
        EXPECT_EQ(copy.frMaxYH, 20);
        EXPECT_EQ(copy.frChars, defWindowFrame);
        EXPECT_TRUE(copy.frFramed);
        EXPECT_EQ(copy.frFrameColor, source.frFrameColor);
        EXPECT_EQ(copy.frHeaders.size(), 0u);
        EXPECT_EQ(copy.frShadows.size(), 0u);
        EXPECT_EQ(copy.frHotSpots.size(), 0u);
        EXPECT_EQ(copy.scrollBar(FRRR), nullptr);
        EXPECT_EQ(copy.peekLastError(), 0);
    }
    EXPECT_EQ(source.frHeaders.size(), 1u);
    EXPECT_EQ(source.frShadows.size(), 1u);
    // The three hot spots all come from the scroll bar, which registers three regions of its own.
    EXPECT_EQ(source.frHotSpots.size(), 3u);
    ASSERT_NE(source.scrollBar(FRRR), nullptr);
    // Redrawing the source after the copy is gone proves its header still draws.
    source.updateFrame();
    EXPECT_EQ(chAt(22, 5), ' ');  // " Title " centred: (31 - 2 - 7) div 2 + 1 = 12 -> column 22
    EXPECT_EQ(chAt(23, 5), 'T');
}

TEST_F(FrameTest, DoneTwiceIsHarmlessAndLeavesTheScreen) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 40, 15, defWindowFrame, standardColorSet));
    f.addHeader("x", HETL);
    f.addCustomShadow(176, FRBB, 2, 1, 31, 1, 0x08, 0x07);
    // done releases headers and shadows without redrawing, so the screen keeps what draw put
    // there; a second done finds nothing left to release.
    f.draw();
    const auto drawn = snapshot();
    f.done();
    f.done();
    EXPECT_EQ(snapshot(), drawn);
    EXPECT_EQ(f.frHeaders.size(), 0u);
    EXPECT_EQ(f.frShadows.size(), 0u);
}

TEST_F(FrameTest, DrawPutsShadowsAfterBorderHeadersAndBars) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 40, 15, defWindowFrame, standardColorSet));
    // A shadow lying over the top border: drawn last, it covers the border there.
    f.addCustomShadow(176, FRTT, 0, 0, 3, 1, 0x08, 0x07);
    f.addHeader("ABC", HETL);
    f.draw();
    // The shadow covers columns 10 to 12 of the top row, hiding the corner and the first two
    // header letters; the header starts right after the corner, so 'C' at column 13 stays visible.
    EXPECT_EQ(chAt(10, 5), 176);
    EXPECT_EQ(chAt(11, 5), 176);
    EXPECT_EQ(chAt(12, 5), 176);
    EXPECT_EQ(chAt(13, 5), 'C');
    // eraseShadows puts back what lay under the shadow, so the corner and the header's 'A'
    // reappear.
    f.eraseShadows();
    EXPECT_EQ(chAt(10, 5), 0xD5);
    EXPECT_EQ(chAt(11, 5), 'A');
}

TEST_F(FrameTest, DrawingLeavesTheMousePointerAsItWas) {
    // With a mouse installed, drawing hides and shows the pointer around screen writes; each pass
    // checks that the end state matches the start, for a visible and for a hidden pointer.
    mouseInstalled = true;
    for (bool visible : {true, false}) {
        mouseCursorOn = visible;
        Frame f;
        ASSERT_TRUE(f.init(10, 5, 40, 15, defWindowFrame, standardColorSet));
        f.addHeader("title", HETC);
        f.addCustomShadow(176, FRBB, 2, 1, 31, 1, 0x08, 0x07);
        f.addCustomScrollBar(FRRR, 0, 100, 1, 1, ' ', 219, standardColorSet);
        f.draw();
        f.drawSlider(FRRR, 50);
        f.drawSlider(FRRR, 90);
        f.eraseShadows();
        EXPECT_EQ(mouseCursorOn, visible);
    }
}

// --- Position classification -------------------------------------------------------------------

TEST_F(FrameTest, PositionClassificationAgainstABorderedFrame) {
    Frame f;
    // The frame spans 9..31 by 4..16, and the last four framePosition arguments give the active
    // text area 10..30 by 5..15, one cell in from the border.
    ASSERT_TRUE(f.init(9, 4, 31, 16, defWindowFrame, standardColorSet));
    struct Case {
        int x, y;
        FramePosType want;
    };
    const Case cases[] = {
        {9, 4, FRTL},
        {9, 16, FRBL},
        {31, 4, FRTR},
        {31, 16, FRBR},
        {20, 4, FRTT},
        {20, 16, FRBB},
        {9, 10, FRLL},
        {31, 10, FRRR},
        {10, 5, FRINSIDEACTIVE},
        {30, 15, FRINSIDEACTIVE},
        {8, 10, FROUTSIDEFRAME},
        {32, 10, FROUTSIDEFRAME},
        {20, 3, FROUTSIDEFRAME},
        {20, 17, FROUTSIDEFRAME},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.framePosition(c.x, c.y, 10, 5, 30, 15), c.want) << c.x << "," << c.y;
    }
    // A text area smaller than the inside of the frame leaves a ring that is inside the frame.
    EXPECT_EQ(f.framePosition(10, 5, 11, 6, 29, 14), FRINSIDEFRAME);
    EXPECT_EQ(f.framePosition(11, 6, 11, 6, 29, 14), FRINSIDEACTIVE);
}

TEST_F(FrameTest, EvaluatePosReportsHotCodeAndBarValue) {
    Frame f;
    ASSERT_TRUE(f.init(9, 4, 31, 16, defWindowFrame, standardColorSet));
    f.addCustomScrollBar(FRRR, 0, 140, 1, 1, ' ', 219, standardColorSet);   // arrows 5, 15
    f.addCustomScrollBar(FRBB, 0, 1000, 1, 1, ' ', 219, standardColorSet);  // arrows 10, 30
    // The region is placed relative to the top-left corner; evaluatePos still reports the
    // geometric part, FRTT, for a cell on the top row within it.
    f.addHotRegion(FRTL, HSREGION2, 2, 0, 5, 1);
    FramePosType pos;
    uint8_t hot;
    int32_t value;
    f.evaluatePos(31, 10, 10, 5, 30, 15, pos, hot, value);
    EXPECT_EQ(pos, FRRR);
    EXPECT_EQ(hot, HSBAR);
    EXPECT_EQ(value, 70);  // slots 6..14: 140 * (10 - 6) div 8
    // An arrow cell reports the decrement code and a bar value of 0, not a position on the bar.
    f.evaluatePos(31, 5, 10, 5, 30, 15, pos, hot, value);
    EXPECT_EQ(hot, HSDECV);
    EXPECT_EQ(value, 0);
    f.evaluatePos(31, 15, 10, 5, 30, 15, pos, hot, value);
    EXPECT_EQ(hot, HSINCV);
    f.evaluatePos(20, 16, 10, 5, 30, 15, pos, hot, value);
    EXPECT_EQ(pos, FRBB);
    EXPECT_EQ(hot, HSBAR);
    // The bottom bar has arrows at columns 10 and 30, so its slots run 11..29 and column 20 gives
    // 1000 * 9 / 18 = 500.
    EXPECT_EQ(value, 1000 * (20 - 11) / 18);  // horizontal: the column counts
    f.evaluatePos(13, 4, 10, 5, 30, 15, pos, hot, value);
    EXPECT_EQ(pos, FRTT);
    EXPECT_EQ(hot, HSREGION2);
    // Cells in the text area and cells outside the frame report no hot code and value 0.
    f.evaluatePos(20, 10, 10, 5, 30, 15, pos, hot, value);
    EXPECT_EQ(pos, FRINSIDEACTIVE);
    EXPECT_EQ(hot, HSNONE);
    EXPECT_EQ(value, 0);
    f.evaluatePos(40, 20, 10, 5, 30, 15, pos, hot, value);
    EXPECT_EQ(pos, FROUTSIDEFRAME);
    EXPECT_EQ(hot, HSNONE);
}

}  // namespace
}  // namespace vellor::test

namespace vellor::test {
namespace {

TEST_F(FrameScreenTest, ExchangeSwapsEverythingAFrameHolds) {
    Frame a;
    Frame b;
    ASSERT_TRUE(a.init(10, 5, 40, 15, defWindowFrame, standardColorSet));
    ASSERT_TRUE(b.init(10, 5, 40, 15, noWindowFrame, standardColorSet));
    a.addHeader(" A ", HETC);
    a.addHotHeader(HETL, HSREGION0, 5);
    a.addCustomShadow(0xB0, FRBB, 2, 1, 33, 1, 0x07, 0x07);
    a.addCustomScrollBar(FRRR, 0, 100, 1, 1, ' ', 0xDB, standardColorSet);
    b.addHeader(" B1 ", HETL);
    b.addHeader(" B2 ", HETR);
    b.error(18106);

    // Everything moves across: border characters and thus framed state, headers, hot spots,
    // shadows, scroll bars and the pending error.
    a.frExchange(b);
    EXPECT_FALSE(a.frFramed);
    EXPECT_TRUE(b.frFramed);
    EXPECT_EQ(a.getLastHeaderIndex(), 1);
    EXPECT_EQ(b.getLastHeaderIndex(), 0);
    EXPECT_EQ(a.getLastHotIndex(), 255);
    // b now holds a's four hot spots, so its last index is 3; a holds none and reports 255.
    EXPECT_EQ(b.getLastHotIndex(), 3);  // the header spot and the bar's three regions
    EXPECT_EQ(a.frShadows.size(), 0u);
    EXPECT_EQ(b.frShadows.size(), 1u);
    EXPECT_EQ(a.scrollBar(FRRR), nullptr);
    EXPECT_NE(b.scrollBar(FRRR), nullptr);
    EXPECT_EQ(a.peekLastError(), 18106);
    EXPECT_EQ(b.peekLastError(), 0);

    // Drawn after the exchange, each frame shows what it now holds.
    b.draw();
    std::string top;
    fastRead(31, 5, 10, top);
    EXPECT_NE(top.find(" A "), std::string::npos);
}

}  // namespace
}  // namespace vellor::test
