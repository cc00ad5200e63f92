/*
 * Runs the pick state's grid arithmetic and cursor navigation without any window: sizing the grid,
 * the wrap rule, checking cells and moving the highlight. Orientation work goes through
 * pkGetCurrent, pkSetCurrent and pkPrimMoves; pkGetCurrent must be installed before pkItemAt is
 * used. pkProcessCursorCommand moves the cell or calls the orientation's edge move, then derives
 * pkChoice from the cell. pkCheckProtected and pkGetUnprotected keep the highlight off protected
 * items across repeated commands.
 */
#include "pick/pick_state.h"

#include <algorithm>

#include "command/command_codes.h"

namespace vellor {

bool PickState::isProtected(uint16_t item) {
    return item == 0 || item > pkItems;
}

// For example, pkWidth 40 and pkReqdWidth 12 give a cell width of 12 and 3 columns. With 10 items
// that is (10 + 2) / 3 = 4 rows. With pkHeight 20, the shown height becomes min(20, pkMaxRows, 4)
// = 4.
void PickState::pkSizeItems() {
    // An item width of 0 would leave no cell to divide the width into; treat it as 1.
    uint8_t width = pkWidth == 0 ? 1 : pkWidth;
    uint8_t reqd = pkReqdWidth == 0 ? 1 : pkReqdWidth;
    pkItemWidth = std::min(reqd, width);
    pkCols = static_cast<uint8_t>(width / pkItemWidth);
    uint32_t rows = (static_cast<uint32_t>(pkItems) + pkCols - 1) / pkCols;
    rows = std::max<uint32_t>(rows, pkMinRows);
    // Rows never exceed the item count, even when pkMinRows is larger; with no items this gives 0.
    rows = std::min<uint32_t>(rows, pkItems);
    pkItemRows = static_cast<uint16_t>(rows);
    uint32_t shown = std::min<uint32_t>({pkHeight, pkMaxRows, pkItemRows});
    // A list without items still keeps one row, so that the window never loses its text area
    // and the grid arithmetic never divides by zero.
    pkHeight = static_cast<uint8_t>(std::max<uint32_t>(shown, 1));
}

void PickState::pkSetWrapMode() {
    bool wrap = (pkFlags & PKEXITATEDGES) == 0 && (pkMaxFirst == 1 || (pkFlags & PKSTICK) == 0);
    if (wrap)
        pkSecFlags |= PKITEMWRAP;
    else
        pkSecFlags &= ~PKITEMWRAP;
}

bool PickState::pkValidPos(uint16_t row, uint16_t col) const {
    // Cells past the last item fail the check, because pkGetCurrent returns a wide number there.
    if (row < 1 || col < 1) return false;
    return pkItemAt(row, col) <= pkItems;
}

void PickState::pkValidateChoiceRowFirst() {
    // The walk stops at cell 1,1 even if that cell is not valid, so the loop always ends.
    while (!pkValidPos(pkRow, pkCol)) {
        if (pkRow > 1) {
            --pkRow;
        } else if (pkCol > 1) {
            --pkCol;
            pkRow = pkHeight;
        } else {
            break;
        }
    }
}

void PickState::pkValidateChoiceColFirst() {
    while (!pkValidPos(pkRow, pkCol)) {
        if (pkCol > 1) {
            --pkCol;
        } else if (pkRow > 1) {
            --pkRow;
            pkCol = pkCols;
        } else {
            break;
        }
    }
}

void PickState::pkLowerFirstChoice() {
    // The subtraction is done in int: first 3 with pkScroll 5 gives 1, not an underflow. Wrapping
    // happens only from item 1 itself.
    if (pkFirst > 1)
        pkFirst = static_cast<uint16_t>(std::max(1, pkFirst - pkScroll));
    else if (pkWrapOn())
        pkFirst = pkMaxFirst;
}

void PickState::pkRaiseFirstChoice() {
    // The sum is done in 32 bits, so first plus scroll cannot overflow before the clamp.
    if (pkFirst < pkMaxFirst)
        pkFirst = static_cast<uint16_t>(std::min<uint32_t>(pkFirst + pkScroll, pkMaxFirst));
    else if (pkWrapOn())
        pkFirst = 1;
}

// An arrow moves within the page first. At an edge it either exits, but only on the first or last
// page of a list with PKEXITATEDGES, or calls the edge move picked by where the cell stands.
// CCNONE returns at once without recomputing the choice.
bool PickState::pkProcessCursorCommand(uint16_t& cmd) {
    if (cmd == CCNONE) return false;
    const bool exitAtEdges = (pkFlags & PKEXITATEDGES) != 0;
    bool exited = false;
    auto move = [this](PkMoveType m) {
        if (pkPrimMoves[m]) pkPrimMoves[m](*this);
    };
    switch (cmd) {
        case CCHOME:
            pkFirst = 1;
            pkRow = 1;
            pkCol = 1;
            break;
        case CCEND:
            pkFirst = pkMaxFirst;
            pkRow = pkHeight;
            pkCol = pkCols;
            break;
        case CCUP:
            if (pkRow >= 2) {
                --pkRow;
            } else if (exitAtEdges && pkFirst == 1) {
                cmd = CCEXITATTOP;
                exited = true;
            } else {
                move(pkCol == 1 ? UPLEFT : (pkCol == pkCols ? UPRIGHT : UPMIDDLE));
            }
            break;
        case CCDOWN:
            // Down and right also need the next cell to hold an item; otherwise the edge move
            // takes over.
            if (pkRow < pkHeight && pkValidPos(pkRow + 1, pkCol)) {
                ++pkRow;
            } else if (exitAtEdges && pkFirst == pkMaxFirst) {
                cmd = CCEXITATBOT;
                exited = true;
            } else {
                move(pkCol == pkCols ? DOWNRIGHT : (pkCol == 1 ? DOWNLEFT : DOWNMIDDLE));
            }
            break;
        case CCLEFT:
            if (pkCol >= 2) {
                --pkCol;
            } else if (exitAtEdges && pkFirst == 1) {
                cmd = CCEXITLEFT;
                exited = true;
            } else {
                move(pkRow == 1 ? LEFTTOP : (pkRow == pkHeight ? LEFTBOTTOM : LEFTMIDDLE));
            }
            break;
        case CCRIGHT:
            if (pkCol < pkCols && pkValidPos(pkRow, pkCol + 1)) {
                ++pkCol;
            } else if (exitAtEdges && pkFirst == pkMaxFirst) {
                cmd = CCEXITRIGHT;
                exited = true;
            } else {
                move(pkRow == pkHeight ? RIGHTBOTTOM : (pkRow == 1 ? RIGHTTOP : RIGHTMIDDLE));
            }
            break;
        case CCPAGEUP:
            move(PGUP);
            break;
        case CCPAGEDN:
            move(PGDN);
            break;
        default:
            break;
    }
    pkValidateChoiceRowFirst();
    uint32_t item = pkItemAt(pkRow, pkCol);
    // If the cell holds no item, the previous choice is kept.
    if (item >= 1 && item <= pkItems) pkChoice = static_cast<uint16_t>(item);
    return exited;
}

// On the first landing on a protected item (done true), the item is recorded and done is cleared
// so the command is repeated. Later landings end the repeat once the highlight is stuck or has
// come back around.
void PickState::pkCheckProtected(bool& done, uint16_t& seen1, uint16_t& seen2, uint16_t lastCmd) {
    if (!isProtected(pkChoice)) {
        done = true;
        return;
    }
    if (done) {
        seen1 = seen2 = pkChoice;
        done = false;
        protectedRepeats_ = 0;
        return;
    }
    // seen1 is the item of the last landing, so a command that no longer moves is stuck; seen2 is
    // where the repeat began, so a full circle is stuck too.
    bool stuck = pkChoice == seen1;
    if (!stuck) {
        seen1 = pkChoice;
        stuck = pkChoice == seen2;
    }
    // Repeating a command can run in a circle that misses the item it started from (page
    // moves that jump between page corners); every item can be visited at most twice before
    // the search for an unprotected item takes over.
    if (!stuck && ++protectedRepeats_ > 2u * pkItems + 2u) stuck = true;
    if (stuck) {
        pkGetUnprotected(lastCmd);
        done = true;
    }
}

void PickState::pkGetUnprotected(uint16_t cmd) {
    // Forward commands search backwards, which finds an item before the protected one they ran
    // onto. The search wraps from 1 to pkItems and the other way round.
    const bool backwards = cmd == CCEND || cmd == CCRIGHT || cmd == CCDOWN || cmd == CCPAGEDN;
    if (pkItems == 0) return;
    uint16_t start = pkChoice;
    if (start < 1 || start > pkItems) start = 1;
    uint16_t item = start;
    do {
        if (backwards)
            item = item <= 1 ? pkItems : static_cast<uint16_t>(item - 1);
        else
            item = item >= pkItems ? 1 : static_cast<uint16_t>(item + 1);
    } while (item != start && isProtected(item));
    // The search came full circle, so every item is protected.
    if (item == start && isProtected(item)) {
        // Nothing can be chosen: rest on the first cell.
        pkChoice = 1;
        pkFirst = 1;
        pkRow = 1;
        pkCol = 1;
    } else {
        pkChoice = item;
        // pkSetCurrent recomputes first, row and column for the new choice.
        if (pkSetCurrent) pkSetCurrent(*this, pkChoice, pkFirst);
    }
}

}  // namespace vellor
