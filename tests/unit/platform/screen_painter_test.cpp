#include "platform/screen_painter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vellor {
namespace {

constexpr int kCols = 90;
constexpr int kRows = 27;
constexpr int kOriginX = 5;
constexpr int kOriginY = 1;
constexpr int kCells = ScreenPainter::kWidth * ScreenPainter::kHeight;

// Codes of an ECMA-48 terminal with 256 colours and the VT100 line-drawing set.
TerminalCodes ecmaCodes() {
    TerminalCodes c;
    c.moveTo = [](int r, int col) {
        return "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(col + 1) + "H";
    };
    c.moveToColumn = [](int col) { return "\x1b[" + std::to_string(col + 1) + "G"; };
    c.moveToRow = [](int row) { return "\x1b[" + std::to_string(row + 1) + "d"; };
    c.eraseChars = [](int n) { return "\x1b[" + std::to_string(n) + "X"; };
    c.moveRight = [](int n) { return "\x1b[" + std::to_string(n) + "C"; };
    c.foreground = [](int n) { return "\x1b[38;5;" + std::to_string(n) + "m"; };
    c.background = [](int n) { return "\x1b[48;5;" + std::to_string(n) + "m"; };
    c.reset = "\x1b(B\x1b[m";
    c.bold = "\x1b[1m";
    c.blink = "\x1b[5m";
    c.reverse = "\x1b[7m";
    c.underline = "\x1b[4m";
    c.lineDrawingOn = "\x1b(0";
    c.lineDrawingOff = "\x1b(B";
    c.cursorShow = "\x1b[?25h";
    c.cursorHide = "\x1b[?25l";
    c.lineDrawing = parseLineDrawingPairs("aaffggjjkkllmmnnooqqssttuuvvwwxx");
    c.scrollRegion = [](int top, int bottom) {
        return "\x1b[" + std::to_string(top + 1) + ";" + std::to_string(bottom + 1) + "r";
    };
    c.scrollForward = "\n";
    c.scrollBackward = "\x1bM";
    c.repeat = [](char ch, int n) { return ch + ("\x1b[" + std::to_string(n - 1) + "b"); };
    return c;
}

// A small terminal that understands those codes, to check what a painted screen shows.
struct Shown {
    std::string text;
    CellStyle style;
    bool lineDrawing = false;
    bool operator==(const Shown&) const = default;
};

class FakeTerminal {
  public:
    explicit FakeTerminal(int rows = kRows, int cols = kCols)
        : rows_(rows), cols_(cols), bottom_(rows - 1), cells_(rows * cols) {}
    int rows() const { return rows_; }
    int cols() const { return cols_; }

    void feed(const std::string& bytes) {
        size_t i = 0;
        while (i < bytes.size()) {
            unsigned char b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1b) {
                i = escape(bytes, i);
                continue;
            }
            if (b == '\r') {
                col = 0;
                pendingWrap = false;
                ++i;
                continue;
            }
            if (b == '\n') {
                if (row == bottom_) {
                    scroll(top_, bottom_, 1);
                } else {
                    ++row;
                }
                ++i;
                continue;
            }
            size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            put(bytes.substr(i, len));
            i += len;
        }
    }
    const Shown& at(int row, int col) const { return cells_[row * cols_ + col]; }
    bool cursorVisible = true;
    bool lrmm = false;  // left and right margins kept
    int scrolls = 0;
    int row = 0;
    int col = 0;
    bool pendingWrap = false;

  private:
    // Rows top..bottom move up by n (down for negative n); the rows left come in blank.
    void scroll(int top, int bottom, int n) {
        std::vector<Shown> moved(cells_);
        const int left = lrmm ? left_ : 0;
        const int right = lrmm ? std::min(right_, cols_ - 1) : cols_ - 1;
        for (int r = top; r <= bottom; ++r) {
            int from = r + n;
            for (int c = left; c <= right; ++c)
                moved[r * cols_ + c] =
                    from >= top && from <= bottom ? cells_[from * cols_ + c] : Shown{" ", style_};
        }
        cells_ = moved;
    }
    void put(const std::string& text) {
        last_ = text;
        ASSERT_FALSE(pendingWrap) << "a cell written past the right edge";
        ASSERT_TRUE(row < rows_ && col < cols_);
        cells_[row * cols_ + col] = Shown{text, style_, lineDrawing_};
        if (col == cols_ - 1) {
            pendingWrap = true;
        } else {
            ++col;
        }
    }
    size_t escape(const std::string& s, size_t i) {
        EXPECT_LT(i + 1, s.size());
        if (s[i + 1] == 'M') {
            if (row == top_) {
                scroll(top_, bottom_, -1);
            } else {
                --row;
            }
            return i + 2;
        }
        if (s[i + 1] == '(') {
            lineDrawing_ = s[i + 2] == '0';
            return i + 3;
        }
        EXPECT_EQ(s[i + 1], '[');
        size_t j = i + 2;
        bool priv = j < s.size() && s[j] == '?';
        if (priv) ++j;
        std::vector<int> params;
        std::string num;
        bool any = false;
        for (; j < s.size(); ++j) {
            char c = s[j];
            if (c >= '0' && c <= '9') {
                num.push_back(c);
                any = true;
            } else if (c == ';') {
                params.push_back(num.empty() ? 0 : std::stoi(num));
                num.clear();
            } else {
                break;
            }
        }
        if (any || !params.empty()) params.push_back(num.empty() ? 0 : std::stoi(num));
        char final = s[j];
        auto p = [&](size_t k, int def) { return k < params.size() ? params[k] : def; };
        if (priv && p(0, 0) == 69) {
            lrmm = final == 'h';
            if (!lrmm) {
                left_ = 0;
                right_ = cols_ - 1;
            }
        } else if (priv) {
            cursorVisible = final == 'h';
        } else if (final == 's') {
            EXPECT_TRUE(lrmm) << "margins set while the terminal does not keep them";
            left_ = p(0, 1) - 1;
            right_ = p(1, cols_) - 1;
            row = col = 0;
            pendingWrap = false;
        } else if (final == 'S' || final == 'T') {
            scroll(top_, bottom_, final == 'S' ? p(0, 1) : -p(0, 1));
            ++scrolls;
        } else if (final == 'H') {
            row = p(0, 1) - 1;
            col = p(1, 1) - 1;
            pendingWrap = false;
        } else if (final == 'G') {
            col = p(0, 1) - 1;
            pendingWrap = false;
        } else if (final == 'd') {
            row = p(0, 1) - 1;
            pendingWrap = false;
        } else if (final == 'X') {
            for (int k = 0; k < p(0, 1) && col + k < cols_; ++k)
                cells_[row * cols_ + col + k] = Shown{" ", CellStyle{-1, style_.bg}};
        } else if (final == 'K') {
            EXPECT_TRUE(params.empty()) << "only the erase to the end of the row";
            for (int k = col; k < cols_; ++k)
                cells_[row * cols_ + k] = Shown{" ", CellStyle{-1, style_.bg}};
        } else if (final == 'C') {
            col += p(0, 1);
            pendingWrap = false;
        } else if (final == 'r') {
            top_ = p(0, 1) - 1;
            bottom_ = p(1, rows_) - 1;
            row = col = 0;  // where a terminal may leave it
            pendingWrap = false;
        } else if (final == 'b') {
            std::string again = last_;
            for (int k = 0; k < p(0, 1); ++k) put(again);
        } else if (final == 'm') {
            sgr(params);
        } else {
            ADD_FAILURE() << "unexpected code " << final;
        }
        return j + 1;
    }
    void sgr(std::vector<int> params) {
        if (params.empty()) params.push_back(0);
        for (size_t k = 0; k < params.size(); ++k) {
            switch (params[k]) {
                case 0:
                    style_ = CellStyle{};
                    break;
                case 1:
                    style_.bold = true;
                    break;
                case 4:
                    style_.underline = true;
                    break;
                case 5:
                    style_.blink = true;
                    break;
                case 7:
                    style_.reverse = true;
                    break;
                case 38:
                case 48: {
                    int& target = params[k] == 38 ? style_.fg : style_.bg;
                    if (params[k + 1] == 5) {
                        target = params[k + 2];
                        k += 2;
                    } else {
                        target = (params[k + 2] << 16) | (params[k + 3] << 8) | params[k + 4];
                        k += 4;
                    }
                    break;
                }
                default:
                    ADD_FAILURE() << "unexpected attribute " << params[k];
            }
        }
    }
    int rows_;
    int cols_;
    int left_ = 0;
    int right_ = 10000;
    int top_ = 0;
    int bottom_;
    std::vector<Shown> cells_;
    std::string last_;
    CellStyle style_;
    bool lineDrawing_ = false;
};

// What a cell should show, from the same pure choices the console makes.
Shown expected(CellWord cell, Palette palette, bool utf8, const TerminalCodes& codes) {
    CellLook look = cellLookFor(cellAttr(cell), palette);
    Shown s;
    s.style = look.style;
    if (look.blank) {
        s.text = " ";
        return s;
    }
    CellGlyph g = glyphFor(cellChar(cell), utf8);
    char drawn = g.lineDrawing ? codes.lineDrawing[static_cast<unsigned char>(g.lineDrawing)] : 0;
    if (drawn) {
        s.text = std::string(1, drawn);
        s.lineDrawing = true;
    } else {
        s.text = g.text;
    }
    return s;
}

// A blank shows its background only, unless it is reversed or underlined.
bool looksSame(const Shown& a, const Shown& b) {
    auto plainBlank = [](const Shown& s) {
        return s.text == " " && !s.lineDrawing && !s.style.reverse && !s.style.underline;
    };
    if (plainBlank(a) && plainBlank(b)) return a.style.bg == b.style.bg;
    return a == b;
}

void expectScreen(const FakeTerminal& t, const std::vector<CellWord>& cells, Palette palette,
                  bool utf8, const TerminalCodes& codes, const std::string& when,
                  int originX = kOriginX, int originY = kOriginY) {
    // Beside the screen the terminal stays blank in its normal colours.
    for (int r = 0; r < t.rows(); ++r) {
        for (int c = 0; c < t.cols(); ++c) {
            bool inside = r >= originY && r < originY + ScreenPainter::kHeight && c >= originX &&
                          c < originX + ScreenPainter::kWidth;
            const Shown& got = t.at(r, c);
            if (!inside && (got.style != CellStyle{} || got.lineDrawing ||
                            (got.text != "" && got.text != " "))) {
                ADD_FAILURE() << when << ": terminal cell " << c << "," << r
                              << " beside the screen shows '" << got.text << "' fg " << got.style.fg
                              << " bg " << got.style.bg;
                return;
            }
        }
    }
    for (int i = 0; i < kCells; ++i) {
        int r = i / ScreenPainter::kWidth;
        int c = i % ScreenPainter::kWidth;
        Shown want = expected(cells[i], palette, utf8, codes);
        const Shown& got = t.at(originY + r, originX + c);
        if (!looksSame(got, want)) {
            ADD_FAILURE() << when << ": cell " << c + 1 << "," << r + 1 << " shows '" << got.text
                          << "' fg " << got.style.fg << " bg " << got.style.bg << ", expected '"
                          << want.text << "' fg " << want.style.fg << " bg " << want.style.bg;
            return;
        }
    }
}

class ScreenPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        codes = ecmaCodes();
        painter.configure(codes, Palette::Xterm256, true);
        painter.place(kRows, kCols, kOriginX, kOriginY);
        cells.assign(kCells, makeCell(' ', 0x07));
    }
    std::string paint(int col = 1, int row = 1, bool visible = false) {
        std::string bytes = painter.paint(cells.data(), col, row, visible);
        term.feed(bytes);
        return bytes;
    }
    void write(int col, int row, const std::string& text, uint8_t attr) {
        for (size_t i = 0; i < text.size(); ++i)
            cells[(row - 1) * ScreenPainter::kWidth + col - 1 + static_cast<int>(i)] =
                makeCell(static_cast<uint8_t>(text[i]), attr);
    }
    TerminalCodes codes;
    ScreenPainter painter;
    FakeTerminal term;
    std::vector<CellWord> cells;
};

TEST_F(ScreenPainterTest, FirstPaintDrawsEveryCellThenNothingIsResent) {
    write(3, 2, "Hello", 0x1E);
    paint();
    expectScreen(term, cells, Palette::Xterm256, true, codes, "first paint");
    EXPECT_EQ(paint(), "") << "an unchanged screen";
}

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
    EXPECT_EQ(bytes, "\x1b[6;15Hab\x1b[38;5;227mcd\x1b[38;5;248mef");
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after the change");
}

TEST_F(ScreenPainterTest, AttributesStayInForceAfterAnUpdate) {
    paint();
    write(10, 5, "x", 0x1E);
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
    EXPECT_EQ(bytes, "\x1b[6;15Ha b\x1b[45Gc");
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after the gaps");
}

TEST_F(ScreenPainterTest, RowsAfterTheFirstMoveAbsolutely) {
    paint();
    write(80, 1, "r", 0x07);  // the screen's last column, not the terminal's
    write(1, 2, "s", 0x07);
    std::string bytes = paint();
    EXPECT_EQ(bytes, "\x1b[2;85Hr\x1b[3;6Hs");
}

TEST_F(ScreenPainterTest, RowsJustBelowAreReachedWithLineFeedsWhereTheTerminalHasThem) {
    codes.carriageReturn = "\r";
    codes.lineFeed = "\n";
    struct Case {
        int originX;
        int nextCol;  // 1-based, on the row below "a" (written at column 5)
        std::string bytes;
    };
    const Case cases[] = {
        {0, 1, "\x1b[3;5Ha\n\rb"},               // the terminal's first column
        {0, 6, "\x1b[3;5Ha\nb"},                 // the column the cursor is in
        {kOriginX, 1, "\x1b[3;10Ha\n\x1b[6Gb"},  // a column address beats return and a move
        {0, 40, "\x1b[3;5Ha\n\x1b[40Gb"},
    };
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
    EXPECT_EQ(bytes, "\x1b[6;15H\x1b[38;5;227;48;5;19m=\x1b[12b");
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after the run");
}

TEST_F(ScreenPainterTest, NormalBlanksEndingARowAreErased) {
    painter.configure(codes, Palette::Mono, true);
    painter.place(kRows, kCols, kOriginX, kOriginY);
    write(1, 3, std::string(30, 'x'), 0x07);
    write(1, 4, std::string(30, 'y'), 0x07);
    paint();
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
    const Case cases[] = {
        {false, kCols, "\x1b[38;5;227;48;5;19m \x1b[29b"},
        {true, kCols, "\x1b[38;5;227;48;5;19m\x1b[30X"},
        {true, ScreenPainter::kWidth, "\x1b[38;5;227;48;5;19m\x1b[K"},  // to the terminal's edge
    };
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
    EXPECT_EQ(bytes.rfind("\x1b[m\x1b[4;22r\x1b[22;1H\n\x1b[1;27r", 0), 0u) << bytes.substr(0, 40);
    EXPECT_LT(bytes.size(), 120u);
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after scrolling up");
    // And back down.
    for (int r = 3; r <= 21; ++r) write(8, r, std::string(64, static_cast<char>('A' + r)), 0x1E);
    bytes = paint();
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
    EXPECT_EQ(bytes.rfind("\x1b[3;21r\x1b[21;1H\n\x1b[1;25r", 0), 0u) << bytes.substr(0, 40);
    for (int i = 0; i < kCells; ++i) {
        Shown want = expected(cells[i], Palette::Xterm256, true, codes);
        ASSERT_EQ(term.at(i / 80, i % 80), want) << "cell " << i;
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
    EXPECT_EQ(bytes.find('r'), std::string::npos) << bytes;
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after emptying");
}

TEST_F(ScreenPainterTest, CursorShownWhereAskedAndHiddenOnce) {
    std::string bytes = paint(4, 3, true);
    EXPECT_EQ(term.row, kOriginY + 2);
    EXPECT_EQ(term.col, kOriginX + 3);
    EXPECT_TRUE(term.cursorVisible);
    EXPECT_NE(bytes.find("\x1b[?25h"), std::string::npos);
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
    EXPECT_NE(bytes.find("\x1b(0lqqk\x1b(Bab^#"), std::string::npos);
    expectScreen(term, cells, Palette::Xterm256, false, codes, "line drawing");
}

TEST_F(ScreenPainterTest, DirectColoursAsTheTerminalCodesGiveThem) {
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
    std::string bytes = paint();
    EXPECT_EQ(bytes.rfind("\x1b[2;6H\x1b(B\x1b[0;38;2;255;255;85;48;2;0;0;170mx", 0), 0u)
        << bytes.substr(0, 60);
    expectScreen(term, cells, Palette::Direct, true, codes, "direct");
}

TEST_F(ScreenPainterTest, TheLastCellIsLeftAloneWhereWritingItWouldScroll) {
    codes.lastCellScrolls = true;
    painter.configure(codes, Palette::Xterm256, true);
    painter.place(ScreenPainter::kHeight, ScreenPainter::kWidth, 0, 0);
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
    std::string bytes = paint();
    EXPECT_EQ(bytes, "\x1b[2d\x1b[7ma\x1b[m\x1b[4;6H\x1b[7mb");
}

TEST_F(ScreenPainterTest, ReleaseLeavesNormalAttributesAndTheCursorAsAsked) {
    write(1, 1, "\xC9", 0x1E);
    painter.configure(codes, Palette::Xterm256, false);
    painter.place(kRows, kCols, kOriginX, kOriginY);
    paint();
    std::string bytes = painter.release(true);
    term.feed(bytes);
    EXPECT_EQ(bytes, "\x1b[m\x1b[?25h") << "the line-drawing set is known to be off";
    term.feed("x");
    EXPECT_EQ(term.at(term.row, term.col - 1).style, CellStyle{});
    EXPECT_FALSE(term.at(term.row, term.col - 1).lineDrawing);
    // Afterwards nothing is assumed: the next change starts with a move and a reset.
    write(2, 1, "y", 0x1E);
    EXPECT_EQ(painter.paint(cells.data(), 1, 1, false),
              "\x1b[2;7H\x1b(B\x1b[0;38;5;227;48;5;19my\x1b[?25l");
}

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
    c.backColorErase = true;
    return c;
}

// A framed text window, rows 3..21, text in columns 8..71, a scroll bar in 72 and a shadow.
void drawWindow(std::vector<CellWord>& cells, int firstLine) {
    for (int r = 3; r <= 21; ++r) {
        auto at = [&](int col) -> CellWord& { return cells[(r - 1) * 80 + col - 1]; };
        at(7) = makeCell(0xB3, 0x13);
        // Lines that differ all along, as text does.
        const int line = firstLine + r - 3;
        std::string text;
        for (int w = 0; w < 9; ++w)
            text += std::string(1 + (line * 7 + w * 3) % 5, 'a' + (line + w) % 26) + " ";
        for (int c = 8; c <= 71; ++c) {
            const size_t i = static_cast<size_t>(c - 8);
            at(c) = makeCell(i < text.size() ? static_cast<uint8_t>(text[i]) : ' ', 0x1E);
        }
        at(72) = makeCell(r == 3 + firstLine % 19 ? 0xDB : 0xB1, 0x13);
        at(73) = makeCell(0xB1, 0x08);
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
    // The new row arrives blank in the text's colour: set before the scroll.
    EXPECT_EQ(bytes.rfind("\x1b[38;5;227;48;5;19m\x1b[3;21r\x1b[1S\x1b[r", 0), 0u)
        << bytes.substr(0, 40);
    EXPECT_EQ(bytes.find("?69h"), std::string::npos) << "no margins unless the terminal has them";
    // The codes, one new row of text, and the frame, bar and shadow beside it.
    EXPECT_LT(bytes.size(), 240u);
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after a told scroll", 0, 0);
    // Nothing told, nothing searched for: the rows are drawn.
    drawWindow(cells, 2);
    std::string drawn = painter.paint(cells.data(), 1, 1, false, {});
    term.feed(drawn);
    EXPECT_EQ(drawn.find("\x1b[r"), std::string::npos);
    expectScreen(term, cells, Palette::Xterm256, true, codes, "after drawing", 0, 0);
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
        EXPECT_NE(bytes.find("\x1b[?69h\x1b[4;22r\x1b[13;76s"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("\x1b[?69l\x1b[r"), std::string::npos) << bytes;
        EXPECT_FALSE(term.lrmm) << "the margins end with the scroll";
        // Only the new text rows and the scroll bar: the frame and shadow stay.
        EXPECT_LT(bytes.size(), 100u + 60u * static_cast<size_t>(std::abs(shift))) << bytes;
        expectScreen(term, cells, Palette::Xterm256, true, codes,
                     "margins, shift " + std::to_string(shift));
        if (HasFailure()) return;
    }
}

// Moves told right, told wrong, or not told at all, with and without margins, in every
// palette: the terminal always shows exactly the screen, and margin codes go only to a
// terminal that keeps margins.
TEST_F(ScreenPainterTest, RandomToldMovesAlwaysShowExactlyTheScreen) {
    std::mt19937 rng(777);
    for (bool margins : {false, true}) {
        for (Palette palette : {Palette::Xterm256, Palette::Ansi8, Palette::Mono}) {
            codes = marginCodes();
            codes.backColorErase = palette != Palette::Ansi8;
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

TEST_F(ScreenPainterTest, RandomChangesAlwaysShowExactlyTheScreen) {
    std::mt19937 rng(1234);
    int scrolls = 0;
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
                    auto attr = static_cast<uint8_t>(rng() % 4 ? (rng() % 3 ? 0x1E : 0x13) : rng());
                    for (int i = at; i < at + run && i < kCells; ++i) cells[i] = makeCell(ch, attr);
                }
                std::string bytes = paint(1 + static_cast<int>(rng() % 80),
                                          1 + static_cast<int>(rng() % 25), rng() % 2);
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

}  // namespace
}  // namespace vellor
