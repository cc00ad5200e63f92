// The painter tests' own terminal: the codes of an ECMA-48 terminal, a small terminal that
// understands them, and a fixture that paints into it and checks what it shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/screen_painter.h"

namespace vellor {
namespace painter_test {

// The fake terminal's size and the 0-based place of the painted screen in it; expectScreen checks
// that every cell outside that place stays blank.
constexpr int kCols = 90;
constexpr int kRows = 27;
constexpr int kOriginX = 5;
constexpr int kOriginY = 1;
// Number of cells in the painter's screen, and so the length the fixture's cell vector must have.
constexpr int kCells = ScreenPainter::kWidth * ScreenPainter::kHeight;

// Codes of an ECMA-48 terminal with 256 colours and the VT100 line-drawing set.
inline TerminalCodes ecmaCodes() {
    // Each function takes 0-based rows and columns and adds one, because ECMA-48 counts from 1:
    // moveTo(0, 4) gives ESC [1;5H.
    TerminalCodes c;
    c.moveTo = [](int r, int col) {
        return "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(col + 1) + "H";
    };
    c.moveToColumn = [](int col) { return "\x1b[" + std::to_string(col + 1) + "G"; };
    c.moveToRow = [](int row) { return "\x1b[" + std::to_string(row + 1) + "d"; };
    c.eraseChars = [](int n) { return "\x1b[" + std::to_string(n) + "X"; };
    c.moveRight = [](int n) { return "\x1b[" + std::to_string(n) + "C"; };
    // A single step left is a backspace, which FakeTerminal::feed handles apart from escape
    // sequences.
    c.moveLeft = [](int n) {
        return n == 1 ? std::string("\b") : "\x1b[" + std::to_string(n) + "D";
    };
    c.moveUp = [](int n) { return "\x1b[" + std::to_string(n) + "A"; };
    c.moveDown = [](int n) { return "\x1b[" + std::to_string(n) + "B"; };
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
    // The table that expected() indexes by a glyph's line-drawing byte to find the character sent
    // while the line-drawing set is on.
    c.lineDrawing = parseLineDrawingPairs("aaffggjjkkllmmnnooqqssttuuvvwwxx");
    c.scrollRegion = [](int top, int bottom) {
        return "\x1b[" + std::to_string(top + 1) + ";" + std::to_string(bottom + 1) + "r";
    };
    // A line feed scrolls only when the cursor stands on the bottom row of the scroll region.
    c.scrollForward = "\n";
    c.scrollBackward = "\x1bM";
    // The character is sent once and then repeated n-1 times, so repeat('x', 4) gives x followed
    // by ESC [3b, which FakeTerminal replays three times.
    c.repeat = [](char ch, int n) { return ch + ("\x1b[" + std::to_string(n - 1) + "b"); };
    return c;
}

// A small terminal that understands those codes, to check what a painted screen shows.
struct Shown {
    // One terminal cell: the UTF-8 text written there, the style then current, and whether the
    // line-drawing set was on; the defaulted equality compares all three.
    std::string text;
    CellStyle style;
    bool lineDrawing = false;
    bool operator==(const Shown&) const = default;
};

// Holds a grid of Shown cells, a 0-based cursor, a scroll region top_ to bottom_, left and right
// margins used only while lrmm is set, and the current style. feed parses the bytes a painter
// sends, and any code it does not know, or a write past the right edge, fails the test.
class FakeTerminal {
  public:
    // bottom_ starts at the last row, so the whole terminal scrolls until a region is set.
    explicit FakeTerminal(int rows = kRows, int cols = kCols)
        : rows_(rows), cols_(cols), bottom_(rows - 1), cells_(rows * cols) {}
    int rows() const { return rows_; }
    int cols() const { return cols_; }

    // Escape starts a sequence handled by escape(); carriage return, backspace and line feed move
    // the cursor; every other byte begins one glyph.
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
            if (b == '\b') {
                if (col > 0) --col;
                pendingWrap = false;
                ++i;
                continue;
            }
            if (b == '\n') {
                // A line feed keeps the column and the pending wrap, and only on the region's
                // bottom row does it scroll.
                if (row == bottom_) {
                    // Beside the left and right margins a line feed scrolls nothing.
                    if (insideMargins()) scroll(top_, bottom_, 1);
                } else {
                    ++row;
                }
                ++i;
                continue;
            }
            // The UTF-8 sequence length from its lead byte: below 0x80 one byte, below 0xE0 two,
            // below 0xF0 three, else four; the whole sequence fills one cell.
            size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            put(bytes.substr(i, len));
            i += len;
        }
    }
    // Cells are stored row by row, so row r, column c is at r * cols_ + c.
    const Shown& at(int row, int col) const { return cells_[row * cols_ + col]; }
    bool cursorVisible = true;
    bool lrmm = false;  // left and right margins kept
    // Counts only the explicit scrolls S and T, not those made by line feed or reverse index.
    int scrolls = 0;
    int row = 0;
    int col = 0;
    // Set by writing the last column while the cursor stays there; any cursor movement clears it,
    // and a write while it is set fails the test.
    bool pendingWrap = false;

  private:
    // Without kept margins every column counts as inside.
    bool insideMargins() const { return !lrmm || (col >= left_ && col <= right_); }
    // Rows top..bottom move up by n (down for negative n); the rows left come in blank.
    void scroll(int top, int bottom, int n) {
        // Reads come from the old cells while writes go to the copy; with top 3, bottom 5 and n 1,
        // row 3 takes row 4, row 4 takes row 5, and row 5 comes in blank.
        std::vector<Shown> moved(cells_);
        const int left = lrmm ? left_ : 0;
        // right_ starts at 10000, so it is held to the last column.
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
        // Remembered so that the repeat code b can write the same glyph again.
        last_ = text;
        ASSERT_FALSE(pendingWrap) << "a cell written past the right edge";
        ASSERT_TRUE(row < rows_ && col < cols_);
        cells_[row * cols_ + col] = Shown{text, style_, lineDrawing_};
        // The last column does not wrap; the cursor stays and the next write must first move it.
        if (col == cols_ - 1) {
            pendingWrap = true;
        } else {
            ++col;
        }
    }
    // Returns the index just past the sequence, after handling reverse index, character-set
    // selection or a CSI sequence.
    size_t escape(const std::string& s, size_t i) {
        EXPECT_LT(i + 1, s.size());
        if (s[i + 1] == 'M') {
            if (row == top_) {
                if (insideMargins()) scroll(top_, bottom_, -1);
            } else {
                --row;
            }
            return i + 2;
        }
        if (s[i + 1] == '(') {
            // Only the final 0 selects line drawing; any other set turns it off.
            lineDrawing_ = s[i + 2] == '0';
            return i + 3;
        }
        EXPECT_EQ(s[i + 1], '[');
        // A CSI sequence is an optional question mark, numbers split by semicolons with an empty
        // one read as 0, and a final byte ending the run.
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
        // The last number is kept only if a digit or semicolon was seen, so ESC [m gives no
        // parameters and ESC [;5H gives 0 and 5.
        if (any || !params.empty()) params.push_back(num.empty() ? 0 : std::stoi(num));
        char final = s[j];
        // A missing parameter takes its default, so ESC [H puts the cursor at row 0, column 0.
        auto p = [&](size_t k, int def) { return k < params.size() ? params[k] : def; };
        // Private mode 69 switches kept margins, and turning it off widens them to the full row;
        // any other private mode sets cursor visibility.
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
            // S moves the region's rows up and T moves them down, by the count or 1.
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
            // Erases from the cursor without moving it, clipped at the row's end; the blanks keep
            // the current background with foreground -1.
            for (int k = 0; k < p(0, 1) && col + k < cols_; ++k)
                cells_[row * cols_ + col + k] = Shown{" ", CellStyle{-1, style_.bg}};
        } else if (final == 'K') {
            EXPECT_TRUE(params.empty()) << "only the erase to the end of the row";
            for (int k = col; k < cols_; ++k)
                cells_[row * cols_ + k] = Shown{" ", CellStyle{-1, style_.bg}};
        } else if (final == 'D') {
            col = std::max(0, col - p(0, 1));
            pendingWrap = false;
        } else if (final == 'A') {
            row = std::max(0, row - p(0, 1));
            pendingWrap = false;
        } else if (final == 'B') {
            row = std::min(rows_ - 1, row + p(0, 1));
            pendingWrap = false;
        } else if (final == 'C') {
            // Unlike the other moves, moving right is not held to the last column.
            col += p(0, 1);
            pendingWrap = false;
        } else if (final == 'r') {
            top_ = p(0, 1) - 1;
            bottom_ = p(1, rows_) - 1;
            // The region is stored 0-based, and the cursor goes home.
            row = col = 0;  // where a terminal may leave it
            pendingWrap = false;
        } else if (final == 'b') {
            // Replays the last written glyph the given number of times, defaulting to 1.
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
        // An SGR with no parameters means a reset.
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
                    // 38 or 48 followed by 5 takes an index; otherwise three components follow and
                    // are packed, so 38;2;1;2;3 sets the foreground to 0x010203.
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
    // Large enough to mean no right margin until one is set.
    int right_ = 10000;
    int top_ = 0;
    int bottom_;
    std::vector<Shown> cells_;
    std::string last_;
    CellStyle style_;
    bool lineDrawing_ = false;
};

// What a cell should show, from the same pure choices the console makes.
inline Shown expected(CellWord cell, Palette palette, bool utf8, const TerminalCodes& codes) {
    // Builds the cell from the same cellLookFor and glyphFor the console uses; a blank look shows
    // a space with only its style, and a line-drawing glyph whose table entry is 0 falls back to
    // its text.
    CellLook look = cellLookFor(cellAttr(cell), palette);
    Shown s;
    s.style = look.style;
    if (look.blank) {
        s.text = " ";
        return s;
    }
    CellGlyph g = glyphFor(cellChar(cell), utf8);
    // The byte is read as unsigned so that values above 127 index the table rather than going
    // negative.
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
inline bool looksSame(const Shown& a, const Shown& b) {
    // A foreground or bold makes no visible difference on a plain space, so two such blanks match
    // when their backgrounds do.
    auto plainBlank = [](const Shown& s) {
        return s.text == " " && !s.lineDrawing && !s.style.reverse && !s.style.underline;
    };
    if (plainBlank(a) && plainBlank(b)) return a.style.bg == b.style.bg;
    return a == b;
}

inline void expectScreen(const FakeTerminal& t, const std::vector<CellWord>& cells, Palette palette,
                         bool utf8, const TerminalCodes& codes, const std::string& when,
                         int originX = kOriginX, int originY = kOriginY) {
    // Beside the screen the terminal stays blank in its normal colours.
    for (int r = 0; r < t.rows(); ++r) {
        for (int c = 0; c < t.cols(); ++c) {
            bool inside = r >= originY && r < originY + ScreenPainter::kHeight && c >= originX &&
                          c < originX + ScreenPainter::kWidth;
            const Shown& got = t.at(r, c);
            // A cell never written has empty text, which counts as blank as well.
            if (!inside && (got.style != CellStyle{} || got.lineDrawing ||
                            (got.text != "" && got.text != " "))) {
                ADD_FAILURE() << when << ": terminal cell " << c << "," << r
                              << " beside the screen shows '" << got.text << "' fg " << got.style.fg
                              << " bg " << got.style.bg;
                // Only the first wrong cell is reported, so one bad paint gives one failure.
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
            // Positions are reported 1-based as column, then row, as the screen's cells are
            // written.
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
        // Paints with the 256-colour palette and UTF-8 glyphs, placing the screen at the origin
        // inside the larger terminal.
        painter.configure(codes, Palette::Xterm256, true);
        painter.place(kRows, kCols, kOriginX, kOriginY);
        cells.assign(kCells, makeCell(' ', 0x07));
    }
    std::string paint(int col = 1, int row = 1, bool visible = false) {
        // The bytes go into term, so term shows what the painter left, and they are returned so a
        // test can inspect them.
        std::string bytes = painter.paint(cells.data(), col, row, visible);
        term.feed(bytes);
        return bytes;
    }
    void write(int col, int row, const std::string& text, uint8_t attr) {
        // Column and row are 1-based; text starting at column c on row r fills cells from (r - 1)
        // * kWidth + c - 1 onward.
        for (size_t i = 0; i < text.size(); ++i)
            cells[(row - 1) * ScreenPainter::kWidth + col - 1 + static_cast<int>(i)] =
                makeCell(static_cast<uint8_t>(text[i]), attr);
    }
    TerminalCodes codes;
    ScreenPainter painter;
    FakeTerminal term;
    std::vector<CellWord> cells;
};

}  // namespace painter_test
}  // namespace vellor
