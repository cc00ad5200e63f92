// The text side of a scrolling help window: which lines are on the top and bottom rows, the
// horizontal scroll, the text cursor's moves, the marked block and the drawing of lines. It works
// on the decompressed topic buffer only; the window supplies the buffer, the text area, the
// cursor and the screen operations through the hooks at the bottom.
#pragma once

#include <cstddef>
#include <cstdint>

#include "help/help_line_model.h"

namespace vellor {

// The window's interior in absolute screen coordinates and the padding columns on both sides.
struct HelpTextArea {
    int xl = 1, xh = 1, yl = 1, yh = 1;
    int pad = 0;
    int width() const { return xh - xl + 1; }
    int height() const { return yh - yl + 1; }
    int firstTextCol() const { return xl + pad; }
    int lastTextCol() const { return xh - pad; }
};

class HelpTextView {
  public:
    virtual ~HelpTextView() = default;

    // --- view state -----------------------------------------------------------------------
    ShLineRec shFirst;               // line on the top row
    ShLineRec shLast;                // line on the bottom row; NOLINE when the text ends above it
    int16_t shCurCol = 1;            // text column shown in the first text column
    int16_t shPrvCol = 0;            // shCurCol at the last complete redraw; 0 forces one
    int16_t shMaxCol = 1;            // largest shCurCol
    int16_t shVertScr = 0;           // pending one-line scroll: 1 down, -1 up
    uint16_t shInitBotOfs = NOLINE;  // bottom line when scrolled to the start; NOLINE if it fits
    uint16_t shMaxBotOfs = 0;        // the text's last line
    uint8_t shBlockColor = 0;
    uint8_t shBlockMono = 0;
    uint16_t shBlockBegin = 0;
    uint16_t shBlockEnd = 0;
    bool shBlockOn = false;

    // --- line model over the current topic ---------------------------------------------------
    void shInitFirst(ShLineRec& line) const { line = shFirstLineRec(); }
    void shNextLine(const ShLineRec& line, ShLineRec& next) const;
    void shPrevLine(const ShLineRec& line, ShLineRec& prev) const;
    uint16_t shLineLen(const ShLineRec& line) const;
    void shFindLastLine();
    void shInitMaxOfs();
    void setMaxScroll(int maxCol);  // SETMAXSCROLL
    // The horizontal range that lets the longest line scroll until one empty column follows it.
    void setMaxScrollForLineLen(int maxLineLen);
    bool hasNextLine(const ShLineRec& line) const;

    // --- cursor ---------------------------------------------------------------------------
    void shFindCurLine(ShLineRec& line) const;
    void shFindCurPos(ShLineRec& line, int& col) const;
    void shHorizScroll(int col);
    static bool shSeparator(uint8_t ch) { return ch == ' '; }
    uint16_t shBlockPosAtCursor() const;

    // --- keyboard moves -------------------------------------------------------------------
    void shUpLine();
    void shDownLine();
    void shScrollUp();
    void shScrollDown();
    void shLeft();
    void shRight();
    void shPageUp();
    void shPageDn();
    void shScreenTop();
    void shScreenBot();
    void shStartOfLine();
    void shEndOfLine();
    void shTopOfFile();
    void shEndOfFile();
    void shWordLeft();
    void shWordRight();
    void shXrefLeft();
    void shXrefRight();
    // Target of the cross-reference character at (col, row), counted from 0 at the interior's
    // top-left corner; NOXREF when there is none.
    uint16_t shFindXrefTopic(int col, int row) const;
    // Moves the cursor to an absolute place when that place holds text (a mouse click).
    void shPositionCursor(int x, int y);

    // --- blocks ---------------------------------------------------------------------------
    void shMarkBlockBegin();
    void shMarkBlockEnd();
    void shBlockToggle();

    // --- drawing --------------------------------------------------------------------------
    // Draws `line` on window row `row` (1-based) and advances it to the next line's record.
    void shDrawLine(int row, ShLineRec& line);
    // Draws every row from shFirst and sets shLast on the way.
    void shDrawText();
    // Carries out a pending one-line scroll or horizontal change with as little drawing as
    // possible.
    void shUpdateHelpAsNeeded();
    // Cells the text drawing drew since the last reset, changed or not (tests, benchmarks).
    size_t cellsWritten() const { return cellsWritten_; }
    void resetCellsWritten() { cellsWritten_ = 0; }

  protected:
    // --- what the owning window supplies ----------------------------------------------------
    virtual TopicText viewText() const = 0;
    virtual HelpTextArea viewArea() const = 0;
    virtual int viewCursorX() const = 0;
    virtual int viewCursorY() const = 0;
    virtual void viewSetCursor(int x, int y) = 0;
    virtual uint8_t viewAttr(uint8_t code) = 0;  // attribute of a flexible code 0..5
    virtual uint8_t viewBackChar() const = 0;
    virtual bool viewBlockMarking() const = 0;  // block marking allowed
    virtual uint8_t viewBlockAttr() const = 0;
    virtual void viewScrollRows(int rows) = 0;  // scrolls the interior, positive = up
    virtual void viewRedraw() = 0;              // complete redraw of the text

  private:
    void setCursorX(int x) { viewSetCursor(x, viewCursorY()); }
    void setCursorY(int y) { viewSetCursor(viewCursorX(), y); }
    void moveViewForward();  // shFirst and shLast one line down, if a line follows shLast
    void moveViewBack();     // shFirst and shLast one line up, if shFirst is not the first
    bool blockShown() const { return viewBlockMarking() && shBlockOn; }
    uint16_t xrefTargetAboveTop() const;
    void putCell(int x, int y, uint8_t ch, uint8_t attr);
    // Characters count..: x..x+count-1 of row y, all in one attribute.
    void putCells(int x, int y, const uint8_t* chars, size_t count, uint8_t attr);
    void fillCells(int x1, int x2, int y, uint8_t attr);

    size_t cellsWritten_ = 0;
};

}  // namespace vellor
