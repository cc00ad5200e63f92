/*
 * Exercises the text-screen layer through PlatformTest, whose at(row, col) reads the cell at a
 * 1-based row and column. Writes go through virtualSegment, which starts as videoSegment and can
 * be pointed at another buffer of virtualWidth by virtualHeight cells. Tests that do so put all
 * three back before they end. Positions are clipped against that buffer, and stores into the
 * screen can be counted. ComposedDraw holds screen stores back until its outermost scope ends.
 * Window, cursor, colour and mode state are checked through their getters.
 */
#include <array>
#include <string>
#include <vector>

#include "platform_fixture.h"

namespace vellor {
namespace {

using ScreenTest = PlatformTest;

TEST_F(ScreenTest, StartsBlankInLightGrayWithFullWindow) {
    EXPECT_EQ(videoSegment, virtualSegment);
    EXPECT_EQ(screenWidth, 80);
    EXPECT_EQ(screenHeight, 25);
    EXPECT_EQ(at(1, 1), makeCell(' ', 0x07));
    EXPECT_EQ(at(25, 80), makeCell(' ', 0x07));
    EXPECT_EQ(windMin, 0);
    // windMin and windMax pack a zero-based corner as row << 8 | column, so the full 80x25 window
    // ends at (24 << 8) | 79.
    EXPECT_EQ(windMax, (24 << 8) | 79);
}

TEST_F(ScreenTest, FastWriteContinuesOnNextRowAndClipsAtTheEnd) {
    // Arguments are text, row, column and attribute; past column 80 the text carries on at column
    // 1 of the next row.
    fastWrite("ABCD", 1, 79, 0x1E);
    EXPECT_EQ(at(1, 79), makeCell('A', 0x1E));
    EXPECT_EQ(at(1, 80), makeCell('B', 0x1E));
    EXPECT_EQ(at(2, 1), makeCell('C', 0x1E));
    EXPECT_EQ(at(2, 2), makeCell('D', 0x1E));

    fastWrite("XYZ", 25, 79, 0x4F);
    EXPECT_EQ(at(25, 79), makeCell('X', 0x4F));
    EXPECT_EQ(at(25, 80), makeCell('Y', 0x4F));
    // 'Z' would land past the buffer: nothing is written there and nothing else changed.
    EXPECT_EQ(at(1, 1), makeCell(' ', 0x07));
}

TEST_F(ScreenTest, WriteCellsStaysOnItsRowAsSetCellDoes) {
    const uint8_t text[] = {'a', 'b', 'c', 'd', 'e'};
    writeCells(3, 78, text, 5, 0x1E);  // the last two would be past the row: left out
    EXPECT_EQ(at(3, 78), makeCell('a', 0x1E));
    EXPECT_EQ(at(3, 80), makeCell('c', 0x1E));
    EXPECT_EQ(at(4, 1), makeCell(' ', 0x07));
    writeCells(6, -1, text, 5, 0x2F);  // the first two would be before it
    EXPECT_EQ(at(6, 1), makeCell('c', 0x2F));
    EXPECT_EQ(at(6, 3), makeCell('e', 0x2F));
    EXPECT_EQ(at(5, 80), makeCell(' ', 0x07));
    // Row 0, row 26 and column 81 start off the screen, and from column -4 the five cells fall on
    // columns -4 to 0, so none of them lands.
    for (const auto& [row, col] : {std::pair{0, 1}, {26, 1}, {7, 81}, {7, -4}})
        writeCells(row, col, text, 5, 0x4F);  // nothing of it on the screen
    // Every row but the two written must still be blank, which shows that clipped cells did not
    // wrap onto a neighbouring row.
    for (int r = 1; r <= 25; ++r) {
        if (r == 3 || r == 6) continue;
        for (int c = 1; c <= 80; ++c) {
            EXPECT_EQ(at(r, c), makeCell(' ', 0x07)) << r << "," << c;
        }
    }
}

TEST_F(ScreenTest, FastTextKeepsAttributesAndFastWriteAttrTakesOnePerCharacter) {
    fastWrite("....", 5, 10, 0x30);
    // changeAttribute takes count, row, column and attribute; here it recolours only column 11, so
    // fastText has two different attributes to keep.
    changeAttribute(1, 5, 11, 0x4F);
    fastText("ab", 5, 10);
    EXPECT_EQ(at(5, 10), makeCell('a', 0x30));
    EXPECT_EQ(at(5, 11), makeCell('b', 0x4F));
    EXPECT_EQ(at(5, 12), makeCell('.', 0x30));

    fastWriteAttr("xyz", 6, 1, std::string("\x01\x02\x03", 3));
    EXPECT_EQ(at(6, 1), makeCell('x', 0x01));
    EXPECT_EQ(at(6, 2), makeCell('y', 0x02));
    EXPECT_EQ(at(6, 3), makeCell('z', 0x03));
}

TEST_F(ScreenTest, FastVertWritesDownAndStopsAtTheBottom) {
    fastVert("abc", 24, 5, 0x13);
    EXPECT_EQ(at(24, 5), makeCell('a', 0x13));
    EXPECT_EQ(at(25, 5), makeCell('b', 0x13));
    EXPECT_EQ(at(1, 6), makeCell(' ', 0x07));  // never wraps into another column
}

TEST_F(ScreenTest, FastFillAndChangeAttributeCoverCounts) {
    // fastFill takes count, character, row, column and attribute: three cells from column 2 fill
    // columns 2 to 4.
    fastFill(3, '\xCD', 2, 2, 0x13);
    EXPECT_EQ(at(2, 1), makeCell(' ', 0x07));
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(at(2, c), makeCell(0xCD, 0x13));
    EXPECT_EQ(at(2, 5), makeCell(' ', 0x07));
    changeAttribute(2, 2, 3, 0x70);
    EXPECT_EQ(at(2, 3), makeCell(0xCD, 0x70));
    EXPECT_EQ(at(2, 4), makeCell(0xCD, 0x70));
    EXPECT_EQ(at(2, 2), makeCell(0xCD, 0x13));
    fastFill(5, 'x', 25, 78, 0x07);  // clipped, no crash
    // Columns 78 to 80 are filled and the two cells past the last one are dropped.
    EXPECT_EQ(at(25, 80), makeCell('x', 0x07));
}

TEST_F(ScreenTest, FlexWriteSwitchesAttributesAndBack) {
    const uint8_t attrs[4] = {0x1E, 0x1B, 0x1C, 0x13};
    // Bytes 1 to 3 switch attributes and take no cell. Byte n selects attrs[n], and the same byte
    // while attrs[n] is active goes back to attrs[0]. So 'a' is 0x1E, the first 1 gives 0x1B for
    // 'b' and 'c', and the next 1 returns to 0x1E for 'd'. Then 2 gives 0x1C for 'e', 3 gives 0x13
    // for 'f', and the second 3 returns to 0x1E for 'g'.
    std::string text =
        "a\x01"
        "bc\x01"
        "d\x02"
        "e\x03"
        "f\x03"
        "g";
    flexWrite(text, 3, 1, attrs);
    // flexLen counts only the seven printed characters, not the five switch bytes.
    EXPECT_EQ(flexLen(text), 7);
    const std::array<CellWord, 7> expected = {
        makeCell('a', 0x1E), makeCell('b', 0x1B), makeCell('c', 0x1B), makeCell('d', 0x1E),
        makeCell('e', 0x1C), makeCell('f', 0x13), makeCell('g', 0x1E),
    };
    for (int i = 0; i < 7; ++i) EXPECT_EQ(at(3, 1 + i), expected[i]) << "column " << i + 1;
    EXPECT_EQ(at(3, 8), makeCell(' ', 0x07));
}

TEST_F(ScreenTest, FastReadAndReadAttributeReturnCellsAndStopAtTheEnd) {
    fastWrite("Hello", 25, 76, 0x2F);
    std::string st;
    // fastRead takes count, row and column; asking for 10 from column 78 of the last row returns
    // the 3 cells that are left.
    fastRead(5, 25, 76, st);
    EXPECT_EQ(st, "Hello");
    fastRead(10, 25, 78, st);
    EXPECT_EQ(st, "llo");
    std::string attrs;
    readAttribute(2, 25, 79, attrs);
    EXPECT_EQ(attrs, std::string("\x2F\x2F"));
}

TEST_F(ScreenTest, MoveScreenIsOverlapSafeBothWays) {
    std::vector<CellWord> buf = {1, 2, 3, 4, 5, 6};
    // Source cells 1 to 4 land on positions 3 to 6 as if copied through a temporary, so the
    // overlapping forward move repeats nothing.
    moveScreen(buf.data(), buf.data() + 2, 4);
    EXPECT_EQ(buf, (std::vector<CellWord>{1, 2, 1, 2, 3, 4}));
    buf = {1, 2, 3, 4, 5, 6};
    moveScreen(buf.data() + 2, buf.data(), 4);
    EXPECT_EQ(buf, (std::vector<CellWord>{3, 4, 5, 6, 5, 6}));
}

TEST_F(ScreenTest, WritesFollowTheVirtualSegment) {
    std::vector<CellWord> virt(10 * 3, makeCell(' ', 0));
    virtualSegment = virt.data();
    virtualWidth = 10;
    virtualHeight = 3;
    // Row 1 of the virtual screen is indices 0 to 9: 'a' and 'b' land at 8 and 9, and 'c' wraps to
    // index 10.
    fastWrite("abc", 1, 9, 0x1E);  // wraps on the virtual screen's width
    EXPECT_EQ(virt[8], makeCell('a', 0x1E));
    EXPECT_EQ(virt[10], makeCell('c', 0x1E));
    // The virtual screen has three rows, so cellAt gives null for row 4.
    EXPECT_EQ(cellAt(4, 1), nullptr);
    EXPECT_EQ(videoSegment[8], makeCell(' ', 0x07));
    virtualSegment = videoSegment;
    virtualWidth = 80;
    virtualHeight = 25;
}

TEST_F(ScreenTest, OnlyCellsThatChangeAreStoredOnTheScreen) {
    // The counter grows only for cells whose stored value changes; writing the value a cell
    // already holds does not count.
    countScreenCellsStored(true);
    uint64_t before = screenCellsStored();
    fastWrite("abcd", 3, 5, 0x1E);
    EXPECT_EQ(screenCellsStored() - before, 4u);
    before = screenCellsStored();
    fastWrite("abXd", 3, 5, 0x1E);   // one character differs
    fastFill(3, ' ', 3, 20, 0x07);   // already blank in that attribute
    changeAttribute(2, 3, 5, 0x1E);  // same attribute
    // Of the second write's four cells only 'X' differs, and the fill and the attribute change
    // match what is already there.
    EXPECT_EQ(screenCellsStored() - before, 1u);
    EXPECT_EQ(at(3, 7), makeCell('X', 0x1E));

    // A row moved onto the next one: only the cells that differ are stored, the copy is whole.
    fastWrite("abcd", 4, 5, 0x1E);
    before = screenCellsStored();
    // Row 3 holds abXd and row 4 holds abcd in columns 5 to 8, so only column 7 differs.
    moveScreen(cellAt(3, 1), cellAt(4, 1), 80);
    EXPECT_EQ(screenCellsStored() - before, 1u);
    EXPECT_EQ(at(4, 7), makeCell('X', 0x1E));
    // Overlapping moves along the screen stay correct while cells are skipped.
    moveScreen(cellAt(4, 5), cellAt(4, 6), 4);
    // The four cells from column 5 moved one to the right, so columns 6 to 9 read a, b, X, d.
    EXPECT_EQ(at(4, 6), makeCell('a', 0x1E));
    EXPECT_EQ(at(4, 9), makeCell('d', 0x1E));

    // Output into a virtual screen is not the screen's work.
    std::vector<CellWord> virt(10 * 3, makeCell(' ', 0));
    virtualSegment = virt.data();
    virtualWidth = 10;
    virtualHeight = 3;
    before = screenCellsStored();
    fastWrite("abc", 1, 1, 0x1E);
    EXPECT_EQ(screenCellsStored(), before);
    EXPECT_EQ(virt[0], makeCell('a', 0x1E));
    virtualSegment = videoSegment;
    virtualWidth = 80;
    virtualHeight = 25;
}

TEST_F(ScreenTest, AComposedDrawReachesTheScreenOnceWhenItEnds) {
    countScreenCellsStored(true);
    fastWrite("old title", 2, 10, 0x30);
    const uint64_t before = screenCellsStored();
    {
        // While the outermost ComposedDraw lives, drawing writes and reads a composed copy while
        // the screen keeps its old cells. outputReachesScreen still reports true, unlike under a
        // virtual screen.
        ComposedDraw layers;
        EXPECT_TRUE(outputReachesScreen());
        fastFill(20, '=', 2, 5, 0x1F);                         // the edge
        fastWrite(" New ", 2, 10, 0x70);                       // the header over it
        EXPECT_EQ(at(2, 10), makeCell(' ', 0x70));             // drawing reads what it composed
        // videoSegment is indexed row-major from 0, so 80 + 9 is row 2, column 10.
        EXPECT_EQ(videoSegment[80 + 9], makeCell('o', 0x30));  // the screen still shows the old
        {
            ComposedDraw nested;  // part of the same composition
            fastWrite("!", 2, 24, 0x1F);
        }
        // The nested scope has ended but the outer one has not, so '!' is still off the screen.
        EXPECT_EQ(videoSegment[80 + 23], makeCell(' ', 0x07));
    }
    // The fill covered columns 5 to 24, and each of them now differs from before (blanks or the
    // old title). So twenty stores are counted, though columns 10 to 14 and 24 were painted twice.
    EXPECT_EQ(videoSegment[80 + 9], makeCell(' ', 0x70));
    EXPECT_EQ(videoSegment[80 + 10], makeCell('N', 0x70));
    EXPECT_EQ(videoSegment[80 + 4], makeCell('=', 0x1F));
    EXPECT_EQ(videoSegment[80 + 23], makeCell('!', 0x1F));
    EXPECT_EQ(virtualSegment, videoSegment);
    // Each of the 20 cells is stored once, whatever was painted over it.
    EXPECT_EQ(screenCellsStored() - before, 20u);
    // Not counting, as the program does not: the same drawing is not counted.
    countScreenCellsStored(false);
    {
        ComposedDraw layers;
        fastWrite("count me not", 2, 10, 0x4E);
    }
    // With counting off, the counter keeps its value even though the screen changed.
    EXPECT_EQ(screenCellsStored() - before, 20u);
    EXPECT_EQ(videoSegment[80 + 9], makeCell('c', 0x4E));
    countScreenCellsStored(true);

    // Drawing into a virtual screen is left alone.
    std::vector<CellWord> virt(10 * 3, makeCell(' ', 0));
    virtualSegment = virt.data();
    virtualWidth = 10;
    virtualHeight = 3;
    {
        ComposedDraw layers;
        // Under a virtual screen ComposedDraw leaves virtualSegment unchanged, and writes go
        // straight into that buffer.
        EXPECT_EQ(virtualSegment, virt.data());
        EXPECT_FALSE(outputReachesScreen());
        fastWrite("v", 1, 1, 0x1E);
    }
    EXPECT_EQ(virt[0], makeCell('v', 0x1E));
    virtualSegment = videoSegment;
    virtualWidth = 80;
    virtualHeight = 25;
}

TEST_F(ScreenTest, WindowClrScrAndTextOutputScrollInsideTheWindow) {
    // Filling all 2000 cells with '#' shows which cells clrScr and the scrolling touch.
    fastFill(80 * 25, '#', 1, 1, 0x07);
    // window takes left column, top row, right column and bottom row, 1-based: here columns 11 to
    // 20 of rows 6 to 8.
    window(11, 6, 20, 8);
    textAttr = 0x1E;
    clrScr();
    EXPECT_EQ(at(6, 10), makeCell('#', 0x07));
    EXPECT_EQ(at(6, 11), makeCell(' ', 0x1E));
    EXPECT_EQ(at(8, 20), makeCell(' ', 0x1E));
    EXPECT_EQ(at(9, 11), makeCell('#', 0x07));
    EXPECT_EQ(whereX(), 1);
    EXPECT_EQ(whereY(), 1);
    EXPECT_EQ(whereXAbs(), 11);
    EXPECT_EQ(whereYAbs(), 6);

    writeLine("one");
    writeLine("two");
    writeLine("three");  // the third line feed scrolls the window
    // After the scroll, row 6 holds 'two', row 7 holds 'three' and row 8 is blank in textAttr; row
    // 5, outside the window, is untouched.
    EXPECT_EQ(at(6, 11), makeCell('t', 0x1E));
    EXPECT_EQ(at(6, 12), makeCell('w', 0x1E));
    EXPECT_EQ(at(7, 11), makeCell('t', 0x1E));
    EXPECT_EQ(at(7, 12), makeCell('h', 0x1E));
    EXPECT_EQ(at(8, 11), makeCell(' ', 0x1E));
    EXPECT_EQ(at(5, 11), makeCell('#', 0x07));
    EXPECT_EQ(whereY(), 3);

    writeText("0123456789AB");  // wraps at the window's right edge
    // The text starts on window row 3, which is row 8, and ten characters fill columns 11 to 20.
    // The wrap scrolls them up to row 7, and 'A' and 'B' land on row 8, leaving whereX at 3.
    EXPECT_EQ(at(7, 20), makeCell('9', 0x1E));
    EXPECT_EQ(at(8, 11), makeCell('A', 0x1E));
    EXPECT_EQ(whereX(), 3);
}

TEST_F(ScreenTest, WindowAndGotoXYIgnoreBadCoordinates) {
    // A right edge left of the left one, column 0 and column 81 are each rejected, so the full
    // window stays.
    window(5, 5, 4, 10);
    window(0, 1, 10, 10);
    window(1, 1, 81, 25);
    EXPECT_EQ(windMax, (24 << 8) | 79);
    window(1, 1, 10, 5);
    // gotoXY is relative to the 10-by-5 window, so column 11 and row 6 are outside and ignored.
    gotoXY(3, 2);
    gotoXY(11, 1);
    gotoXY(1, 6);
    EXPECT_EQ(whereX(), 3);
    EXPECT_EQ(whereY(), 2);
    // clrEol blanks from the cursor at row 2, column 3 with the current attribute.
    clrEol();
    EXPECT_EQ(at(2, 3), makeCell(' ', 0x07));
}

TEST_F(ScreenTest, TextColorAndBackgroundSetTheirBits) {
    struct Case {
        uint8_t before;
        bool foreground;
        uint8_t value;
        uint8_t after;
    };
    // textColor puts the low nibble in the foreground and maps bit 0x10 to the blink bit 0x80,
    // keeping the background: 0x17 with 0x1E gives 0x9E, and 0x9E with 0x03 gives 0x13.
    // textBackground puts the low three bits in bits 4 to 6 and keeps blink and foreground: 0x8E
    // with 0x0B gives 0xBE.
    const Case cases[] = {
        {0x07, true, 0x0E, 0x0E}, {0x17, true, 0x0F, 0x1F},  {0x17, true, 0x1E, 0x9E},
        {0x9E, true, 0x03, 0x13}, {0x07, false, 0x01, 0x17}, {0x8E, false, 0x0B, 0xBE},
    };
    for (const Case& c : cases) {
        textAttr = c.before;
        if (c.foreground) {
            textColor(c.value);
        } else {
            textBackground(c.value);
        }
        EXPECT_EQ(textAttr, c.after) << std::hex << int(c.before) << " " << int(c.value);
    }
}

TEST_F(ScreenTest, CursorStateRoundTripsAndShapesFollowTheMode) {
    gotoXYAbs(12, 7);
    blockCursor();
    uint16_t xy = 0;
    uint16_t lines = 0;
    getCursorState(xy, lines);
    // The position packs y in the high byte and x in the low one; the colour-mode block shape
    // reads back as 0x0007.
    EXPECT_EQ(xy, (7 << 8) | 12);
    EXPECT_EQ(lines, 0x0007);
    EXPECT_EQ(classifyCursorType(), CUBLOCK);
    hiddenCursor();
    EXPECT_EQ(classifyCursorType(), CUHIDDEN);
    gotoXYAbs(1, 1);
    // Restoring both words brings back the position and the block shape after the cursor was
    // hidden and moved.
    restoreCursorState(xy, lines);
    EXPECT_EQ(whereXAbs(), 12);
    EXPECT_EQ(whereYAbs(), 7);
    EXPECT_EQ(classifyCursorType(), CUBLOCK);
    // 0x0102 matches no shape of the current mode.
    setCursorType(0x0102);
    EXPECT_EQ(classifyCursorType(), CUUNKNOWN);

    // In MONO the normal shape has other scan lines, and the cursor textMode sets classifies as
    // normal.
    textMode(MONO);
    EXPECT_EQ(cursorTypeScanLines(CUNORMAL), 0x0B0C);
    EXPECT_EQ(classifyCursorType(), CUNORMAL);
}

TEST_F(ScreenTest, CursorShapeTableBySetAndType) {
    struct Case {
        int mode;
        uint16_t normal, fat, block;
    };
    // Hidden and unknown give 0x2000 in each mode. After that, fatCursor must be recognised as fat
    // in each mode.
    const Case cases[] = {{CO80, 0x0607, 0x0507, 0x0007},
                          {MONO, 0x0B0C, 0x090C, 0x000C},
                          {CO80 + FONT8X8, 0x0507, 0x0307, 0x0007}};
    for (const Case& c : cases) {
        textMode(c.mode);
        EXPECT_EQ(cursorTypeScanLines(CUNORMAL), c.normal) << c.mode;
        EXPECT_EQ(cursorTypeScanLines(CUFAT), c.fat) << c.mode;
        EXPECT_EQ(cursorTypeScanLines(CUBLOCK), c.block) << c.mode;
        EXPECT_EQ(cursorTypeScanLines(CUHIDDEN), 0x2000) << c.mode;
        EXPECT_EQ(cursorTypeScanLines(CUUNKNOWN), 0x2000) << c.mode;
        fatCursor();
        EXPECT_EQ(classifyCursorType(), CUFAT) << c.mode;
    }
}

TEST_F(ScreenTest, TextModeAndFontStateRoundTrip) {
    // The font flag added to the mode is kept apart: currentMode holds the bare mode, and the flag
    // shows in the high byte of lastMode.
    textMode(CO40 + FONT8X8);
    EXPECT_EQ(currentMode, CO40);
    EXPECT_TRUE(font8x8Selected());
    EXPECT_NE(lastMode & 0xFF00, 0);
    selectFont8x8(false);
    EXPECT_FALSE(font8x8Selected());
    EXPECT_EQ(lastMode & 0xFF00, 0);
    textMode(CO80);
    // reinitCrt after CO80 leaves 80 columns and 25 rows.
    reinitCrt();
    EXPECT_EQ(currentMode, CO80);
    EXPECT_EQ(screenHeight, 25);
    EXPECT_EQ(currentWidth(), 80);
}

}  // namespace
}  // namespace vellor
