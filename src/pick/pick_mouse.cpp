// Mouse commands of a pick list: clicks on items, on the scroll-bar arrows and bars, and on
// the rest of the screen.
#include "command/command_codes.h"
#include "frame/frame_types.h"
#include "pick/pick_list.h"
#include "platform/mouse.h"

namespace vellor {

void PickList::evaluateClickPos(int& x, int& y) {
    uint8_t col = 0, row = 0, buttons = 0;
    mouseWhereXYAbs(col, row, buttons);
    x = col;
    y = row;
    evaluateMousePos();
}

// Returns true when the pick should end with cmd, and false to keep the loop going. posResults
// sorts the click into a hot-spot code and a frame position: clicks in the item area move the
// highlight or select, arrow clicks become cursor commands, and bar clicks go to pkSetScroll.
bool PickList::pkProcessMouseCommand(uint16_t& cmd, bool toggle) {
    int x = 0, y = 0;
    evaluateClickPos(x, y);
    FramePosType framePos = FROUTSIDEFRAME;
    uint8_t hotCode = HSNONE;
    const int32_t value = posResults(framePos, hotCode);

    switch (hotCode) {
        case HSNONE: {
            // Outside the active area, the click is passed on only when the window takes all mouse
            // events.
            if (framePos != FRINSIDEACTIVE) return (wFlags & WALLMOUSEEVENTS) != 0;
            // Clicks left of or above the text area are ignored, and so is a zero item width,
            // which would otherwise be divided by below.
            if (x < static_cast<int>(wXL) || y < static_cast<int>(wYL) || pkItemWidth == 0)
                return false;
            // For example, with wXL 10, pkItemWidth 12 and x 35, the column is 25 / 12 + 1 = 3.
            const int col = (x - wXL) / pkItemWidth + 1;
            const int row = y - wYL + 1;
            // A click on the current cell selects it, or, with toggle, flips its selection.
            if (row == pkRow && col == pkCol) {
                if (!toggle) {
                    cmd = CCSELECT;
                    return true;
                }
                const bool was = isSelected(pkChoice);
                if (was)
                    deselectItem(pkChoice);
                else
                    selectItem(pkChoice);
                // If flipping left the selection unchanged, the click counts as a plain select.
                if (isSelected(pkChoice) == was) {
                    cmd = CCSELECT;
                    return true;
                }
                // Only the flipped item needs redrawing, and the pick goes on.
                pkSecFlags |= PKREDRAWONE;
                return false;
            }
            // A click on another cell on the page moves the highlight only if that cell holds an
            // item that is not protected. Cells past the last item come back from pkGetCurrent as
            // numbers above pkItems and are ignored.
            if (row >= 1 && row <= pkHeight && col >= 1 && col <= pkCols) {
                const uint32_t item = pkGetCurrent(*this, pkFirst, static_cast<uint16_t>(row),
                                                   static_cast<uint16_t>(col));
                if (item >= 1 && item <= pkItems && !isProtected(static_cast<uint16_t>(item))) {
                    pkRow = static_cast<uint16_t>(row);
                    pkCol = static_cast<uint16_t>(col);
                    pkChoice = static_cast<uint16_t>(item);
                }
            }
            return false;
        }
        case HSDECV:
            // With PKMOUSEPAGE, an arrow click turns a page; otherwise pkCheckWrap may turn the
            // arrow into CCNONE, which does nothing.
            cmd = (pkFlags & PKMOUSEPAGE) != 0 ? CCPAGEUP : pkCheckWrap(CCUP);
            return pkProcessCursorCommand(cmd);
        case HSINCV:
            cmd = (pkFlags & PKMOUSEPAGE) != 0 ? CCPAGEDN : pkCheckWrap(CCDOWN);
            return pkProcessCursorCommand(cmd);
        case HSDECH:
            cmd = pkCheckWrap(CCLEFT);
            return pkProcessCursorCommand(cmd);
        case HSINCH:
            cmd = pkCheckWrap(CCRIGHT);
            return pkProcessCursorCommand(cmd);
        case HSBAR:
            // The bar's value from posResults goes to the orientation together with the click
            // position.
            if (pkSetScroll)
                pkSetScroll(*this, framePos, static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                            value);
            return false;
        default:
            return true;  // hot spots and the owner's regions: for the owner to evaluate
    }
}

// Trial-runs cmd through singleChoiceCommand, repeating it past protected items as the input loop
// does. It then restores choice, first, row and column. It returns CCNONE if the move would wrap
// around a corner. For example, CCUP from row 1 that lands on a lower row becomes CCNONE, so an
// arrow click never wraps.
uint16_t PickList::pkCheckWrap(uint16_t cmd) {
    const uint16_t choice = pkChoice, first = pkFirst, row = pkRow, col = pkCol;
    bool done = true;
    uint16_t seen1 = 0, seen2 = 0;
    do {
        uint16_t trial = cmd;
        // A copy is passed, so an exit code written by the move does not replace cmd.
        if (singleChoiceCommand(trial, *this)) break;
        pkCheckProtected(done, seen1, seen2, cmd);
    } while (!done);
    const bool aroundCorner = (cmd == CCUP && pkRow > row) || (cmd == CCDOWN && pkRow < row) ||
                              (cmd == CCLEFT && pkCol > col) || (cmd == CCRIGHT && pkCol < col);
    pkChoice = choice;
    pkFirst = first;
    pkRow = row;
    pkCol = col;
    return aroundCorner ? CCNONE : cmd;
}

}  // namespace vellor
