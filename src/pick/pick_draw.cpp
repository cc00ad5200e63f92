// Drawing a pick list: single items, whole pages, cheap one-column scrolls, and bringing the
// screen up to date after a command.
#include <algorithm>

#include "frame/frame_types.h"
#include "pick/pick_list.h"
#include "platform/crt.h"

namespace vellor {

namespace {

bool isSwitchChar(char c) {
    return c == 1 || c == 2 || c == 3;
}

// The longest prefix of s that shows at most `visible` characters (switch characters of a
// flexible text take no room).
std::string cutVisible(const std::string& s, int visible, bool flex) {
    // Without switch characters a plain cut is enough; a negative width gives an empty string.
    if (!flex) return s.substr(0, static_cast<size_t>(std::max(visible, 0)));
    int shown = 0;
    size_t i = 0;
    // Switch characters are kept until the next visible character: with visible 2, "a\1b\2c" keeps
    // "a\1b\2".
    for (; i < s.size(); ++i) {
        if (isSwitchChar(s[i])) continue;
        if (shown == visible) break;
        ++shown;
    }
    return s.substr(0, i);
}

}  // namespace

void PickList::pkDrawItem(uint32_t item, uint16_t row, uint16_t col, bool highlighted) {
    const bool flex = (pkFlags & PKFLEXWRITE) != 0;
    std::string s;
    PkItemType itype = PKNORMAL;
    // A number outside 1..pkItems draws as an empty cell filled with the background.
    if (item >= 1 && item <= pkItems)
        completeItemString(static_cast<uint16_t>(item), PKDISPLAY, itype, s);
    // Only the low two bits choose the attribute row, one per item type in pkColors.
    itype &= 3;
    int visible = flex ? flexLen(s) : static_cast<int>(s.size());
    // Example: with width 10, a text of 12 visible characters is cut to 10, and a 6-character text
    // gets 4 background characters so the highlight spans the whole cell.
    if (visible >= pkItemWidth) {
        s = cutVisible(s, pkItemWidth, flex);
        visible = pkItemWidth;
    } else if ((pkFlags & PKNOHIGHLIGHTPAD) == 0) {
        s.append(static_cast<size_t>(pkItemWidth - visible), wBackChar);
    }
    const int screenRow = row + wYL - 1;
    // Rows and columns are 1-based in the window; column col starts (col-1)*pkItemWidth cells
    // right of wXL.
    const int screenCol = (col - 1) * pkItemWidth + wXL;
    MouseHider hider;
    if (flex) {
        uint8_t attrs[4];
        for (int i = 0; i < 4; ++i) attrs[i] = itemAttr(itype, highlighted, i);
        flexWrite(s, screenRow, screenCol, attrs);
    } else {
        fastWrite(s, screenRow, screenCol, itemAttr(itype, highlighted));
    }
    // With PKNOHIGHLIGHTPAD the rest of the cell takes the unhighlighted attribute, so the
    // highlight covers only the text.
    if ((pkFlags & PKNOHIGHLIGHTPAD) != 0 && visible < pkItemWidth)
        fastFill(pkItemWidth - visible, wBackChar, screenRow, screenCol + visible,
                 itemAttr(itype, false));
    // Only a highlighted draw moves the cursor, so it always rests on the current cell.
    if (highlighted) wGotoXY((col - 1) * pkItemWidth + 1, row);
}

void PickList::pkDrawPage(bool highlightCurrent) {
    MouseHider hider;
    for (uint16_t col = 1; col <= pkCols; ++col) {
        for (uint16_t row = 1; row <= pkHeight; ++row) {
            const bool hl = highlightCurrent && row == pkRow && col == pkCol;
            // Each cell shows whatever item the orientation's pkGetCurrent maps to it from
            // pkFirst.
            pkDrawItem(pkGetCurrent(*this, pkFirst, row, col), row, col, hl);
        }
    }
    // The grid may be smaller than the window; the leftover rows and columns are painted with the
    // background.
    if (pkHeight < height()) pkPadRows();
    if (pkItemWidth * pkCols < width()) pkPadCols();
}

void PickList::pkPadRows() {
    MouseHider hider;
    const uint8_t attr = itemAttr(PKNORMAL, false);
    for (int row = pkHeight + 1; row <= height(); ++row)
        fastFill(width(), wBackChar, row + wYL - 1, wXL, attr);
}

void PickList::pkPadCols() {
    MouseHider hider;
    const uint8_t attr = itemAttr(PKNORMAL, false);
    const int used = pkItemWidth * pkCols;
    // Only the grid's rows are filled here; pkPadRows covers the rows below, corner included.
    for (int row = 1; row <= pkHeight; ++row)
        fastFill(width() - used, wBackChar, row + wYL - 1, wXL + used, attr);
}

void PickList::pkScrollRight(uint16_t prevChoice, uint16_t prevRow, uint16_t prevCol) {
    MouseHider hider;
    // The old highlight is removed first, so the shifted copy does not carry it along.
    pkDrawItem(prevChoice, prevRow, prevCol, false);
    // Moves the cells by one column width, bounded by the grid's right edge so the padding beyond
    // it is untouched. Only the column exposed by the shift is then drawn again.
    rwScrollHorizPart(pkItemWidth, wXL + pkItemWidth * pkCols - 1);
    for (uint16_t row = 1; row <= pkHeight; ++row)
        pkDrawItem(pkGetCurrent(*this, pkFirst, row, pkCols), row, pkCols,
                   row == pkRow && pkCol == pkCols);
    // The redrawn last column already carries the highlight if it is current; otherwise the
    // current cell is highlighted again.
    if (pkCol != pkCols) pkDrawItem(pkChoice, pkRow, pkCol, true);
}

void PickList::pkScrollLeft(uint16_t prevChoice, uint16_t prevRow, uint16_t prevCol) {
    MouseHider hider;
    pkDrawItem(prevChoice, prevRow, prevCol, false);
    rwScrollHorizPart(-static_cast<int>(pkItemWidth), wXL + pkItemWidth * pkCols - 1);
    for (uint16_t row = 1; row <= pkHeight; ++row)
        pkDrawItem(pkGetCurrent(*this, pkFirst, row, 1), row, 1, row == pkRow && pkCol == 1);
    if (pkCol != 1) pkDrawItem(pkChoice, pkRow, pkCol, true);
}

void PickList::updateContents() {
    if (pkItems != 0) {
        if ((pkFlags & PKMULTICHOICE) != 0) {
            allocateSelectSet(pkItems);
            // Only a fatal error stops the update; after a non-fatal failure the page still draws,
            // without selection markers.
            if (cwError != 0 && classifyError(cwError) == ETFATAL) return;
        }
        // The layout is set up again only when no pick is active; during processing it stays as it
        // is.
        if ((pkSecFlags & PKPICKACTIVE) == 0) pkInitPick();
        MouseHider hider;
        const bool drawActive = (pkFlags & PKDRAWACTIVE) != 0;
        pkDrawPage(drawActive);
        if (drawActive && pkMoreRec.inUse())
            pkUpdateMoreRec(pkMoreRec, pkFirst > 1, pkFirst < pkMaxFirst, pkHeight < pkItemRows);
        if (pkUpdScrBar) pkUpdScrBar(*this);
    } else {
        clear();
    }
    StackWindow::updateContents();
}

void PickList::pkUpdatePick(uint16_t prevFirst, uint16_t prevChoice, uint8_t prevRow,
                            uint8_t prevCol) {
    const bool redrawPage = (pkSecFlags & PKREDRAWPAGE) != 0;
    // A change of pkFirst means the page moved and needs more than single cells.
    if (redrawPage || pkFirst != prevFirst) {
        // A page that was asked to be redrawn whole is, even if it also scrolled by one step.
        const bool scrolled = !redrawPage && pkScrolled != nullptr &&
                              pkScrolled(*this, prevChoice, prevFirst, prevRow, prevCol);
        if (!scrolled) pkDrawPage(true);
        if (pkMoreRec.inUse())
            pkUpdateMoreRec(pkMoreRec, pkFirst > 1, pkFirst < pkMaxFirst, pkHeight < pkItemRows);
        if (pkUpdScrBar) pkUpdScrBar(*this);
        pkSecFlags &= ~PKREDRAWPAGE;
    } else if (pkRow != prevRow || pkCol != prevCol) {
        // Same page, new cell: only the two affected cells are redrawn.
        pkDrawItem(pkChoice, pkRow, pkCol, true);
        pkDrawItem(prevChoice, prevRow, prevCol, false);
        if (pkUpdScrBar) pkUpdScrBar(*this);
    } else if ((pkSecFlags & PKREDRAWONE) != 0) {
        pkDrawItem(pkChoice, pkRow, pkCol, true);
        pkSecFlags &= ~PKREDRAWONE;
    }
}

}  // namespace vellor
