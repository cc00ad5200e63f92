// Turns the 80x25 cell screen into the bytes that bring a terminal up to date: only the cells
// that changed, in row order, with the fewest attribute and cursor codes it can find (a colour
// code only for the colour that changes, no reset at the end of an update, short gaps written
// over when that is cheaper than moving). It keeps its own account of what the terminal shows,
// the cursor and the attributes in force; anything else that writes to the terminal must first
// take release() and afterwards call place() or forget().
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/crt.h"
#include "platform/terminal_style.h"

namespace vellor {

// The terminal's codes, from its description (or made up for tests). Rows and columns are
// 0-based terminal positions. Empty functions and strings are capabilities the terminal lacks.
struct TerminalCodes {
    std::function<std::string(int row, int col)> moveTo;
    // The terminal moves with ESC [ row ; column H (1-based, the defaults left out): the painter
    // then measures and writes that code itself, and makes moveTo so.
    bool standardMoveTo = false;
    std::function<std::string(int col)> moveToColumn;
    std::function<std::string(int row)> moveToRow;
    std::function<std::string(int count)> moveRight;
    // Relative moves that stop at the terminal's edges and never scroll; empty where missing.
    std::function<std::string(int count)> moveLeft;
    std::function<std::string(int count)> moveUp;
    std::function<std::string(int count)> moveDown;
    std::function<std::string(int color)> foreground;
    std::function<std::string(int color)> background;
    // Sets the rows (inclusive) that scrolling moves; the cursor is unknown afterwards.
    std::function<std::string(int top, int bottom)> scrollRegion;
    std::string scrollForward;   // at the region's bottom: its rows move up one
    std::string scrollBackward;  // at its top: they move down one
    // The region's rows move up (down) count rows wherever the cursor is; empty where the
    // terminal lacks it.
    std::function<std::string(int count)> scrollUp;
    std::function<std::string(int count)> scrollDown;
    // The shortest code that makes the region the whole terminal again; empty: scrollRegion.
    std::string wholeRegion;
    // Left and right margins (0-based columns, inclusive) for the scrolling region, and the
    // mode that makes the terminal keep them; only used once the terminal says it has them.
    std::function<std::string(int left, int right)> leftRightMargins;
    std::string marginsOn;
    std::string marginsOff;
    // While the mode is on: the margins back at the terminal's edges (the mode then stays on
    // until the painter is released); empty: the mode is switched off after each scroll.
    std::string wholeMargins;
    // A printable ASCII character written count times (the character itself included); the
    // code never gets shorter as the count grows.
    std::function<std::string(char ch, int count)> repeat;
    // The character just written, written count times more; empty where the terminal lacks it.
    std::function<std::string(int count)> repeatPrevious;
    // Blanks count cells from the cursor on, which stays where it is.
    std::function<std::string(int count)> eraseChars;
    // Blanks the rest of the row from the cursor on, which stays where it is.
    std::string eraseToEnd;
    // Erased cells take the background colour in force, not the normal one.
    bool backColorErase = false;
    std::string reset;
    std::string bold;
    std::string blink;
    std::string reverse;
    std::string underline;
    std::string lineDrawingOn;
    std::string lineDrawingOff;
    std::string cursorShow;
    std::string cursorHide;
    // To the first column of the row, and one row down in the same column; empty where the
    // terminal lacks them or the terminal driver's output processing would change their bytes.
    // Neither is sent where it could scroll.
    std::string carriageReturn;
    std::string lineFeed;
    // Alternate-set letter (VT100 line drawing) -> the byte that shows it; 0 where missing.
    std::array<char, 128> lineDrawing{};
    bool lastCellScrolls = false;  // writing the bottom-right cell would scroll the terminal
    bool moveResetsModes = false;  // moving while bold, reversed... is not safe
};

// Reads an alternate character set description (pairs of letter and byte) into a map.
std::array<char, 128> parseLineDrawingPairs(const char* acsc);
// Removes the delay marks ($<5>, $<2*/>) from a terminal string.
std::string withoutPadding(const std::string& s);
// Appends a code to the codes of one attribute change; when both are single ECMA-48 SGR
// sequences (ESC [ params m) they become one ("\e[1m" + "\e[34m" -> "\e[1;34m").
void appendAttributeCode(std::string& out, const std::string& code);

class ScreenPainter {
  public:
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 25;

    void configure(TerminalCodes codes, Palette palette, bool utf8);
    // The 80x25 screen sits at originX, originY of a terminal of termRows x termCols that was
    // just cleared: everything is drawn anew and nothing is assumed of the terminal's state.
    // Rows of the screen that fall outside the terminal (originY -1 in a 24-row terminal)
    // are not drawn.
    void place(int termRows, int termCols, int originX, int originY);
    // Someone else wrote to the terminal: cursor, attributes and cursor visibility unknown, the
    // cells as they were.
    void forget();
    // The bytes that make the terminal show cells (80x25) and the cursor (1-based; when hidden
    // its position does not matter).
    // Searches the screen for rows that moved together and scrolls them in the terminal.
    std::string paint(const CellWord* cells, int cursorCol, int cursorRow, bool cursorVisible);
    // The same, told by the screen layer what moved since the last paint instead of searching.
    std::string paint(const CellWord* cells, int cursorCol, int cursorRow, bool cursorVisible,
                      const std::vector<ScreenMove>& moves);
    // The terminal has said that it keeps left and right margins: a moved rectangle narrower
    // than the screen scrolls alone, the rest of its rows staying as they are.
    void useMargins(bool on) { margins_ = on; }
    // The terminal is known to repeat a character of several bytes (a frame's line, a shade)
    // as it repeats one of a single byte.
    void useWideRepeat(bool on) { wideRepeat_ = on; }
    bool usesMargins() const { return margins_ && codes_.leftRightMargins; }
    // The bytes that leave normal attributes, the normal character set and the cursor as asked,
    // for others to write to the terminal. Cursor and attributes count as unknown afterwards.
    std::string release(bool cursorVisible);

    Palette palette() const { return palette_; }
    // The screen rows (0-based) the terminal shows.
    int firstShownRow() const { return std::max(0, -originY_); }
    int lastShownRow() const { return std::min(kHeight, termRows_ - originY_) - 1; }

  private:
    // What a code function gave for each argument, so that each code is formatted once. Keys
    // are sparse (a character and a count, the rows of a region): a table indexed by them would
    // build thousands of empty codes at the first of them. Codes stay where they are while
    // others are added, so that several can be held at once.
    class CodeCache {
      public:
        void clear() {
            codes_.clear();
            direct_.clear();
        }
        template <class Make>
        const std::string& get(size_t key, Make&& make) {
            // Small keys (a count, a row, a column) are looked up most, while weighing the
            // ways to a cell: they find their code without hashing.
            if (key < direct_.size() && direct_[key]) return *direct_[key];
            auto [at, added] = codes_.try_emplace(key);
            if (added) at->second = make();
            if (key < kDirectKeys) {
                if (direct_.size() <= key) direct_.resize(key + 1, nullptr);
                direct_[key] = &at->second;  // a map's elements stay where they are
            }
            return at->second;
        }

      private:
        static constexpr size_t kDirectKeys = 128;
        std::unordered_map<size_t, std::string> codes_;
        std::vector<const std::string*> direct_;
    };
    struct State {
        bool styleKnown = false;
        CellStyle style;
        bool lineDrawing = false;
    };
    // The attributes and the cursor as the terminal has them: kept around a drawing that is
    // only weighed, or one of two drawn to choose between.
    struct Pen {
        State state;
        bool cursorKnown = false;
        int row = 0, col = 0;
    };
    Pen pen() const { return {state_, cursorKnown_, cursorRow_, cursorCol_}; }
    void setPen(const Pen& pen) {
        state_ = pen.state;
        cursorKnown_ = pen.cursorKnown;
        cursorRow_ = pen.row;
        cursorCol_ = pen.col;
    }
    // The codes from one state to a style, kept in sgr_ until the next call.
    const std::string& transition(const State& from, const CellStyle& to, State& after);
    // The style a cell needs: a blank shows only its background (and an underline or reverse),
    // so the foreground, bold and blink in force may stay.
    const CellStyle& wantedStyle(const State& from, CellWord cell);
    bool showsOnlyBackground(CellWord cell) const;
    size_t cellCost(const State& from, CellWord cell, State& after);
    void putCell(std::string& out, int row, int col, CellWord cell);
    int putRun(std::string& out, int row, int col, const CellWord* cells, int count,
               bool lastOnRow);
    int putWideRun(std::string& out, int row, int col, const CellWord* cells, int count);
    bool canScroll() const;
    bool scrollIfWorthIt(std::string& out, const CellWord* cells);
    // last: no other move follows before the drawing.
    void applyMove(std::string& out, const CellWord* cells, const ScreenMove& move, bool last);
    bool plainlyMoved(const CellWord* cells, int top, int bottom, int left, int right,
                      int shift) const;
    // Cells of rows top..bottom, columns left..right (0-based screen positions, inclusive) that
    // scrolling them by shift would make right, less those right already.
    int scrollGain(const CellWord* cells, int top, int bottom, int left, int right, int shift,
                   CellWord blank) const;
    // The blanks the rows a scroll leaves hold in the new screen (up to four kinds, with how
    // many of each); returns how many kinds.
    using BlankKinds = std::array<std::pair<CellWord, int>, 4>;
    size_t blankKinds(const CellWord* cells, int top, int bottom, int left, int right, int shift,
                      BlankKinds& seen) const;
    // Of those, the one that makes the new rows cheapest to draw; false when there is none.
    bool cheapestBlank(const CellWord* cells, int top, int bottom, int left, int right, int shift,
                       CellWord& blank);
    // The blank the rows a scroll leaves should show, from the new screen; 0 when none fits.
    bool blankFor(const CellWord* cells, int top, int bottom, int left, int right, int shift,
                  CellWord& blank) const;
    void scrollRect(std::string& out, const CellWord* cells, int top, int bottom, int left,
                    int right, int shift);
    void prepareShown();
    void clearFill();
    void drawChanges(std::string& out, const CellWord* cells, int cursorCol, int cursorRow,
                     bool cursorVisible);
    void drawRow(std::string& out, const CellWord* cells, int r);
    // What drawing rows first..last would cost now, without drawing them.
    size_t rowsCost(const CellWord* cells, int first, int last);
    void moveCursor(std::string& out, int row, int col);
    // The shortest way to the cell, appended to out (when given); returns its length.
    size_t cheapestMove(int row, int col, std::string* out);
    // A move is some line feeds or a code to the row, then a code to the column (or a carriage
    // return and a code); or the standard code to the cell, made only once it is chosen. The
    // codes are those kept in the code caches.
    struct Way {
        int lineFeeds = 0;
        const std::string* vertical = nullptr;
        const std::string* first = nullptr;
        const std::string* second = nullptr;
        bool standardMove = false;
        size_t size = SIZE_MAX;  // none: the terminal has no way there
    };
    Way cheapestWay(int row, int col);
    void putWay(std::string& out, const Way& way, int row, int col) const;
    // Ways found, by where the cursor was (all ones: unknown) and the cell; they point into the
    // code caches, so they are forgotten with them.
    struct KnownMove {
        uint64_t key = ~uint64_t{0};
        Way way;
    };
    std::array<KnownMove, 256> knownMoves_{};
    void forgetMoves();
    const std::string& moveToCode(int row, int col);
    const std::string& colourCode(bool foreground, int color);
    void clearCodeCaches();
    const CellStyle& styleOf(CellWord cell) const;
    const std::string& resetFrom(const State& state) const;
    const std::string& textOf(CellWord cell, bool& lineDrawing) const;

    TerminalCodes codes_;
    CodeCache moveTo_, moveToColumn_, moveToRow_, moveRight_, moveLeft_, moveUp_, moveDown_,
        eraseChars_, repeat_;
    std::string otherMove_;                                 // a move outside the screen, not kept
    CodeCache foreground_, background_;                     // colours below 256
    std::deque<std::pair<int, std::string>> exactColours_;  // 24-bit colours: few in use
    Palette palette_ = Palette::Mono;
    std::array<CellLook, 256> looks_{};
    std::array<std::string, 256> plainText_{};    // bytes outside the alternate set
    std::array<std::string, 256> drawingText_{};  // bytes inside it; empty when not drawn so
    std::array<bool, 256> blankGlyph_{};          // the character shows as a plain blank
    std::array<bool, 256> normalStyle_{};         // by attribute: the terminal's normal style
    std::array<bool, 256> sentAsSpace_{};         // by character: sent as a space, not drawn
    std::string sgr_;                             // the last transition's codes
    // Transitions already worked out, by the two states packed (colours below 256 only):
    // painting asks for the same few again and again, also to weigh ways against each other.
    struct KnownTransition {
        uint64_t key = ~uint64_t{0};
        bool reset = false;
        std::string code;
    };
    std::array<KnownTransition, 256> knownTransitions_{};
    std::string costOut_;  // rowsCost()'s scratch
    std::vector<CellWord> costShown_;
    std::vector<CellWord> blankShown_;  // cheapestBlank()'s saved rows
    // The last blank cheapestBlank() chose, for which scroll, and how often it has been used
    // since (again where the new rows hold it too).
    struct BlankChoice {
        int top = -1, bottom = -1, left = -1, right = -1, shift = 0;
        CellWord choice = 0;
        int uses = 0;
        bool sameQuestion(const BlankChoice& o) const {
            return top == o.top && bottom == o.bottom && left == o.left && right == o.right &&
                   shift == o.shift;
        }
    };
    BlankChoice blankChoice_;
    CellStyle wanted_;  // the last wantedStyle() made up
    // wantedStyle()'s choices between a blank's whole style and its background alone, by the
    // style in force and the attributes of the blank and the cell after it.
    struct KnownBlankChoice {
        uint64_t key = ~uint64_t{0};
        bool whole = false;
    };
    std::array<KnownBlankChoice, 64> knownBlankChoices_{};
    const CellWord* following_ = nullptr;  // the cell written next, when it is
    bool resetEndsLineDrawing_ = false;
    std::string attributesReset_;  // the reset where the line-drawing set is known to be off
    int termRows_ = kHeight;
    int termCols_ = kWidth;
    int originX_ = 0;
    int originY_ = 0;
    std::vector<CellWord> shown_;
    bool shownValid_ = false;
    // Cells a scroll left blank, whatever shown_ says: in the normal attributes, or in others;
    // and the rows holding any such cell.
    enum class RowFill : uint8_t { AsShown, NormalBlank, Unknown };
    std::array<RowFill, kWidth * kHeight> fill_{};
    std::array<bool, kHeight> rowMarked_{};
    std::vector<RowFill> blankFill_;
    // How the rows a scroll leaves arrive: blank in a colour set before it (coloured), or in
    // the attributes in force (normal: reset first), and what they then show.
    struct ScrollBlank {
        bool coloured = false;
        bool normal = false;
        CellWord blank = 0;
        RowFill fill = RowFill::Unknown;
    };
    ScrollBlank scrollBlank(const CellWord* cells, int top, int bottom, int left, int right,
                            int shift);
    void scrollRectWith(std::string& out, int top, int bottom, int left, int right, int shift,
                        const ScrollBlank& how);
    void vacateRow(int r, int left, int right, const ScrollBlank& how);
    // The code that sets the scrolling region to terminal rows top..bottom (0-based).
    const std::string& scrollRegionCode(int top, int bottom);
    // Whether a whole-width scroll of rows top..bottom costs less leaving its far row (the last
    // going up, the first going down) where it is: asked before the scroll, answered either
    // then or, for the last move before the drawing, once the drawing reaches those rows.
    struct FarRowQuestion {
        bool open = false;  // scrolled whole, to be settled by the drawing
        int top = 0, bottom = 0, shift = 0;
        int first = 0, last = 0;  // the rows that differ between the two ways
        ScrollBlank how;
        std::array<bool, kHeight> marked{};  // rowMarked_ before the scroll
        size_t regionAt = 0, regionEnd = 0;  // where its region and scroll codes are in the output
    };
    FarRowQuestion farRow_;
    void askFarRow(int top, int bottom, int shift, const ScrollBlank& how);
    // The region's and scroll's codes, and what the terminal shows in rows first..last, either
    // way.
    const std::string& farRowScroll(bool keep);
    void showFarRows(bool keep);
    bool cheaperKeepingFarRow(const CellWord* cells);
    // Draws rows first..last the cheaper way, changing the region sent if that is keeping.
    void settleFarRow(std::string& out, const CellWord* cells);
    std::vector<CellWord> farRowsShown_;  // the rows before the scroll
    std::vector<RowFill> farRowsFill_;
    std::vector<CellWord> farWholeShown_;  // the rows as scrolling whole and drawing left them
    std::string farKeepOut_;
    std::string farKeepScroll_, farWholeScroll_;
    // Where the last region and scroll codes went in the output (the resets after them are
    // the same whichever rows scroll).
    size_t regionAt_ = 0, regionEnd_ = 0;
    void appendRegionScroll(std::string& out, int top, int bottom, int left, int right, int shift);
    bool margins_ = false;
    bool marginModeOn_ = false;  // sent marginsOn and nothing since has switched it off
    bool wideRepeat_ = false;
    size_t shortestRepeat_ = SIZE_MAX;  // the repeat code of a run of two
    CodeCache repeatPrevious_;
    CodeCache scrollRegions_;  // by the rows of the region: top * 1024 + bottom
    CodeCache scrollCounts_;   // by the rows scrolled: up 2n + 1, down 2n
    bool showsNormalBlank(CellWord cell) const;
    // Whether erasing in the cell's own attributes shows the cell.
    bool erases(CellWord cell) const;
    State state_;
    bool cursorKnown_ = false;
    int cursorRow_ = 0;
    int cursorCol_ = 0;
    int cursorVisible_ = -1;  // unknown
};

}  // namespace vellor
