/*
 * Tests how a Frame places, draws, re-places and disables its headers on the pattern screen that
 * FrameScreenTest sets up. Headers are added in two ways: by position code with addHeader, or as
 * ready-built HeaderNodes with addAnyHeader. They are drawn by drawHeader, drawHeaders or
 * updateFrame, and each test reads the cells back with chAt, attrAt and readRow. In a framed frame
 * the worked positions follow one rule: left codes start one column inside, centred codes at
 * (width - 2 - length) div 2 + 1, and right codes at width - length - 1. Failing calls are checked
 * through the frame's stored error and the global initStatus.
 */
#include "frame/header.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/frame.h"
#include "frame_test_support.h"
#include "platform/colorset.h"

namespace vellor::test {
namespace {

using HeaderTest = FrameScreenTest;

// Builds a string from count cells of one row, starting at col; the arguments are row first,
// unlike chAt and attrAt.
std::string readRow(int row, int col, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>(chAt(col + i, row));
    return s;
}

// A ten-character header in the framed frame 10..49 (width 40) lands at 10 + 1 = 11 for left
// codes, at 10 + (40 - 2 - 10) div 2 + 1 = 25 for centred codes and at 10 + 40 - 10 - 1 = 39 for
// right codes; top codes use row 5 and bottom codes row 15.
TEST_F(HeaderTest, PlacementByPositionCode) {
    // Framed frame from column 10 to 49 (40 wide), rows 5 to 15, a 10-character text.
    struct Case {
        HeaderPosType pos;
        int col, row;
    };
    const Case cases[] = {{HETL, 11, 5},  {HETC, 25, 5},  {HETR, 39, 5},
                          {HEBL, 11, 15}, {HEBC, 25, 15}, {HEBR, 39, 15}};
    for (const Case& c : cases) {
        // Refilling the pattern before each case keeps text drawn in an earlier case from being
        // read as this one's.
        fillPattern();
        Frame f;
        ASSERT_TRUE(f.init(10, 5, 49, 15, defWindowFrame, standardColorSet));
        f.addHeader("0123456789", c.pos);
        ASSERT_EQ(f.getLastHeaderIndex(), 0);
        f.updateFrame();
        EXPECT_EQ(readRow(c.row, c.col, 10), "0123456789") << int(c.pos);
        EXPECT_EQ(attrAt(c.col, c.row), BLACKONCYAN);
        EXPECT_EQ(attrAt(c.col + 9, c.row), BLACKONCYAN);
        // The border is left alone on both sides of the text.
        const uint8_t beforeText = chAt(c.col - 1, c.row);
        const uint8_t afterText = chAt(c.col + 10, c.row);
        // For left and right codes the neighbour is the corner cell of that row, and for centred
        // codes it is a plain edge cell, so several values are accepted.
        EXPECT_TRUE(beforeText == 0xCD || beforeText == 0xD5 || beforeText == 0xD4);
        EXPECT_TRUE(afterText == 0xCD || afterText == 0xB8 || afterText == 0xBE);
        int left, row, right, bottom;
        // coordinates works the span out from the frame bounds alone, so placement and drawing
        // must agree on one row from c.col to c.col + 9.
        f.frFindHeader(0)->coordinates(10, 5, 49, 15, left, row, right, bottom);
        EXPECT_EQ(left, c.col);
        EXPECT_EQ(right, c.col + 9);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(bottom, c.row);
    }
}

// With no border the text starts on the frame's own column 10 and is cut to the frame width of 10,
// so column 20, just past the frame, keeps its pattern cell.
TEST_F(HeaderTest, UnframedFrameStartsAtTheEdgeAndMayReachTheLastColumn) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 19, 9, noWindowFrame, standardColorSet));
    f.addHeader("ABCDEFGHIJKL", HETL);
    const CellWord after = *cellAt(5, 20);
    f.drawHeaders();
    EXPECT_EQ(readRow(5, 10, 10), "ABCDEFGHIJ");
    EXPECT_EQ(*cellAt(5, 20), after);
}

// With a border the usable run is columns 11 to 18, so twelve characters are cut to eight, and
// column 19 still shows the corner drawn by updateFrame.
TEST_F(HeaderTest, FramedHeaderNeverCoversTheRightBorderColumn) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 19, 9, defWindowFrame, standardColorSet));
    f.addHeader("ABCDEFGHIJKL", HETL);
    f.updateFrame();
    EXPECT_EQ(readRow(5, 11, 8), "ABCDEFGH");
    EXPECT_EQ(chAt(19, 5), 0xB8);
}

// A centred text as wide as the frame or wider would start left of the first usable column, so
// heDX is held at 1 when the frame has a border and at 0 when it has none.
TEST_F(HeaderTest, TooLongCentredHeaderStartsJustInsideTheCorner) {
    for (bool framed : {true, false}) {
        Frame f;
        ASSERT_TRUE(
            f.init(10, 5, 19, 9, framed ? defWindowFrame : noWindowFrame, standardColorSet));
        f.addHeader(std::string(framed ? 10 : 12, 'x'), HETC);
        EXPECT_EQ(f.frFindHeader(0)->heDX, framed ? 1 : 0);
    }
}

// getLastHeaderIndex gives 255 while the list is empty and then the index of the newest header;
// frFindHeader gives nullptr past the end.
TEST_F(HeaderTest, IndexesCountFromZeroInOrderAdded) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 49, 15, defWindowFrame, standardColorSet));
    EXPECT_EQ(f.getLastHeaderIndex(), 255);
    f.addHeader("one", HETL);
    f.addHeader("two", HETC);
    f.addHeader("three", HETR);
    EXPECT_EQ(f.getLastHeaderIndex(), 2);
    EXPECT_EQ(f.frFindHeader(1)->heName, "two");
    EXPECT_EQ(f.frFindHeader(3), nullptr);
}

// redraw is set to the opposite of the expected value, which proves that changeHeaderString writes
// it. It is false only when the new span covers the old one. Centred 12 to 5 moves from offsets
// 14..25 to 17..21, so redraw is true; right-placed 5 to 12 goes from 34..38 to 27..38, and
// centred 6 to 12 goes from 17..22 to 14..25, so both are covered.
TEST_F(HeaderTest, RedrawFlagTellsWhetherTheNewTextCoversTheOld) {
    struct Case {
        HeaderPosType pos;
        int from, to;
        bool redraw;
    };
    const Case cases[] = {
        {HETC, 12, 5, true},   // moves right
        {HETL, 12, 5, true},   // right end moves left
        {HETR, 5, 12, false},  // new span covers the old
        {HETL, 5, 5, false},   // same place
        {HEBC, 6, 12, false},  // grows on both sides
    };
    for (const Case& c : cases) {
        Frame f;
        ASSERT_TRUE(f.init(10, 5, 49, 15, defWindowFrame, standardColorSet));
        f.addHeader(std::string(c.from, 'a'), c.pos);
        bool redraw = !c.redraw;
        f.changeHeaderString(0, std::string(c.to, 'b'), redraw);
        EXPECT_EQ(redraw, c.redraw) << int(c.pos) << " " << c.from << "->" << c.to;
        EXPECT_EQ(f.getLastError(), 0);
    }
}

// The right-placed header is placed again for its new length, at offset 36 rather than the old
// start of 29.
TEST_F(HeaderTest, ChangedTextIsRePlacedAndDrawnAtItsNewPlace) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 49, 15, defWindowFrame, standardColorSet));
    f.addHeader("0123456789", HETR);
    bool redraw = false;
    f.changeHeaderString(0, "abc", redraw);
    EXPECT_TRUE(redraw);
    f.drawHeader(0);
    EXPECT_EQ(readRow(5, 46, 3), "abc");  // 40 - 3 - 1 = 36 -> column 46
}

// An index with no header stores 18106, leaves redraw as it was, draws nothing and does not touch
// header 0.
TEST_F(HeaderTest, BadIndexStores18106AndDoesNothingElse) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 49, 15, defWindowFrame, standardColorSet));
    f.addHeader("only", HETL);
    const auto before = snapshot();
    f.drawHeader(1);
    EXPECT_EQ(f.getLastError(), EPNONFATAL + ECWINBADINDEX);
    f.disableHeader(1, true);
    EXPECT_EQ(f.getLastError(), 18106);
    bool redraw = true;
    f.changeHeaderString(7, "text", redraw);
    EXPECT_EQ(f.getLastError(), 18106);
    EXPECT_TRUE(redraw);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(f.frFindHeader(0)->disabled());
}

// drawBorder alone gives the baseline. A disabled header draws nothing even when asked for by
// index, and drawHeaders skips it while still drawing the right header at offset 40 - 2 - 1 = 37.
TEST_F(HeaderTest, DisabledHeaderIsSkippedUntilEnabled) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 49, 15, defWindowFrame, standardColorSet));
    f.addHeader("<<", HETL);
    f.addHeader(">>", HETR);
    f.disableHeader(0, true);
    EXPECT_EQ(f.getLastError(), 0);
    f.drawBorder();
    const auto border = snapshot();
    f.drawHeader(0);
    EXPECT_EQ(snapshot(), border);
    f.drawHeaders();
    EXPECT_EQ(chAt(11, 5), 0xCD);
    EXPECT_EQ(readRow(5, 47, 2), ">>");
    // Once enabled again, the header is drawn by the next updateFrame.
    f.disableHeader(0, false);
    f.updateFrame();
    EXPECT_EQ(readRow(5, 11, 2), "<<");
}

// heMaxLen is the buffer capacity. It stays 12 after the text shrinks to five characters, so any
// later text of up to 12 fits without a new allocation.
TEST_F(HeaderTest, ShorterTextKeepsTheLargerBuffer) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 49, 15, defWindowFrame, standardColorSet));
    f.addHeader(std::string(12, 'a'), HETL);
    bool redraw = false;
    f.changeHeaderString(0, "short", redraw);
    EXPECT_EQ(f.frFindHeader(0)->heMaxLen, 12);
    setAllocationsAllowed(0);  // growing within the capacity needs no memory
    f.changeHeaderString(0, std::string(11, 'c'), redraw);
    EXPECT_EQ(f.getLastError(), 0);
    EXPECT_EQ(f.frFindHeader(0)->heName, std::string(11, 'c'));
    EXPECT_EQ(f.frFindHeader(0)->heMaxLen, 12);
}

// With no allocations allowed, addHeader adds nothing and stores EPFATAL + ECOUTOFMEMORY. Growing
// the 3-character text past its buffer fails the same way: the text stays "old", redraw stays
// false, and the header is still drawn as "old" once memory is back.
TEST_F(HeaderTest, OutOfMemoryStores8AndKeepsTheOldText) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 49, 15, defWindowFrame, standardColorSet));
    f.addHeader("old", HETL);
    setAllocationsAllowed(0);
    f.addHeader("new", HETR);
    EXPECT_EQ(f.getLastError(), EPFATAL + ECOUTOFMEMORY);
    EXPECT_EQ(f.getLastHeaderIndex(), 0);
    bool redraw = false;
    f.changeHeaderString(0, "much longer text", redraw);
    EXPECT_EQ(f.peekLastError(), 8);
    EXPECT_FALSE(redraw);
    EXPECT_EQ(f.frFindHeader(0)->heName, "old");
    setAllocationsAllowed(std::nullopt);
    f.updateFrame();
    EXPECT_EQ(readRow(5, 11, 3), "old");
    // The node builds but its text buffer is refused: the node also reports 8.
    initStatus = 0;
    // Only one allocation is allowed, so the failure shows in initStatus and the list still ends
    // at index 0.
    setAllocationsAllowed(1);
    f.addHeader("new", HETR);
    EXPECT_EQ(initStatus, ECOUTOFMEMORY);
    EXPECT_EQ(f.getLastHeaderIndex(), 0);
    // Passing no node at all is also stored as 8.
    f.addAnyHeader(nullptr);
    EXPECT_EQ(f.getLastError(), 8);
}

// addAnyHeader keeps each node's own offsets and anchor. The HESPAN node on FRLL is drawn one
// character per row down column 10, starting two rows below the top. Counting the changed cells
// proves that nothing else was written.
TEST_F(HeaderTest, OwnNodesKeepTheirOffsetsAndAnchors) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 49, 15, defWindowFrame, standardColorSet));
    auto span = std::make_unique<HeaderNode>();
    ASSERT_TRUE(span->init("VERT", 0x4F, 0x70, 0, 2, HESPAN, FRLL));
    f.addAnyHeader(std::move(span));
    auto below = std::make_unique<HeaderNode>();
    ASSERT_TRUE(below->init("under", 0x4F, 0x70, -5, 1, HECUSTOM, FRBR));
    f.addAnyHeader(std::move(below));
    auto above = std::make_unique<HeaderNode>();
    ASSERT_TRUE(above->init("gone", 0x4F, 0x70, 0, -5, HECUSTOM, FRTL));
    f.addAnyHeader(std::move(above));
    EXPECT_EQ(f.frFindHeader(0)->heDY, 2);  // not re-placed on addition
    const auto before = snapshot();
    f.drawHeaders();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chAt(10, 7 + i), "VERT"[i]);
        EXPECT_EQ(attrAt(10, 7 + i), 0x4F);
    }
    EXPECT_EQ(readRow(16, 44, 5), "under");  // anchor (49, 15) + (-5, 1)
    int changed = 0;
    const auto after = snapshot();
    for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
    EXPECT_EQ(changed, 9);  // row 0 (5 - 5) is off the screen: nothing for "gone"
}

// The anchor is the top-right corner (70, 5) plus 5 columns, so the text starts at column 75. Only
// six characters fit up to column 80, and the rest are dropped rather than carried onto row 6.
TEST_F(HeaderTest, HeaderOutsideTheFrameIsCutAtTheScreenEdge) {
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 70, 15, defWindowFrame, standardColorSet));
    auto node = std::make_unique<HeaderNode>();
    ASSERT_TRUE(node->init("0123456789", 0x4F, 0x70, 5, 0, HECUSTOM, FRTR));
    f.addAnyHeader(std::move(node));
    const CellWord nextRow = *cellAt(6, 1);
    f.drawHeaders();
    EXPECT_EQ(readRow(5, 75, 6), "012345");
    EXPECT_EQ(*cellAt(6, 1), nextRow);
}

// With FORCEMONO as the colour choice, drawing uses the mono attribute passed to addHeaderColor,
// and the node keeps that value in heAttrMono.
TEST_F(HeaderTest, HeaderAttributesFollowTheDisplay) {
    defColorChoice = FORCEMONO;
    Frame f;
    ASSERT_TRUE(f.init(10, 5, 49, 15, defWindowFrame, standardColorSet));
    f.addHeaderColor("mono", HETL, 0x4F, 0x07);
    f.drawHeaders();
    EXPECT_EQ(attrAt(11, 5), 0x07);
    EXPECT_EQ(f.frFindHeader(0)->heAttrMono, 0x07);
}

}  // namespace
}  // namespace vellor::test
