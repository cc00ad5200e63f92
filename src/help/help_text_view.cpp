/*
 * Keeps the help text's view over the topic buffer: shFirst and shLast hold the lines on the top
 * and bottom rows, shCurCol the horizontal scroll, and the window's cursor marks a place in the
 * text. Line steps go through the line-model functions on viewText(). Cursor and cross-reference
 * lookups walk from shFirst row by row, then item by item with readItem, and count a character as
 * on screen only at or past text column shCurCol. Block marking turns the cursor's place into text
 * offsets and then asks the window for a complete redraw.
 */
#include "help/help_text_view.h"

#include <algorithm>

namespace vellor {

// --- line model ---------------------------------------------------------------------------

void HelpTextView::shNextLine(const ShLineRec& line, ShLineRec& next) const {
    vellor::shNextLine(viewText(), line, next);
}

void HelpTextView::shPrevLine(const ShLineRec& line, ShLineRec& prev) const {
    vellor::shPrevLine(viewText(), line, prev);
}

uint16_t HelpTextView::shLineLen(const ShLineRec& line) const {
    return vellor::shLineLen(viewText(), line);
}

bool HelpTextView::hasNextLine(const ShLineRec& line) const {
    if (!line.isLine()) return false;
    ShLineRec next;
    shNextLine(line, next);
    return next.isLine();
}

void HelpTextView::shFindLastLine() {
    shLast = shFirst;
    const int height = viewArea().height();
    // Takes at most height-1 steps from shFirst and stops once the record is no longer a line, so
    // shLast ends as a non-line when the text ends above the bottom row.
    for (int i = 1; i < height && shLast.isLine(); ++i) shNextLine(shLast, shLast);
}

void HelpTextView::shInitMaxOfs() {
    const int height = viewArea().height();
    shInitBotOfs = NOLINE;
    ShLineRec line = shFirstLineRec();
    int count = 1;
    for (;;) {
        if (count == height) shInitBotOfs = line.textOfs;
        ShLineRec next;
        shNextLine(line, next);
        if (!next.isLine()) break;
        line = next;
        ++count;
    }
    shMaxBotOfs = line.textOfs;
}

void HelpTextView::setMaxScroll(int maxCol) {
    shMaxCol = static_cast<int16_t>(std::clamp(maxCol, 1, 0x7FFF));
}

void HelpTextView::setMaxScrollForLineLen(int maxLineLen) {
    const HelpTextArea a = viewArea();
    setMaxScroll(maxLineLen + 2 - (a.width() - 2 * a.pad));
    if (shCurCol > shMaxCol) shCurCol = shMaxCol;
}

void HelpTextView::moveViewForward() {
    if (!shLast.isLine()) shFindLastLine();
    // The view moves only while a line follows the bottom row, so the last line never rises above
    // the bottom row.
    if (!hasNextLine(shLast)) return;
    shNextLine(shLast, shLast);
    shNextLine(shFirst, shFirst);
}

void HelpTextView::moveViewBack() {
    // Offset 0 is the topic's first line, so there is nothing above it.
    if (shFirst.textOfs == 0 || !shFirst.isLine()) return;
    const bool lastKnown = shLast.isLine();
    shPrevLine(shFirst, shFirst);
    // A known shLast steps back one line; otherwise it is found again from the new shFirst,
    // because the text may now reach the bottom row.
    if (lastKnown)
        shPrevLine(shLast, shLast);
    else
        shFindLastLine();
}

// --- cursor -------------------------------------------------------------------------------

void HelpTextView::shFindCurLine(ShLineRec& line) const {
    line = shFirst;
    const int yl = viewArea().yl;
    for (int row = yl; row < viewCursorY(); ++row) {
        if (!line.isLine()) return;
        shNextLine(line, line);
    }
}

void HelpTextView::shFindCurPos(ShLineRec& line, int& col) const {
    // col counts text columns from 1, and s counts screen columns from the pad. Both advance only
    // on characters, so toggles and markers take no column.
    col = 1;
    shFindCurLine(line);
    if (!line.isLine()) return;
    const TopicText text = viewText();
    const HelpTextArea a = viewArea();
    const int target = viewCursorX() - a.xl;
    int s = a.pad;
    for (;;) {
        ShLineRec before = line;
        TextItem item = readItem(text, line);
        if (item.kind == TextItemKind::Char) {
            if (col >= shCurCol) {
                if (s == target) {
                    line = before;
                    return;
                }
                ++s;
            }
            ++col;
        } else if (item.kind == TextItemKind::LineEnd || item.kind == TextItemKind::TextEnd) {
            // Beyond the line's text: the last space, or else the end byte.
            line = before;
            // The cursor is past the line's text: a trailing space becomes the position, so col
            // names the last real column.
            if (line.textOfs > 0 && text.at(line.textOfs - 1u) == ' ') {
                --line.textOfs;
                --col;
            }
            return;
        }
    }
}

void HelpTextView::shHorizScroll(int col) {
    const HelpTextArea a = viewArea();
    // Screen column of text column col. With col 10, pad 1, xl 5 and shCurCol 1, x is 15. If
    // lastTextCol is 12, shCurCol becomes 4 (at most shMaxCol) and the cursor goes to 12.
    const int x = col + a.pad + a.xl - shCurCol;
    if (x > a.lastTextCol()) {
        shCurCol = static_cast<int16_t>(std::min<int>(shCurCol + x - a.lastTextCol(), shMaxCol));
        setCursorX(a.lastTextCol());
    } else if (x < a.firstTextCol()) {
        shCurCol = static_cast<int16_t>(std::max<int>(shCurCol - (a.firstTextCol() - x), 1));
        setCursorX(a.firstTextCol());
    } else {
        setCursorX(x);
    }
}

uint16_t HelpTextView::shBlockPosAtCursor() const {
    ShLineRec pos;
    int col;
    shFindCurPos(pos, col);
    return pos.textOfs;
}

void HelpTextView::shPositionCursor(int x, int y) {
    const HelpTextArea a = viewArea();
    if (x < a.firstTextCol() || x > a.lastTextCol() || y < a.yl || y > a.yh) return;
    // Only a move down is checked, by walking from the cursor's line, so the cursor cannot land
    // below the text's last line.
    if (y > viewCursorY()) {
        ShLineRec line;
        shFindCurLine(line);
        for (int row = viewCursorY(); row < y; ++row) {
            if (!hasNextLine(line)) return;
            shNextLine(line, line);
        }
    }
    viewSetCursor(x, y);
}

// --- cross-reference targets ----------------------------------------------------------------

uint16_t HelpTextView::shFindXrefTopic(int col, int row) const {
    const TopicText text = viewText();
    const int pad = viewArea().pad;
    ShLineRec pos = shFirst;
    if (!pos.isLine()) return NOXREF;
    int r = 0;
    int textCol = 1;
    int screenCol = pad;
    bool haveTarget = false;
    uint16_t target = 0;
    for (;;) {
        TextItem item = readItem(text, pos);
        switch (item.kind) {
            case TextItemKind::Marker:
                haveTarget = true;
                target = item.target;
                break;
            case TextItemKind::Toggle:
                break;
            case TextItemKind::LineEnd:
                ++r;
                textCol = 1;
                screenCol = pad;
                if (r > row) return NOXREF;
                break;
            case TextItemKind::TextEnd:
                return NOXREF;
            case TextItemKind::Char:
                if (textCol >= shCurCol) {
                    if (r == row && screenCol == col) {
                        // A character outside any reference gives NOXREF even when a marker was
                        // seen earlier on the screen.
                        if (!pos.insideXref()) return NOXREF;
                        // A reference that began above the top row: its marker lies before shFirst.
                        return haveTarget ? target : xrefTargetAboveTop();
                    }
                    ++screenCol;
                }
                ++textCol;
                break;
        }
    }
}

// The target of a reference that is already open at the start of shFirst: the marker before the
// last reference opened above it. NOXREF when that opening has no marker right before it.
uint16_t HelpTextView::xrefTargetAboveTop() const {
    const TopicText text = viewText();
    ShLineRec line = shFirst;
    while (line.isLine() && line.textOfs != 0) {
        ShLineRec pos;
        shPrevLine(line, pos);
        bool found = false;
        uint16_t result = NOXREF;
        bool haveMarker = false;
        uint16_t markerTarget = 0;
        size_t markerEnd = 0;
        const ShLineRec lineStart = pos;
        for (;;) {
            TextItem item = readItem(text, pos);
            if (item.kind == TextItemKind::LineEnd || item.kind == TextItemKind::TextEnd) break;
            if (item.kind == TextItemKind::Marker) {
                haveMarker = true;
                markerTarget = item.target;
                // The marker's target counts only when the toggle starts right where this marker's
                // three bytes end, as checked below.
                markerEnd = static_cast<size_t>(item.ofs) + 3;
            } else if (item.kind == TextItemKind::Toggle && item.byte == XREFTOGGLE &&
                       item.changed && pos.topCode() == XREFTOGGLE) {
                found = true;
                result = haveMarker && markerEnd == item.ofs ? markerTarget : NOXREF;
            }
        }
        if (found) return result;
        // No reference opened on this line, so the search goes one line further up, until the
        // topic's first line.
        line = lineStart;
    }
    return NOXREF;
}

// --- blocks -------------------------------------------------------------------------------

void HelpTextView::shMarkBlockBegin() {
    shBlockBegin = shBlockPosAtCursor();
    // The block shows only when its end is not before its begin; with both offsets 0 this is
    // already true.
    shBlockOn = shBlockEnd >= shBlockBegin;
    viewRedraw();
}

void HelpTextView::shMarkBlockEnd() {
    const uint16_t ofs = shBlockPosAtCursor();
    if (ofs == 0) {
        shBlockEnd = 0;
        shBlockOn = false;
    } else {
        // The end is the byte before the cursor, so the character under the cursor is not part of
        // the block. At offset 0 no block can end, and it is switched off.
        shBlockEnd = static_cast<uint16_t>(ofs - 1);
        shBlockOn = shBlockEnd >= shBlockBegin;
    }
    viewRedraw();
}

void HelpTextView::shBlockToggle() {
    // A reversed range cannot be shown, so the toggle leaves it unchanged and does not redraw.
    if (shBlockEnd < shBlockBegin) return;
    shBlockOn = !shBlockOn;
    viewRedraw();
}

}  // namespace vellor
