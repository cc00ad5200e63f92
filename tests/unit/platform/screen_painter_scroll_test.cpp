// Moving rows in the terminal: told moves, left and right margins, a short terminal, and
// repeats of characters of several bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "painter_fake_terminal.h"

namespace vellor {
namespace painter_test {
namespace {

// In a terminal of 24 rows the screen's first or last row is left out: nothing is written
// outside the terminal, the other 24 rows show exactly, scrolled windows included, and the
// cursor is hidden while it stands on the row left out.
TEST_F(ScreenPainterTest, AShortTerminalShowsTwentyFourRowsExactly) {
    std::mt19937 rng(99);
    const int kShort = ScreenPainter::kHeight - 1;
    for (int originY : {0, -1, 0, -1}) {
        term = FakeTerminal(kShort, ScreenPainter::kWidth);
        painter.place(kShort, ScreenPainter::kWidth, 0, originY);
        EXPECT_EQ(painter.firstShownRow(), originY < 0 ? 1 : 0);
        EXPECT_EQ(painter.lastShownRow(), originY < 0 ? 24 : 23);
        for (int round = 0; round < 40; ++round) {
            if (rng() % 3 == 0) {
                // The whole screen height scrolls, so rows move across the edge left out.
                std::vector<CellWord> before = cells;
                bool up = rng() % 2;
                for (int r = 0; r < ScreenPainter::kHeight; ++r) {
                    int from = up ? r + 1 : r - 1;
                    for (int c = 0; c < 80; ++c)
                        cells[r * 80 + c] = from >= 0 && from < ScreenPainter::kHeight
                                                ? before[from * 80 + c]
                                                : makeCell('n', 0x1E);
                }
            }
            for (int k = static_cast<int>(rng() % 30); k > 0; --k) {
                int at = static_cast<int>(rng() % kCells);
                cells[at] =
                    makeCell(static_cast<uint8_t>('A' + rng() % 26), rng() % 2 ? 0x1E : 0x07);
            }
            const int cursorRow = 1 + static_cast<int>(rng() % 25);
            paint(1 + static_cast<int>(rng() % 80), cursorRow, true);
            for (int r = 0; r < kShort; ++r) {
                for (int c = 0; c < 80; ++c) {
                    int i = (r - originY) * 80 + c;
                    Shown want = expected(cells[i], Palette::Xterm256, true, codes);
                    ASSERT_TRUE(looksSame(term.at(r, c), want))
                        << "origin " << originY << " round " << round << ": terminal cell " << c
                        << "," << r << " shows '" << term.at(r, c).text << "'";
                }
            }
            const bool onShownRow =
                cursorRow - 1 + originY >= 0 && cursorRow - 1 + originY < kShort;
            EXPECT_EQ(term.cursorVisible, onShownRow) << "cursor on row " << cursorRow;
            if (onShownRow) {
                EXPECT_EQ(term.row, cursorRow - 1 + originY);
            }
        }
    }
}

// Codes of a terminal with the standard whole-region scrolls and left and right margins.
TerminalCodes marginCodes() {
    TerminalCodes c = ecmaCodes();
    c.scrollUp = [](int n) { return "\x1b[" + std::to_string(n) + "S"; };
    c.scrollDown = [](int n) { return "\x1b[" + std::to_string(n) + "T"; };
    c.wholeRegion = "\x1b[r";
    c.leftRightMargins = [](int l, int r) {
        return "\x1b[" + std::to_string(l + 1) + ";" + std::to_string(r + 1) + "s";
    };
    c.marginsOn = "\x1b[?69h";
    c.marginsOff = "\x1b[?69l";
    c.wholeMargins = "\x1b[s";
    c.backColorErase = true;
    return c;
}

// Row r of a framed text window: the frame's edge in column 7, the text in 8..71, the scroll
// bar's cell in 72 and the shadow in 73.
void drawWindowRow(std::vector<CellWord>& cells, int r, const std::string& text, CellWord bar) {
    auto at = [&](int col) -> CellWord& { return cells[(r - 1) * 80 + col - 1]; };
    at(7) = makeCell(0xB3, 0x13);
    for (int c = 8; c <= 71; ++c) {
        const size_t i = static_cast<size_t>(c - 8);
        at(c) = makeCell(i < text.size() ? static_cast<uint8_t>(text[i]) : ' ', 0x1E);
    }
    at(72) = bar;
    at(73) = makeCell(0xB1, 0x08);
}

// A framed text window, rows 3..21, with a slider in its scroll bar.
void drawWindow(std::vector<CellWord>& cells, int firstLine) {
    for (int r = 3; r <= 21; ++r) {
        // Lines that differ all along, as text does.
        const int line = firstLine + r - 3;
        std::string text;
        for (int w = 0; w < 9; ++w)
            text += std::string(1 + (line * 7 + w * 3) % 5, 'a' + (line + w) % 26) + " ";
        drawWindowRow(cells, r, text, makeCell(r == 3 + firstLine % 19 ? 0xDB : 0xB1, 0x13));
    }
}

TEST_F(ScreenPainterTest, AToldMoveScrollsWholeRowsWithTheShortestCodes) {
    codes = marginCodes();
    painter.configure(codes, Palette::Xterm256, true);
    painter.place(ScreenPainter::kHeight, ScreenPainter::kWidth, 0, 0);
    term = FakeTerminal(ScreenPainter::kHeight, ScreenPainter::kWidth);
    drawWindow(cells, 0);
    paint();
    drawWindow(cells, 1);
    std::string bytes = painter.paint(cells.data(), 1, 1, false, {{8, 71, 3, 21, 1}});
    term.feed(bytes);
    // The new row arrives blank in the normal colours in force, the cheapest blank for a row
    // that has the frame and the shadow beside the text: no colour before the scroll.
    EXPECT_EQ(bytes.rfind("\x1b[3;21r\x1b[1S\x1b[r", 0), 0u) << bytes.substr(0, 40);
    EXPECT_EQ(bytes.find("?69h"), std::string::npos) << "no margins unless the terminal has them";
    // The codes, one new row of text, and the frame, bar and shadow beside it.
    EXPECT_LT(bytes.size(), 200u) << bytes;
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after a told scroll", 0, 0);
    // Nothing told, nothing searched for: the rows are drawn.
    drawWindow(cells, 2);
    std::string drawn = painter.paint(cells.data(), 1, 1, false, {});
    term.feed(drawn);
    EXPECT_EQ(drawn.find("\x1b[r"), std::string::npos);
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after drawing", 0, 0);
}

// A text window whose scroll bar has its arrows in the first and last rows; every fourth line
// of text is empty.
void drawWindowWithArrows(std::vector<CellWord>& cells, int firstLine) {
    for (int r = 3; r <= 21; ++r) {
        const int line = firstLine + r - 3;
        std::string text;
        for (int i = 0; line % 4 != 3 && i < 20 + line % 13; ++i)
            text += static_cast<char>('a' + (line * 7 + i * 5) % 26);
        const CellWord bar = r == 3    ? makeCell(0x18, 0x31)
                             : r == 21 ? makeCell(0x19, 0x31)
                                       : makeCell(0xB1, 0x13);
        drawWindowRow(cells, r, text, bar);
    }
}

// Without margins whole rows scroll, arrows and all. Where the line that moves off the arrow's
// row is empty, leaving that row where it is and drawing the two lines beside it costs less
// than drawing the arrow again; where it has text, the whole region scrolls. The same where the
// terminal scrolls by line feeds and reverse index, which need the cursor in the region.
TEST_F(ScreenPainterTest, AWholeRowScrollKeepsTheArrowRowWhereThatCostsLess) {
    struct Case {
        int firstLine, shift;
        const char* region;
    };
    // Before the scroll, line firstLine is in row 3 and line firstLine + 18 in row 21.
    const Case cases[] = {
        {1, 1, "\x1b[3;20r"},   // line 19, empty, leaves row 21 going up
        {3, 1, "\x1b[3;21r"},   // line 21 has text
        {3, -1, "\x1b[4;21r"},  // line 3, empty, leaves row 3 going down
        {5, -1, "\x1b[3;21r"},  // line 5 has text
    };
    for (bool lineFeeds : {false, true})
        for (const Case& k : cases) {
            const std::string what = "first line " + std::to_string(k.firstLine) + ", shift " +
                                     std::to_string(k.shift) + (lineFeeds ? ", by line feeds" : "");
            codes = marginCodes();
            if (lineFeeds) {
                codes.scrollUp = nullptr;
                codes.scrollDown = nullptr;
            }
            painter.configure(codes, Palette::Xterm256, true);
            painter.place(ScreenPainter::kHeight, ScreenPainter::kWidth, 0, 0);
            term = FakeTerminal(ScreenPainter::kHeight, ScreenPainter::kWidth);
            cells.assign(kCells, makeCell(0xB1, 0x17));
            drawWindowWithArrows(cells, k.firstLine);
            term.feed(painter.paint(cells.data(), 1, 1, false, {}));
            drawWindowWithArrows(cells, k.firstLine + k.shift);
            const std::string bytes =
                painter.paint(cells.data(), 1, 1, false, {{8, 71, 3, 21, k.shift}});
            term.feed(bytes);
            EXPECT_NE(bytes.find(k.region), std::string::npos) << what << ": " << bytes;
            expectScreen(term, cells, Palette::Xterm256, true, codes, what, 0, 0);
            if (HasFailure()) return;
        }
}

// Rows that are the text's colour from edge to edge arrive blank in it: its colour is set
// before the scroll, and only the new text is written.
TEST_F(ScreenPainterTest, RowsOfOneColourArriveInItsBlank) {
    codes = marginCodes();
    painter.configure(codes, Palette::Xterm256, true);
    painter.place(ScreenPainter::kHeight, ScreenPainter::kWidth, 0, 0);
    term = FakeTerminal(ScreenPainter::kHeight, ScreenPainter::kWidth);
    auto fill = [&](int first) {
        for (int r = 3; r <= 21; ++r) {
            write(1, r, std::string(80, ' '), 0x1E);
            write(3, r, std::string(40, static_cast<char>('a' + (first + r) % 26)), 0x1E);
        }
    };
    fill(0);
    paint();
    fill(1);
    std::string bytes = painter.paint(cells.data(), 1, 1, false, {{1, 80, 3, 21, 1}});
    term.feed(bytes);
    EXPECT_EQ(bytes.rfind("\x1b[48;5;19m\x1b[3;21r\x1b[1S\x1b[r", 0), 0u) << bytes;
    EXPECT_LT(bytes.size(), 60u) << bytes;
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after the scroll", 0, 0);
}

TEST_F(ScreenPainterTest, WithMarginsOnlyTheToldRectangleScrolls) {
    codes = marginCodes();
    painter.configure(codes, Palette::Xterm256, true);
    painter.useMargins(true);
    painter.place(kRows, kCols, kOriginX, kOriginY);
    drawWindow(cells, 0);
    paint();
    for (int shift : {1, 1, -1, 3, -2}) {
        static int first = 0;
        first += shift;
        drawWindow(cells, first);
        const int before = term.scrolls;
        std::string bytes = painter.paint(cells.data(), 1, 1, false, {{8, 71, 3, 21, shift}});
        term.feed(bytes);
        EXPECT_EQ(term.scrolls, before + 1) << "shift " << shift;
        // The mode is switched on once; each scroll gives the whole width back after it.
        const std::string mode = shift == 1 && first == 1 ? "\x1b[?69h" : "";
        EXPECT_NE(bytes.find(mode + "\x1b[4;22r\x1b[13;76s"), std::string::npos) << bytes;
        EXPECT_EQ(bytes.find("\x1b[?69h") != std::string::npos, !mode.empty()) << bytes;
        EXPECT_NE(bytes.find("\x1b[s\x1b[r"), std::string::npos) << bytes;
        EXPECT_TRUE(term.lrmm);
        // Only the new text rows and the scroll bar: the frame and shadow stay.
        EXPECT_LT(bytes.size(), 100u + 60u * static_cast<size_t>(std::abs(shift))) << bytes;
        expectScreen(term, cells, Palette::Xterm256, true, codes,
                     "margins, shift " + std::to_string(shift));
        if (HasFailure()) return;
    }
    // Whoever writes next finds the mode off.
    term.feed(painter.release(true));
    EXPECT_FALSE(term.lrmm);
}

// Moves told right, told wrong, or not told at all, with and without margins, in every
// palette, and by line feeds where the terminal has no SU and SD: the terminal always shows
// exactly the screen, and margin codes go only to a terminal that keeps margins.
TEST_F(ScreenPainterTest, RandomToldMovesAlwaysShowExactlyTheScreen) {
    std::mt19937 rng(777);
    for (bool margins : {false, true}) {
        for (Palette palette : {Palette::Xterm256, Palette::Ansi8, Palette::Mono}) {
            codes = marginCodes();
            codes.backColorErase = palette != Palette::Ansi8;
            if (palette == Palette::Ansi8) {
                codes.scrollUp = nullptr;
                codes.scrollDown = nullptr;
            }
            painter.configure(codes, palette, true);
            painter.useMargins(margins);
            painter.place(kRows, kCols, kOriginX, kOriginY);
            term = FakeTerminal();
            for (int round = 0; round < 80; ++round) {
                std::vector<ScreenMove> moves;
                if (rng() % 2) {
                    int left = 1 + static_cast<int>(rng() % 40);
                    int right = left + 5 + static_cast<int>(rng() % 35);
                    int top = 1 + static_cast<int>(rng() % 12);
                    int bottom = std::min(25, top + 3 + static_cast<int>(rng() % 12));
                    int by = 1 + static_cast<int>(rng() % 3);
                    int shift = rng() % 2 ? by : -by;
                    std::vector<CellWord> before = cells;
                    for (int r = top; r <= bottom; ++r) {
                        int from = r + shift;
                        for (int c = left; c <= right; ++c)
                            cells[(r - 1) * 80 + c - 1] =
                                from >= top && from <= bottom
                                    ? before[(from - 1) * 80 + c - 1]
                                    : makeCell(rng() % 3 ? ' ' : 'z', 0x1E);
                    }
                    // Now and then a move is told that did not happen as told.
                    if (rng() % 5 == 0) shift = -shift;
                    moves.push_back({left, right, top, bottom, shift});
                }
                for (int k = static_cast<int>(rng() % 30); k > 0; --k) {
                    int at = static_cast<int>(rng() % kCells);
                    int run = 1 + static_cast<int>(rng() % 10);
                    auto ch = static_cast<uint8_t>(rng());
                    auto attr = static_cast<uint8_t>(rng() % 3 ? 0x1E : rng());
                    for (int i = at; i < at + run && i < kCells; ++i) cells[i] = makeCell(ch, attr);
                }
                std::string bytes = painter.paint(cells.data(), 1, 1, false, moves);
                if (!margins) {
                    EXPECT_EQ(bytes.find("?69h"), std::string::npos);
                }
                term.feed(bytes);
                expectScreen(term, cells, palette, true, codes,
                             std::string(margins ? "margins" : "whole rows") + " round " +
                                 std::to_string(round));
                if (HasFailure()) return;
            }
        }
    }
}

// A run of one character of several bytes (a frame's line) is sent once and repeated, only
// where the terminal is known to repeat such characters.
TEST_F(ScreenPainterTest, RunsOfWideCharactersAreRepeatedOnlyWhereKnownToWork) {
    codes.repeatPrevious = [](int n) { return "\x1b[" + std::to_string(n) + "b"; };
    for (bool known : {false, true}) {
        painter.configure(codes, Palette::Xterm256, true);
        painter.useWideRepeat(known);
        painter.place(kRows, kCols, kOriginX, kOriginY);
        term = FakeTerminal();
        write(7, 2, "\xD5" + std::string(30, '\xCD') + " Topic " + std::string(27, '\xCD') + "\xB8",
              0x13);
        write(7, 22, "\xD4" + std::string(64, '\xCD') + "\xBE", 0x13);
        std::string bytes = paint();
        const bool repeated = bytes.find("\xE2\x95\x90\x1b[29b") != std::string::npos;
        EXPECT_EQ(repeated, known) << "known " << known;
        expectScreen(term, cells, Palette::Xterm256, true, codes,
                     known ? "repeated" : "written out");
        // Shorter than a short run written out: two stay as they are.
        write(10, 5, "\xCD\xCD", 0x13);
        bytes = paint();
        EXPECT_EQ(bytes.find('b'), std::string::npos) << bytes;
        expectScreen(term, cells, Palette::Xterm256, true, codes, "two");
    }
}

}  // namespace
}  // namespace painter_test
}  // namespace vellor
