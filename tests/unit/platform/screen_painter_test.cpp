/*
 * Tests ScreenPainter by painting a fixture's screen of cells into a fake terminal and checking
 * both the exact bytes sent and what the terminal then shows. A test writes cells, calls paint,
 * and compares the result. Because the painter remembers what it has already sent, each later
 * paint sends only changes: moves, colour codes, repeats, erases and scroll regions, whichever
 * costs fewest bytes. Tests that change the terminal's codes, palette or size call configure and
 * then place again before painting. The random tests at the end mix scrolled windows with
 * scattered changes and stop at the first failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "painter_fake_terminal.h"

namespace vellor {
namespace painter_test {
namespace {

// Once the terminal matches the cells, the painter has nothing left to send, so a second paint of
// the same cells is empty.
TEST_F(ScreenPainterTest, FirstPaintDrawsEveryCellThenNothingIsResent) {
    write(3, 2, "Hello", 0x1E);
    paint();
    expectScreen(term, cells, Palette::Xterm256, true, codes, "first paint");
    EXPECT_EQ(paint(), "") << "an unchanged screen";
}

// Every cell is still a default blank, so the first paint addresses the screen's top-left cell
// shifted by the origin, leaves the line-drawing set, and joins the reset with both colours in one
// code before the first blank.
TEST_F(ScreenPainterTest, FirstPaintStartsFromAResetAndSetsBothColoursInOneCode) {
    std::string bytes = paint();
    EXPECT_EQ(bytes.rfind("\x1b[2;6H\x1b(B\x1b[0;38;5;248;48;5;16m ", 0), 0u)
        << bytes.substr(0, 40);
}

TEST_F(ScreenPainterTest, AForegroundChangeSendsOnlyTheForeground) {
    paint();
    write(10, 5, "ab", 0x07);
    write(12, 5, "cd", 0x0E);
    write(14, 5, "ef", 0x07);
    std::string bytes = paint();
    // 0x07 is already in force after the first paint, so ab needs no code. 0x0E has the same
    // background nibble, so only the foreground changes, to 227. ef changes only the foreground
    // again, back to 248.
    EXPECT_EQ(bytes, "\x1b[6;15Hab\x1b[38;5;227mcd\x1b[38;5;248mef");
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after the change");
}

TEST_F(ScreenPainterTest, AttributesStayInForceAfterAnUpdate) {
    paint();
    write(10, 5, "x", 0x1E);
    // 0x1E differs from the attributes in force in both nibbles, so both colours go in one code
    // right after the address.
    EXPECT_EQ(paint(), "\x1b[6;15H\x1b[38;5;227;48;5;19mx");
    write(11, 5, "y", 0x1E);
    EXPECT_EQ(paint(), "y") << "neither a reset nor a move";
}

TEST_F(ScreenPainterTest, ShortGapsAreWrittenOverAndLongOnesMovedAcross) {
    paint();
    write(10, 5, "a", 0x07);
    write(12, 5, "b", 0x07);  // one cell between: cheaper to write it again
    write(40, 5, "c", 0x07);  // far: a move
    std::string bytes = paint();
    // Writing the one blank between a and b costs one byte, less than any move. From column 13 to
    // column 40 a column address is cheapest; 45 is column 40 shifted by the origin.
    EXPECT_EQ(bytes, "\x1b[6;15Ha b\x1b[45Gc");
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after the gaps");
}

TEST_F(ScreenPainterTest, RowsAfterTheFirstMoveAbsolutely) {
    paint();
    write(80, 1, "r", 0x07);  // the screen's last column, not the terminal's
    write(1, 2, "s", 0x07);
    // s is far to the left of where r leaves the cursor, so it takes a full address.
    std::string bytes = paint();
    // From where the first paint left the cursor: to the row, then a step back.
    EXPECT_EQ(bytes, "\x1b[2d\br\x1b[3;6Hs");
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after the two rows");
}

TEST_F(ScreenPainterTest, RowsJustBelowAreReachedWithLineFeedsWhereTheTerminalHasThem) {
    codes.carriageReturn = "\r";
    codes.lineFeed = "\n";
    struct Case {
        int originX;
        int nextCol;  // 1-based, on the row below "a" (written at column 5)
        std::string bytes;
    };
    // In each case a is the only other change, so the cursor stands just after it. With origin 0 a
    // return reaches column 1, and column 6 needs the feed alone. With an origin, a return would
    // still need a move, so a column address wins; column 40 is far from both.
    const Case cases[] = {
        {0, 1, "\x1b[3;5Ha\n\rb"},               // the terminal's first column
        {0, 6, "\x1b[3;5Ha\nb"},                 // the column the cursor is in
        {kOriginX, 1, "\x1b[3;10Ha\n\x1b[6Gb"},  // a column address beats return and a move
        {0, 40, "\x1b[3;5Ha\n\x1b[40Gb"},
    };
    // Each case has its own origin, so the painter, the terminal and the cells all start over
    // before the first paint.
    for (const Case& k : cases) {
        painter.configure(codes, Palette::Xterm256, true);
        painter.place(kRows, kCols, k.originX, 0);
        term = FakeTerminal();
        cells.assign(kCells, makeCell(' ', 0x07));
        paint();
        write(5, 3, "a", 0x07);
        write(k.nextCol, 4, "b", 0x07);
        EXPECT_EQ(paint(), k.bytes) << "origin " << k.originX << ", column " << k.nextCol;
        expectScreen(term, cells, Palette::Xterm256, true, codes, "after the line feed", k.originX,
                     0);
    }
}

TEST_F(ScreenPainterTest, ALineFeedIntoTheTerminalsLastRowScrollsNothing) {
    codes.carriageReturn = "\r";
    codes.lineFeed = "\n";
    painter.configure(codes, Palette::Xterm256, true);
    // This origin puts the screen's last row on the terminal's last row, so a feed from there
    // would scroll. Here the feed only goes from the next-to-last row into the last.
    painter.place(kRows, kCols, 0, kRows - ScreenPainter::kHeight);
    for (int r = 1; r <= ScreenPainter::kHeight; ++r) write(1, r, "row " + std::to_string(r), 0x07);
    paint();
    // Rows 24 and 25 of the screen are the terminal's last two.
    write(5, 24, "a", 0x07);
    write(6, 25, "b", 0x07);
    EXPECT_EQ(paint(), "\x1b[26;5Ha\nb");
    expectScreen(term, cells, Palette::Xterm256, true, codes, "at the bottom", 0,
                 kRows - ScreenPainter::kHeight);
}

TEST_F(ScreenPainterTest, ARunOfEqualCellsIsSentWithTheRepeatCode) {
    paint();
    write(10, 5, "=============", 0x1E);
    std::string bytes = paint();
    // Thirteen equal cells become one sent cell plus a repeat of the other twelve.
    EXPECT_EQ(bytes, "\x1b[6;15H\x1b[38;5;227;48;5;19m=\x1b[12b");
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after the run");
}

TEST_F(ScreenPainterTest, NormalBlanksEndingARowAreErased) {
    painter.configure(codes, Palette::Mono, true);
    painter.place(kRows, kCols, kOriginX, kOriginY);
    write(1, 3, std::string(30, 'x'), 0x07);
    write(1, 4, std::string(30, 'y'), 0x07);
    paint();
    // The new blanks are normal ones in Mono, so each row's blanks become one erase code, reached
    // with a row address alone.
    write(1, 3, std::string(30, ' '), 0x07);
    write(1, 4, std::string(30, ' '), 0x07);
    EXPECT_EQ(paint(), "\x1b[4d\x1b[80X\x1b[5d\x1b[80X") << "the rows' blanks are one run each";
    expectScreen(term, cells, Palette::Mono, true, codes, "after erasing");
}

TEST_F(ScreenPainterTest, ColouredBlanksEndingARowAreErasedWhereTheTerminalErasesInColour) {
    struct Case {
        bool backColorErase;
        int termCols;  // the screen at the terminal's left edge
        std::string bytes;
    };
    // Columns 51 to 80 become 30 blanks in 0x1E. Without colour erase, one coloured blank is
    // written and repeated 29 times. With it, an erase of 30 cells does the job. Where the
    // screen's right edge is the terminal's, erase to end of line is shorter still.
    const Case cases[] = {
        // Blanks show no foreground: only the background changes.
        {false, kCols, "\x1b[48;5;19m \x1b[29b"},
        {true, kCols, "\x1b[48;5;19m\x1b[30X"},
        {true, ScreenPainter::kWidth, "\x1b[48;5;19m\x1b[K"},  // to the terminal's edge
    };
    // Each case sets its codes and terminal width anew and paints the x run first, so the second
    // paint sends only the blanks.
    for (const Case& k : cases) {
        codes.backColorErase = k.backColorErase;
        codes.eraseToEnd = "\x1b[K";
        painter.configure(codes, Palette::Xterm256, true);
        painter.place(kRows, k.termCols, 0, 0);
        term = FakeTerminal(kRows, k.termCols);
        cells.assign(kCells, makeCell(' ', 0x07));
        write(51, 3, std::string(30, 'x'), 0x1E);
        paint();
        write(51, 3, std::string(30, ' '), 0x1E);
        EXPECT_EQ(paint(), "\x1b[3;51H" + k.bytes) << "bce " << k.backColorErase;
        expectScreen(term, cells, Palette::Xterm256, true, codes, "after erasing", 0, 0);
    }
}

TEST_F(ScreenPainterTest, ScrolledRowsAreMovedInTheTerminal) {
    for (int r = 3; r <= 21; ++r) write(8, r, std::string(64, static_cast<char>('A' + r)), 0x1E);
    paint();
    // The text area scrolls up by one line: rows 3..20 show what 4..21 showed.
    for (int r = 3; r <= 21; ++r)
        write(8, r, std::string(64, static_cast<char>('A' + r + 1)), 0x1E);
    std::string bytes = paint();
    // The attributes are reset so the exposed row is blank in normal colours. The region is set to
    // the text rows shifted by the origin, a feed at its bottom scrolls, and the region goes back
    // to the whole terminal. This is far fewer bytes than redrawing 19 rows of 64 cells.
    EXPECT_EQ(bytes.rfind("\x1b[m\x1b[4;22r\x1b[22;1H\n\x1b[1;27r", 0), 0u) << bytes.substr(0, 40);
    EXPECT_LT(bytes.size(), 120u);
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after scrolling up");
    // And back down.
    for (int r = 3; r <= 21; ++r) write(8, r, std::string(64, static_cast<char>('A' + r)), 0x1E);
    bytes = paint();
    // Scrolling down puts the cursor at the region's top, and a reverse index pushes the rows
    // down.
    EXPECT_NE(bytes.find("\x1b[4;22r\x1b[4;1H\x1bM"), std::string::npos) << bytes.substr(0, 40);
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after scrolling down");
}

TEST_F(ScreenPainterTest, ScrollingKeepsTheAttributesWhereNoMarginCanShowThem) {
    painter.place(ScreenPainter::kHeight, ScreenPainter::kWidth, 0, 0);
    for (int r = 3; r <= 21; ++r) write(8, r, std::string(64, static_cast<char>('A' + r)), 0x1E);
    paint();
    for (int r = 3; r <= 21; ++r)
        write(8, r, std::string(64, static_cast<char>('A' + r + 1)), 0x1E);
    std::string bytes = paint();
    // With the screen filling the terminal, no cell outside the screen can show the exposed row's
    // colour, so no reset comes before the region. The loop below checks every cell, the exposed
    // row included.
    EXPECT_EQ(bytes.rfind("\x1b[3;21r\x1b[21;1H\n\x1b[1;25r", 0), 0u) << bytes.substr(0, 40);
    for (int i = 0; i < kCells; ++i) {
        Shown want = expected(cells[i], Palette::Xterm256, true, codes);
        ASSERT_TRUE(looksSame(term.at(i / 80, i % 80), want)) << "cell " << i;
    }
}

TEST_F(ScreenPainterTest, NoScrollWhereTheRowsItWouldClearWereRight) {
    // A frame around a text area; the last three text rows empty out. Scrolling the three
    // blank rows above them down would show the right thing there, but clear rows that were
    // right already and must then be drawn whole.
    for (int r = 3; r <= 21; ++r) {
        write(7, r, "\xB3", 0x13);
        write(8, r, std::string(64, ' '), 0x1E);
        write(72, r, "\xB1", 0x13);
    }
    for (int r = 19; r <= 21; ++r) write(8, r, "text on row " + std::to_string(r), 0x1E);
    paint();
    for (int r = 19; r <= 21; ++r) write(8, r, std::string(64, ' '), 0x1E);
    std::string bytes = paint();
    // Only blanks are written now, so any r in the bytes could only end a scroll region code.
    EXPECT_EQ(bytes.find('r'), std::string::npos) << bytes;
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after emptying");
}

TEST_F(ScreenPainterTest, CursorShownWhereAskedAndHiddenOnce) {
    // The cursor is asked for at screen column 4, row 3. The fake terminal reports 0-based
    // positions shifted by the origin.
    std::string bytes = paint(4, 3, true);
    EXPECT_EQ(term.row, kOriginY + 2);
    EXPECT_EQ(term.col, kOriginX + 3);
    EXPECT_TRUE(term.cursorVisible);
    EXPECT_NE(bytes.find("\x1b[?25h"), std::string::npos);
    // Showing the cursor again where it already stands sends nothing, and hiding it sends only the
    // hide code.
    EXPECT_EQ(paint(4, 3, true), "");
    EXPECT_EQ(paint(4, 3, false), "\x1b[?25l");
    EXPECT_FALSE(term.cursorVisible);
    EXPECT_EQ(paint(9, 9, false), "") << "a hidden cursor is not moved";
}

TEST_F(ScreenPainterTest, RemovedAttributesGoThroughTheReset) {
    painter.configure(codes, Palette::Mono, true);
    painter.place(kRows, kCols, kOriginX, kOriginY);
    write(1, 1, "ab", 0x0F);
    write(3, 1, "cd", 0x07);
    write(5, 1, "ef", 0x70);
    write(7, 1, "gh", 0x01);
    write(9, 1, "ij", 0x00);  // blank on a monochrome screen
    // 0x70 only adds reverse to normal, so it needs no reset. 0x01 drops reverse for underline, so
    // its code starts with 0.
    std::string bytes = paint();
    // Only the first reset must also leave the line-drawing set: the painter knows it is off
    // afterwards.
    EXPECT_EQ(bytes.rfind("\x1b[2;6H\x1b(B\x1b[0;1mab\x1b[mcd\x1b[7mef\x1b[0;4mgh", 0), 0u)
        << bytes.substr(0, 60);
    expectScreen(term, cells, Palette::Mono, true, codes, "mono");
}

TEST_F(ScreenPainterTest, AResetInsideTheLineDrawingSetLeavesItToo) {
    painter.configure(codes, Palette::Mono, false);
    painter.place(kRows, kCols, kOriginX, kOriginY);
    paint();
    write(1, 1, "\xC9", 0x0F);
    write(2, 1, "a", 0x07);
    // The frame character is bold and comes from the line-drawing set. a needs both gone, so the
    // set's exit is sent before the attribute reset.
    EXPECT_EQ(paint(), "\x1b[2d\x1b[1m\x1b(0l\x1b(B\x1b[ma");
    expectScreen(term, cells, Palette::Mono, false, codes, "after the line drawing");
}

TEST_F(ScreenPainterTest, LineDrawingSetSwitchedOnlyAtItsBoundaries) {
    painter.configure(codes, Palette::Xterm256, false);
    painter.place(kRows, kCols, kOriginX, kOriginY);
    write(1, 1, "\xC9\xCD\xCD\xBB", 0x13);
    write(5, 1, "ab", 0x13);
    write(7, 1, "\x18\xDB", 0x13);  // not in this terminal's set: ASCII stand-ins
    std::string bytes = paint();
    // The set is entered once for all four frame characters and left once for ab and the two
    // characters it lacks.
    EXPECT_NE(bytes.find("\x1b(0lqqk\x1b(Bab^#"), std::string::npos);
    expectScreen(term, cells, Palette::Xterm256, false, codes, "line drawing");
}

TEST_F(ScreenPainterTest, DirectColoursAsTheTerminalCodesGiveThem) {
    // The colour is one 24-bit value, split here into red, green and blue bytes.
    codes.foreground = [](int c) {
        return "\x1b[38;2;" + std::to_string(c >> 16) + ";" + std::to_string((c >> 8) & 255) + ";" +
               std::to_string(c & 255) + "m";
    };
    codes.background = [](int c) {
        return "\x1b[48;2;" + std::to_string(c >> 16) + ";" + std::to_string((c >> 8) & 255) + ";" +
               std::to_string(c & 255) + "m";
    };
    painter.configure(codes, Palette::Direct, true);
    painter.place(kRows, kCols, kOriginX, kOriginY);
    write(1, 1, "x", 0x1E);
    // The reset and both direct colours still come in one code; in this palette 0x1E gives
    // foreground 255,255,85 and background 0,0,170.
    std::string bytes = paint();
    EXPECT_EQ(bytes.rfind("\x1b[2;6H\x1b(B\x1b[0;38;2;255;255;85;48;2;0;0;170mx", 0), 0u)
        << bytes.substr(0, 60);
    expectScreen(term, cells, Palette::Direct, true, codes, "direct");
}

TEST_F(ScreenPainterTest, TheLastCellIsLeftAloneWhereWritingItWouldScroll) {
    codes.lastCellScrolls = true;
    painter.configure(codes, Palette::Xterm256, true);
    painter.place(ScreenPainter::kHeight, ScreenPainter::kWidth, 0, 0);
    // Only the bottom-right cell changes, and this placement makes it the terminal's last cell.
    cells[kCells - 1] = makeCell('Z', 0x07);
    std::string bytes = painter.paint(cells.data(), 1, 1, false);
    EXPECT_EQ(bytes.find('Z'), std::string::npos);
    EXPECT_EQ(painter.paint(cells.data(), 1, 1, false), "") << "and not tried again";
}

TEST_F(ScreenPainterTest, ModesAreResetBeforeMovingWhereMovingIsNotSafeInThem) {
    codes.moveResetsModes = true;
    painter.configure(codes, Palette::Mono, true);
    painter.place(kRows, kCols, kOriginX, kOriginY);
    paint();
    write(1, 1, "a", 0x70);
    write(1, 3, "b", 0x70);
    // Moving must not happen with a mode on, so reverse is reset before the row move and set again
    // after it for b.
    std::string bytes = paint();
    EXPECT_EQ(bytes, "\x1b[2d\x1b[7ma\x1b[m\x1b[4d\b\x1b[7mb");
}

TEST_F(ScreenPainterTest, ReleaseLeavesNormalAttributesAndTheCursorAsAsked) {
    write(1, 1, "\xC9", 0x1E);
    painter.configure(codes, Palette::Xterm256, false);
    painter.place(kRows, kCols, kOriginX, kOriginY);
    paint();
    // With true, release is expected to send only the attribute reset and the show-cursor code.
    std::string bytes = painter.release(true);
    term.feed(bytes);
    EXPECT_EQ(bytes, "\x1b[m\x1b[?25h") << "the line-drawing set is known to be off";
    term.feed("x");
    // Text written by anyone after the release gets default attributes, outside the line-drawing
    // set.
    EXPECT_EQ(term.at(term.row, term.col - 1).style, CellStyle{});
    EXPECT_FALSE(term.at(term.row, term.col - 1).lineDrawing);
    // Afterwards nothing is assumed: the next change starts with a move and a reset.
    write(2, 1, "y", 0x1E);
    // After release the painter assumes nothing, so the next change gets a full address, the set's
    // exit and a reset with both colours. The cursor that release showed is hidden again.
    EXPECT_EQ(painter.paint(cells.data(), 1, 1, false),
              "\x1b[2;7H\x1b(B\x1b[0;38;5;227;48;5;19my\x1b[?25l");
}

TEST_F(ScreenPainterTest, RandomChangesAlwaysShowExactlyTheScreen) {
    std::mt19937 rng(1234);
    int scrolls = 0;
    // Four geometries cross UTF-8 on or off with the screen centred or filling the terminal, and
    // each runs in three palettes.
    for (int geometry = 0; geometry < 4; ++geometry) {
        bool utf8 = geometry % 2 == 0;
        // The screen centred in a larger terminal, or filling one of its size.
        bool exact = geometry >= 2;
        int ox = exact ? 0 : kOriginX;
        int oy = exact ? 0 : kOriginY;
        for (Palette palette : {Palette::Xterm256, Palette::Ansi8, Palette::Mono}) {
            FakeTerminal fresh = exact ? FakeTerminal(ScreenPainter::kHeight, ScreenPainter::kWidth)
                                       : FakeTerminal();
            term = fresh;
            // Line feeds and returns offered on some rounds.
            codes.carriageReturn = palette == Palette::Ansi8 ? std::string() : "\r";
            codes.lineFeed = palette == Palette::Mono ? std::string() : "\n";
            codes.backColorErase = palette != Palette::Ansi8;
            codes.eraseToEnd = utf8 ? "\x1b[K" : "";
            painter.configure(codes, palette, utf8);
            if (exact) {
                painter.place(ScreenPainter::kHeight, ScreenPainter::kWidth, 0, 0);
            } else {
                painter.place(kRows, kCols, kOriginX, kOriginY);
            }
            for (int round = 0; round < 60; ++round) {
                if (rng() % 3 == 0) {
                    // A window's rows scrolled by a few, with the row it exposes filled.
                    int top = static_cast<int>(rng() % 12);
                    int bottom = top + 2 + static_cast<int>(rng() % 12);
                    int by = 1 + static_cast<int>(rng() % 3);
                    bool up = rng() % 2;
                    std::vector<CellWord> before = cells;
                    for (int r = top; r <= bottom; ++r) {
                        int from = up ? r + by : r - by;
                        for (int c = 4; c < 70; ++c)
                            cells[r * 80 + c] = from >= top && from <= bottom
                                                    ? before[from * 80 + c]
                                                    : makeCell('a' + static_cast<char>(r), 0x1E);
                    }
                }
                int changes = static_cast<int>(rng() % 40);
                for (int k = 0; k < changes; ++k) {
                    int at = static_cast<int>(rng() % kCells);
                    int run = 1 + static_cast<int>(rng() % 12);
                    auto ch = static_cast<uint8_t>(rng());
                    // Most runs use 0x1E or 0x13; about one in four uses a random attribute.
                    auto attr = static_cast<uint8_t>(rng() % 4 ? (rng() % 3 ? 0x1E : 0x13) : rng());
                    for (int i = at; i < at + run && i < kCells; ++i) cells[i] = makeCell(ch, attr);
                }
                std::string bytes = paint(1 + static_cast<int>(rng() % 80),
                                          1 + static_cast<int>(rng() % 25), rng() % 2);
                // A region code ends in r and is followed by another code, so this counts the
                // paints that scrolled.
                scrolls += bytes.find("r\x1b[") != std::string::npos;
                expectScreen(
                    term, cells, palette, utf8, codes,
                    "geometry " + std::to_string(geometry) + " round " + std::to_string(round), ox,
                    oy);
                if (HasFailure()) return;
            }
        }
    }
    EXPECT_GT(scrolls, 50) << "the changes should include scrolled windows";
}

// The standard cursor address, measured and written by the painter itself, gives exactly the
// bytes of the same code made by the terminal description, on terminals of every width (one,
// two, three and four digits) and with the screen anywhere in them.
TEST_F(ScreenPainterTest, TheStandardCursorAddressIsWrittenAsTheDescriptionWouldMakeIt) {
    std::mt19937 rng(4242);
    struct Geometry {
        int rows, cols, originX, originY;
    };
    // Three terminals give addresses of one to four digits: an origin of 1100 in 1200 columns
    // needs four-digit columns, and 130 rows need three-digit rows.
    for (const Geometry g :
         {Geometry{25, 80, 0, 0}, Geometry{27, 90, 5, 1}, Geometry{130, 1200, 1100, 101}}) {
        TerminalCodes described = ecmaCodes();
        // This description drops both numbers at the origin and drops the column when it is zero,
        // so the painter's own addresses must do the same to match byte for byte.
        described.moveTo = [](int row, int col) {
            std::string code = "\x1b[";
            if (row > 0 || col > 0) code += std::to_string(row + 1);
            if (col > 0) code += ";" + std::to_string(col + 1);
            return code + "H";
        };
        TerminalCodes standard = ecmaCodes();
        standard.moveTo = nullptr;
        standard.standardMoveTo = true;
        ScreenPainter byDescription, byItself;
        byDescription.configure(described, Palette::Xterm256, true);
        byItself.configure(standard, Palette::Xterm256, true);
        byDescription.place(g.rows, g.cols, g.originX, g.originY);
        byItself.place(g.rows, g.cols, g.originX, g.originY);
        FakeTerminal shown(g.rows, g.cols);
        std::vector<CellWord> screen(kCells, makeCell(' ', 0x07));
        for (int round = 0; round < 40; ++round) {
            for (int k = static_cast<int>(rng() % 25); k > 0; --k) {
                int at = static_cast<int>(rng() % kCells);
                auto ch = static_cast<uint8_t>('A' + rng() % 26);
                auto attr = static_cast<uint8_t>(rng() % 2 ? 0x1E : 0x70);
                for (int i = at; i < at + 1 + static_cast<int>(rng() % 4) && i < kCells; ++i)
                    screen[i] = makeCell(ch, attr);
            }
            const int col = 1 + static_cast<int>(rng() % 80);
            const int row = 1 + static_cast<int>(rng() % 25);
            // Both painters get the same cells and cursor each round, so any difference in their
            // bytes comes from how the address is written.
            const std::string expected = byDescription.paint(screen.data(), col, row, true);
            const std::string bytes = byItself.paint(screen.data(), col, row, true);
            ASSERT_EQ(bytes, expected) << g.cols << " columns, round " << round;
            shown.feed(bytes);
            expectScreen(shown, screen, Palette::Xterm256, true, standard,
                         std::to_string(g.cols) + " columns, round " + std::to_string(round),
                         g.originX, g.originY);
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace painter_test
}  // namespace vellor
