// The fewest-bytes limit on small screens whose answer is known by hand.
#include "screen_limit.h"

#include <gtest/gtest.h>

#include <string>

namespace vellor::bench {
namespace {

CellColor indexed(uint32_t n) {
    return {CellColor::Indexed, n};
}

void put(ScreenCells& s, int row, int col, const std::u32string& text, CellStyle style = {}) {
    for (size_t i = 0; i < text.size(); ++i)
        s.at(row, col + static_cast<int>(i)) = Cell{text[i], style};
}

std::u32string numbered(int n) {
    std::u32string t = U"line ";
    for (char c : std::to_string(n * 37 % 1000)) t += static_cast<char32_t>(c);
    return t;
}

// Numbered lines in columns 3 to 10 and their numbers again at 76: in b, rows 3 to 21 of the
// first column of numbers have moved up a line and the last of them is blank.
void textColumnsScrolled(ScreenCells& a, ScreenCells& b) {
    for (int r = 0; r < 25; ++r) {
        put(a, r, 2, numbered(r));
        put(b, r, 2, r >= 2 && r < 20 ? numbered(r + 1) : r == 20 ? U"        " : numbered(r));
        put(a, r, 75, numbered(r).substr(5));
        put(b, r, 75, numbered(r).substr(5));
    }
}

ScreenCells lines() {
    ScreenCells s(25, 80);
    for (int r = 0; r < 25; ++r) put(s, r, 0, numbered(r));
    return s;
}

TEST(ScreenLimit, StyleCodes) {
    CellStyle plain, bold, fg200, boldRed, red, rgb, brightBg, busy, green;
    bold.bold = true;
    fg200.fg = indexed(200);
    boldRed.bold = true;
    boldRed.fg = indexed(1);
    red.fg = indexed(1);
    rgb.fg = {CellColor::Rgb, 0xFF000A};
    brightBg.bg = indexed(9);
    busy.bold = true;
    busy.fg = indexed(1);
    busy.bg = indexed(4);
    green.fg = indexed(2);
    struct Case {
        CellStyle from, to;
        int bytes;
        const char* what;
    } cases[] = {
        {plain, plain, 0, "nothing to change"}, {plain, bold, 4, "ESC[1m"},
        {plain, fg200, 11, "ESC[38;5;200m"},    {boldRed, plain, 3, "ESC[m"},
        {boldRed, red, 5, "ESC[22m"},           {plain, rgb, 16, "ESC[38;2;255;0;10m"},
        {plain, brightBg, 6, "ESC[101m"},       {busy, green, 7, "ESC[0;32m beats ESC[22;32;49m"},
    };
    for (const Case& c : cases) EXPECT_EQ(styleBytes(c.from, c.to), c.bytes) << c.what;
}

TEST(ScreenLimit, CursorMoves) {
    struct Case {
        int r0, c0, r1, c1, bytes;
        const char* what;
    } cases[] = {
        {0, 0, 0, 0, 0, "no move"},      {3, 5, 3, 0, 1, "CR"},
        {3, 5, 4, 5, 1, "LF"},           {3, 5, 2, 5, 2, "reverse index"},
        {0, 0, 10, 40, 8, "ESC[11;41H"}, {5, 80, 6, 0, 2, "CR LF after the last column"},
        {5, 10, 5, 7, 3, "three BS"},    {5, 10, 5, 70, 5, "ESC[60C"},
        {7, 3, 0, 0, 3, "ESC[H"},
    };
    for (const Case& c : cases) EXPECT_EQ(moveBytes(c.r0, c.c0, c.r1, c.c1, 80), c.bytes) << c.what;
}

TEST(ScreenLimit, Screens) {
    CellStyle red;
    red.fg = indexed(1);
    CellStyle spaceFg;
    spaceFg.fg = indexed(3);
    struct Case {
        const char* what;
        ScreenCells before, after;
        bool margins;
        long bytes;
    };
    std::vector<Case> cases;
    {
        ScreenCells s = lines();
        cases.push_back({"the same screen", s, s, false, 0});
    }
    {
        ScreenCells a(25, 80), b(25, 80);
        put(b, 0, 0, U"A");
        b.cursorCol = 1;
        cases.push_back({"one character at the cursor", a, b, false, 1});
    }
    {
        ScreenCells a(25, 80), b(25, 80);
        put(b, 5, 10, U"A");
        b.cursorRow = 5;
        b.cursorCol = 11;
        cases.push_back({"ESC[6;11H A", a, b, false, 8});
    }
    {
        ScreenCells a(25, 80), b(25, 80);
        put(b, 0, 0, std::u32string(80, U'═'));
        b.cursorCol = 79;
        cases.push_back({"a frame line: one character and ESC[79b", a, b, false, 8});
    }
    {
        ScreenCells a(25, 80), b(25, 80);
        put(b, 0, 0, U"x", red);
        b.cursorCol = 1;
        b.pen = red;
        cases.push_back({"ESC[31m x", a, b, false, 6});
    }
    {
        ScreenCells a(25, 80), b(25, 80);
        put(a, 0, 0, std::u32string(80, U'a'));
        cases.push_back({"a row erased with ESC[K", a, b, false, 3});
    }
    {
        ScreenCells a(25, 80), b(25, 80);
        put(a, 0, 20, std::u32string(40, U'a'));
        put(a, 0, 70, U"zz");
        put(b, 0, 70, U"zz");
        // Erasing from the cursor over the blanks already there is shorter than moving first.
        cases.push_back({"ESC[60X", a, b, false, 5});
    }
    {
        ScreenCells a(25, 80), b(25, 80);
        put(a, 3, 3, U"  ", spaceFg);
        cases.push_back({"a blank's foreground does not show", a, b, false, 0});
    }
    {
        ScreenCells a(25, 80), b(25, 80);
        b.cursorVisible = false;
        cases.push_back({"ESC[?25l", a, b, false, 6});
    }
    {
        ScreenCells a = lines(), b(25, 80);
        for (int r = 0; r < 24; ++r) put(b, r, 0, numbered(r + 1));
        cases.push_back({"the whole screen up a line: ESC[S", a, b, false, 3});
    }
    {
        ScreenCells a = lines(), b = lines();
        for (int r = 2; r <= 20; ++r) put(b, r, 0, r < 20 ? numbered(r + 1) : U"        ");
        cases.push_back({"ESC[3;21r ESC[S ESC[r", a, b, false, 7 + 3 + 3});
    }
    {
        // Rows 3 to 21 move up in the text's columns (3 to 10); the numbers beside them stay.
        ScreenCells a(25, 80), b(25, 80);
        textColumnsScrolled(a, b);
        cases.push_back({"ESC[3;21r ESC[3;10s ESC[S ESC[s ESC[r", a, b, true, 7 + 7 + 3 + 3 + 3});
    }
    for (const Case& c : cases) {
        const Limit l = fewestBytes(c.before, c.after, c.margins);
        EXPECT_EQ(l.bytes, c.bytes) << c.what << " (" << l.how << ")";
    }
}

TEST(ScreenLimit, MarginsOnlyHelpWhereTheTerminalHasThem) {
    ScreenCells a(25, 80), b(25, 80);
    textColumnsScrolled(a, b);
    const Limit with = fewestBytes(a, b, true);
    const Limit without = fewestBytes(a, b, false);
    EXPECT_LT(with.bytes, without.bytes);
    EXPECT_EQ(without.how.find("cols"), std::string::npos) << without.how;
    // Never more than drawing the changed cells plainly would cost.
    EXPECT_LT(without.bytes, 19 * 10);
}

TEST(ScreenLimit, CharactersOfSeveralBytesRepeatOnlyWhereTheTerminalIsKnownTo) {
    ScreenCells a(25, 80), b(25, 80);
    put(b, 0, 0, std::u32string(20, U'\u2550'));  // a frame line: three bytes each in UTF-8
    // From home along the row: the line (its first character and ESC [ 19 b, or each character
    // again), then a carriage return to put the cursor back home.
    EXPECT_EQ(fewestBytes(a, b, false, true).bytes, 3 + 5 + 1);
    EXPECT_EQ(fewestBytes(a, b, false, false).bytes, 20 * 3 + 1);
}

// A framed text window on a dark desktop, as the tutorial draws it: the text in blue, a frame
// and scroll bar beside it, a shadow and the desktop around. Its text scrolls up a line and the
// new line is blank. Most of the new row's cells are blue, but the row is cheaper to finish after
// arriving in the desktop's colour; the limit must find that (it once kept only the blue).
TEST(ScreenLimit, AScrolledRowMayArriveInAnyBackgroundOnOffer) {
    CellStyle desktop, frame, text, shadow;
    desktop.bg = indexed(16);
    frame.fg = indexed(37);
    frame.bg = indexed(19);
    text.fg = indexed(227);
    text.bg = indexed(19);
    shadow.fg = indexed(248);
    shadow.bg = indexed(16);
    auto window = [&](int first) {
        ScreenCells s(25, 80);
        for (Cell& c : s.cells) c.style = desktop;
        for (int r = 2; r <= 20; ++r) {
            put(s, r, 6, U"\u2502", frame);
            std::u32string line(64, U' ');
            const int n = first + r;
            if (n % 3 != 0)
                for (int i = 0; i < 40; ++i) line[static_cast<size_t>(i + 1)] = U'a' + (n + i) % 26;
            put(s, r, 7, line, text);
            put(s, r, 71, U"\u2502", frame);
            put(s, r, 72, U"\u2592\u2592", shadow);
        }
        s.pen = shadow;
        s.cursorRow = 20;
        s.cursorCol = 8;
        return s;
    };
    const ScreenCells before = window(0);
    ScreenCells after = window(1);
    // The line that scrolls in at the bottom is blank.
    put(after, 20, 7, std::u32string(64, U' '), text);
    after.pen = shadow;
    // By hand: the scroll (ESC[3;21r ESC[S ESC[r), the desktop's blank row as it comes, then
    // the frame, the blue blanks by repeat and the frame, and the shadow again.
    const long byHand = 14 + /* ESC[21;7H */ 8 + /* fg37 bg19 */ 17 + 3 + /* blank, ESC[63b */ 1 +
                        5 + 3 + /* fg248 bg16 */ 19 + 6 + /* cursor ESC[9G */ 4;
    const Limit l = fewestBytes(before, after, false, false);
    EXPECT_LE(l.bytes, byHand) << l.how;
}

}  // namespace
}  // namespace vellor::bench
