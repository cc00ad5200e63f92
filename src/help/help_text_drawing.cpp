// Drawing of the topic text: one line, the whole text area, and the cheap update after a
// one-line scroll or a horizontal change.
#include <algorithm>

#include "help/help_text_view.h"
#include "platform/crt.h"
#include "platform/mouse.h"

namespace vellor {

namespace {

// Keeps the mouse pointer hidden while the text is written.
class MouseHidden {
  public:
    // hideMousePrim stores in wasOn_ whether the pointer was shown, and the destructor hands that
    // back to showMousePrim.
    MouseHidden() { hideMousePrim(wasOn_); }
    ~MouseHidden() { showMousePrim(wasOn_); }
    MouseHidden(const MouseHidden&) = delete;
    MouseHidden& operator=(const MouseHidden&) = delete;

  private:
    bool wasOn_ = false;
};

}  // namespace

void HelpTextView::putCell(int x, int y, uint8_t ch, uint8_t attr) {
    setCell(y, x, makeCell(ch, attr));
    // cellsWritten_ counts every cell written, one by one or in runs.
    ++cellsWritten_;
}

void HelpTextView::putCells(int x, int y, const uint8_t* chars, size_t count, uint8_t attr) {
    writeCells(y, x, chars, count, attr);
    cellsWritten_ += count;
}

void HelpTextView::fillCells(int x1, int x2, int y, uint8_t attr) {
    const uint8_t ch = viewBackChar();
    for (int x = x1; x <= x2; ++x) putCell(x, y, ch, attr);
}

// Draws one row and advances line past it: to the next line's start, or to NOLINE at the text's
// end, which shDrawText relies on.
void HelpTextView::shDrawLine(int row, ShLineRec& line) {
    const HelpTextArea a = viewArea();
    const TopicText text = viewText();
    // col is the 1-based column within the line; shCurCol is the first column shown.
    int col = 1;
    int x = a.firstTextCol();
    const int xmax = a.lastTextCol();
    const int y = a.yl + row - 1;
    const bool block = blockShown();
    const uint8_t blockAttr = block ? viewBlockAttr() : 0;

    MouseHidden hidden;
    uint8_t attr = viewAttr(line.topCode());
    bool endedByBreak = false;
    uint16_t endOfs = 0;
    for (;;) {
        TextItem item = readItem(text, line);
        if (item.kind == TextItemKind::Toggle) {
            // A toggle ignored by a full stack leaves the attribute as it was.
            if (item.changed) attr = viewAttr(line.topCode());
        } else if (item.kind == TextItemKind::LineEnd) {
            endedByBreak = true;
            endOfs = item.ofs;
            break;
        } else if (item.kind == TextItemKind::TextEnd) {
            line.textOfs = NOLINE;
            break;
        } else if (item.kind == TextItemKind::Char) {
            // Columns left of shCurCol and right of xmax are counted but not drawn.
            if (col >= shCurCol && x <= xmax) {
                const bool inBlock = block && shBlockBegin <= item.ofs && item.ofs <= shBlockEnd;
                putCell(x, y, item.byte, inBlock ? blockAttr : attr);
                ++x;
            }
            ++col;
            // While a block is shown, each character is tested on its own against the block's
            // offsets.
            if (block) continue;
            // The plain characters after it, most of a line, go to the row together.
            const size_t end = plainRunEnd(text, line.textOfs);
            size_t from = line.textOfs;
            if (col < shCurCol) {
                // With shCurCol 10, col 4 and a 20-byte run, 6 bytes are skipped and col becomes
                // 10.
                const size_t skip = std::min(end - from, static_cast<size_t>(shCurCol - col));
                from += skip;
                col += static_cast<int>(skip);
            }
            const size_t shown =
                x <= xmax ? std::min(end - from, static_cast<size_t>(xmax - x + 1)) : 0;
            if (shown > 0) {
                putCells(x, y, text.data + from, shown, attr);
                x += static_cast<int>(shown);
            }
            // col counts the whole run, including the characters cut off at the right edge.
            col += static_cast<int>(end - from);
            line.textOfs = static_cast<uint16_t>(end);
        }
    }
    const uint8_t plain = viewAttr(0);
    if (x <= xmax) {
        // The fill after a break takes the block colour only when the break lies inside the block,
        // not on its last offset.
        const bool inBlock = block && endedByBreak && shBlockBegin <= endOfs && endOfs < shBlockEnd;
        fillCells(x, xmax, y, inBlock ? blockAttr : plain);
    }
    if (a.pad > 0) {
        fillCells(a.xl, a.xl + a.pad - 1, y, plain);
        fillCells(a.xh - a.pad + 1, a.xh, y, plain);
    }
}

void HelpTextView::shDrawText() {
    const HelpTextArea a = viewArea();
    MouseHidden hidden;
    ShLineRec line = shFirst;
    const uint8_t plain = viewAttr(0);
    for (int row = 1; row <= a.height(); ++row) {
        // The bottom row's start is kept before shDrawLine advances the record past it.
        if (row == a.height()) shLast = line;
        if (!line.isLine())
            fillCells(a.xl, a.xh, a.yl + row - 1, plain);
        else
            shDrawLine(row, line);
    }
}

void HelpTextView::shUpdateHelpAsNeeded() {
    if (shVertScr > 0) {
        // A pending scroll with nothing below the bottom line is cancelled; otherwise both records
        // step one line.
        if (!hasNextLine(shLast)) {
            shVertScr = 0;
        } else {
            shNextLine(shLast, shLast);
            shNextLine(shFirst, shFirst);
        }
    } else if (shVertScr < 0) {
        if (shFirst.textOfs == 0) {
            shVertScr = 0;
        } else {
            const bool lastKnown = shLast.isLine();
            shPrevLine(shFirst, shFirst);
            // When shLast is NOLINE because the text ends inside the window, it cannot step back,
            // so the last line is found afresh.
            if (lastKnown)
                shPrevLine(shLast, shLast);
            else
                shFindLastLine();
        }
    }
    // A horizontal change redraws the whole area, which also covers any vertical step.
    if (shCurCol != shPrvCol) {
        viewRedraw();
        shPrvCol = shCurCol;
    } else if (shVertScr != 0) {
        // The window blanks the row that scrolls in; the line drawn there reaches the screen
        // in the same stroke, so the screen does not store the blank first.
        ComposedDraw scroll;
        if (shVertScr > 0) {
            viewScrollRows(1);
            ShLineRec line = shLast;
            // A copy is drawn, since shDrawLine advances the record it is given.
            shDrawLine(viewArea().height(), line);
        } else {
            viewScrollRows(-1);
            ShLineRec line = shFirst;
            shDrawLine(1, line);
        }
    }
    shVertScr = 0;
}

}  // namespace vellor
