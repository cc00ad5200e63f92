// The keyboard moves of the text cursor. None of them draws: they change the cursor, the line
// records, the horizontal scroll and the pending scroll, and the display loop draws what changed.
#include <algorithm>
#include <vector>

#include "help/help_text_view.h"

namespace vellor {

namespace {

bool isLineEndByte(uint8_t b) {
    return b == LINEBRKMARK || b == PAGEBRKMARK || b == SECTENDMARK;
}

}  // namespace

// --- lines and columns ----------------------------------------------------------------------

void HelpTextView::shUpLine() {
    if (viewCursorY() > viewArea().yl)
        setCursorY(viewCursorY() - 1);
    else
        shVertScr = -1;
}

void HelpTextView::shDownLine() {
    if (viewCursorY() < viewArea().yh) {
        ShLineRec line;
        shFindCurLine(line);
        if (hasNextLine(line)) setCursorY(viewCursorY() + 1);
    } else {
        shVertScr = 1;
    }
}

void HelpTextView::shScrollUp() {
    if (shFirst.textOfs == 0) return;
    if (viewCursorY() < viewArea().yh) setCursorY(viewCursorY() + 1);
    shVertScr = -1;
}

void HelpTextView::shScrollDown() {
    if (!hasNextLine(shLast)) return;
    if (viewCursorY() > viewArea().yl) setCursorY(viewCursorY() - 1);
    shVertScr = 1;
}

void HelpTextView::shLeft() {
    if (viewCursorX() > viewArea().firstTextCol())
        setCursorX(viewCursorX() - 1);
    else if (shCurCol > 1)
        --shCurCol;
}

void HelpTextView::shRight() {
    if (viewCursorX() < viewArea().lastTextCol())
        setCursorX(viewCursorX() + 1);
    else if (shCurCol < shMaxCol)
        ++shCurCol;
}

// --- pages and screens ------------------------------------------------------------------------

void HelpTextView::shPageUp() {
    const HelpTextArea a = viewArea();
    if (shFirst.textOfs == 0) {
        setCursorY(a.yl);
        return;
    }
    int moved = 0;
    while (moved < a.height() - 1 && shFirst.textOfs != 0) {
        moveViewBack();
        ++moved;
    }
    shPrvCol = 0;
    if (moved < a.height() - 1) setCursorY(a.yl);
}

void HelpTextView::shPageDn() {
    const HelpTextArea a = viewArea();
    if (!shLast.isLine()) {
        shScreenBot();
        return;
    }
    int moved = 0;
    while (moved < a.height() - 1 && hasNextLine(shLast)) {
        moveViewForward();
        ++moved;
    }
    shPrvCol = 0;
    if (moved < a.height() - 1) shScreenBot();
}

void HelpTextView::shScreenTop() {
    setCursorY(viewArea().yl);
}

void HelpTextView::shScreenBot() {
    const int yh = viewArea().yh;
    ShLineRec line;
    shFindCurLine(line);
    while (viewCursorY() < yh && hasNextLine(line)) {
        shNextLine(line, line);
        setCursorY(viewCursorY() + 1);
    }
}

void HelpTextView::shStartOfLine() {
    setCursorX(viewArea().firstTextCol());
    shCurCol = 1;
}

void HelpTextView::shEndOfLine() {
    ShLineRec line;
    shFindCurLine(line);
    if (line.isLine()) shHorizScroll(shLineLen(line) + 1);
}

void HelpTextView::shTopOfFile() {
    const HelpTextArea a = viewArea();
    viewSetCursor(a.firstTextCol(), a.yl);
    if (shCurCol != 1 || shFirst.textOfs != 0) {
        shInitFirst(shFirst);
        shFindLastLine();
        shCurCol = 1;
        shPrvCol = 0;
    }
}

void HelpTextView::shEndOfFile() {
    if (!shLast.isLine()) {
        shScreenBot();
    } else {
        while (hasNextLine(shLast)) moveViewForward();
        shPrvCol = 0;
        setCursorY(viewArea().yh);
    }
    shEndOfLine();
}

// --- words ----------------------------------------------------------------------------------

void HelpTextView::shWordLeft() {
    ShLineRec pos;
    int col;
    shFindCurPos(pos, col);
    if (!pos.isLine() || pos.textOfs == 0) return;
    const HelpTextArea a = viewArea();
    if (col == 1) {
        if (viewCursorX() == a.firstTextCol() && shCurCol == 1) {
            ShLineRec cur;
            shFindCurLine(cur);
            if (cur.textOfs == 0) {
                shHorizScroll(1);
                return;
            }
            ShLineRec prev;
            shPrevLine(cur, prev);
            shHorizScroll(shLineLen(prev) + 1);
            if (viewCursorY() > a.yl)
                setCursorY(viewCursorY() - 1);
            else
                shVertScr = -1;
        } else {
            shHorizScroll(1);
        }
        return;
    }
    // The characters of the cursor line; column c is chars[c - 1].
    const TopicText text = viewText();
    ShLineRec walk;
    shFindCurLine(walk);
    std::vector<uint8_t> chars;
    for (;;) {
        TextItem item = readItem(text, walk);
        if (item.kind == TextItemKind::Char)
            chars.push_back(item.byte);
        else if (item.kind == TextItemKind::LineEnd || item.kind == TextItemKind::TextEnd)
            break;
    }
    // Step over the byte under the cursor; past the line's end, over the last character too.
    int k = col - 1;
    if (isLineEndByte(text.at(pos.textOfs))) --k;
    k = std::min<int>(k, static_cast<int>(chars.size()));
    while (k >= 1 && shSeparator(chars[k - 1])) --k;
    while (k >= 1 && !shSeparator(chars[k - 1])) --k;
    // On the space before the word, or before the line: the word's first character.
    shHorizScroll(k + 1);
}

void HelpTextView::shWordRight() {
    ShLineRec pos;
    int col;
    shFindCurPos(pos, col);
    if (!pos.isLine()) return;
    const int startCol = col;
    const TopicText text = viewText();
    bool inSpaces = text.at(pos.textOfs) == ' ';
    for (;;) {
        TextItem item = readItem(text, pos);
        if (item.kind == TextItemKind::Char) {
            if (!inSpaces) {
                if (shSeparator(item.byte)) inSpaces = true;
            } else if (!shSeparator(item.byte)) {
                shHorizScroll(col);
                return;
            }
            ++col;
        } else if (item.kind == TextItemKind::LineEnd || item.kind == TextItemKind::TextEnd) {
            ShLineRec cur;
            shFindCurLine(cur);
            const int endCol = shLineLen(cur) + 1;
            if (endCol > startCol) {
                shHorizScroll(endCol);
            } else if (item.kind == TextItemKind::LineEnd) {
                const HelpTextArea a = viewArea();
                setCursorX(a.firstTextCol());
                shCurCol = 1;
                if (viewCursorY() < a.yh)
                    setCursorY(viewCursorY() + 1);
                else
                    shVertScr = 1;
            }
            return;
        }
    }
}

// --- cross-references ------------------------------------------------------------------------
// A reference opens where an XREFTOGGLE pushes itself on the attribute stack. Walking the stack
// rather than counting toggles keeps the moves right when the cursor stands on highlighted text
// inside a reference.

void HelpTextView::shXrefRight() {
    ShLineRec pos;
    int col;
    shFindCurPos(pos, col);
    if (!pos.isLine()) return;
    const HelpTextArea a = viewArea();
    const int savedY = viewCursorY();
    const int16_t savedCurCol = shCurCol;
    int rowsBelow = 0;
    const TopicText text = viewText();
    for (;;) {
        TextItem item = readItem(text, pos);
        if (item.kind == TextItemKind::Char) {
            ++col;
        } else if (item.kind == TextItemKind::Toggle) {
            if (item.byte == XREFTOGGLE && item.changed && pos.topCode() == XREFTOGGLE) {
                shHorizScroll(col);
                break;
            }
        } else if (item.kind == TextItemKind::LineEnd) {
            shCurCol = 1;
            col = 1;
            if (viewCursorY() < a.yh)
                setCursorY(viewCursorY() + 1);
            else
                ++rowsBelow;
        } else if (item.kind == TextItemKind::TextEnd) {
            setCursorY(savedY);
            shCurCol = savedCurCol;
            rowsBelow = 0;
            break;
        }
    }
    for (int i = 0; i < rowsBelow; ++i) moveViewForward();
    if (rowsBelow > 0) shPrvCol = 0;
}

void HelpTextView::shXrefLeft() {
    ShLineRec cur;
    shFindCurLine(cur);
    if (!cur.isLine()) return;
    ShLineRec pos;
    int col;
    shFindCurPos(pos, col);
    if (!pos.isLine()) return;
    const TopicText text = viewText();
    const HelpTextArea a = viewArea();

    // The walk looks at what lies before the cursor. Beyond the end of a line that is the whole
    // line, and whether the cursor is inside a reference is judged where it stands: a reference
    // that ends the line lies before it, not around it.
    uint16_t limit = pos.textOfs;
    const bool inside = pos.insideXref();

    struct Place {
        int x, y;
        int16_t curCol;
        int rowsAbove;
    };
    Place fallback{viewCursorX(), viewCursorY(), shCurCol, 0};
    int rowsAbove = 0;
    bool wantCurrent = inside;  // the first opening met is the current reference's own
    ShLineRec line = cur;
    bool done = false;
    std::vector<int> openings;  // first-character columns of the openings in one line
    while (!done) {
        openings.clear();
        ShLineRec walk = line;
        int c = 1;
        for (;;) {
            TextItem item = readItem(text, walk);
            if (item.kind == TextItemKind::LineEnd || item.kind == TextItemKind::TextEnd) break;
            if (item.ofs >= limit) break;
            if (item.kind == TextItemKind::Char)
                ++c;
            else if (item.kind == TextItemKind::Toggle && item.byte == XREFTOGGLE && item.changed &&
                     walk.topCode() == XREFTOGGLE)
                openings.push_back(c);
        }
        for (auto it = openings.rbegin(); it != openings.rend(); ++it) {
            shHorizScroll(*it);
            if (wantCurrent) {
                wantCurrent = false;
                fallback = Place{viewCursorX(), viewCursorY(), shCurCol, rowsAbove};
                continue;
            }
            done = true;
            break;
        }
        if (done) break;
        if (line.textOfs == 0) {
            // No reference before: back to the start of the current one, or where it began.
            viewSetCursor(fallback.x, fallback.y);
            shCurCol = fallback.curCol;
            rowsAbove = fallback.rowsAbove;
            break;
        }
        limit = line.textOfs;
        shPrevLine(line, line);
        if (viewCursorY() > a.yl)
            setCursorY(viewCursorY() - 1);
        else
            ++rowsAbove;
    }
    for (int i = 0; i < rowsAbove; ++i) moveViewBack();
    if (rowsAbove > 0) shPrvCol = 0;
}

}  // namespace vellor
