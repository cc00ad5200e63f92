// Mouse clicks in help mode: on the text, on the scroll bars, on the back hot spot and on the
// program's own hot regions.
#include <algorithm>

#include "help/scrolling_help_window.h"
#include "platform/mouse.h"

namespace vellor {

bool ScrollingHelpWindow::shEvaluateMouseCmd() {
    bool result = false;
    int x = 0, y = 0;
    evaluateClickPos(x, y);
    FramePosType framePos = FROUTSIDEFRAME;
    uint8_t hotCode = HSNONE;
    const int32_t value = posResults(framePos, hotCode);
    switch (hotCode) {
        case HSNONE:
            if (framePos == FRINSIDEACTIVE) {
                const uint16_t t = shFindXrefTopic(x - wXL, y - wYL);
                if (t == NOXREF || x != wCursorX || y != wCursorY) {
                    shPositionCursor(x, y);
                } else if (t == XREFFORINDEX) {
                    result = hwHelpIndex();
                } else {
                    // The reference under the cursor: followed as Enter would.
                    hwPushCurTopic();
                    hwNewTopic(t);
                }
            } else if ((wFlags & WALLMOUSEEVENTS) != 0) {
                // The owner evaluates the click; like every other end of the loop, the place is
                // recorded first, or the next process() would not come back to it.
                hwPushCurTopic();
                result = true;
            }
            break;
        case HSDECV:
            if ((hwFlags & HWMOUSEPAGE) != 0)
                shPageUp();
            else
                shScrollUp();
            break;
        case HSINCV:
            if ((hwFlags & HWMOUSEPAGE) != 0)
                shPageDn();
            else
                shScrollDown();
            break;
        case HSDECH:
            // The text moves right; the cursor stays on the same character where it can.
            if (shCurCol > 1) {
                --shCurCol;
                if (wCursorX < wXH - hwHelpPad) ++wCursorX;
            }
            break;
        case HSINCH:
            if (shCurCol < shMaxCol) {
                ++shCurCol;
                if (wCursorX > wXL + hwHelpPad) --wCursorX;
            }
            break;
        case HSBAR:
            if (framePos == FRLL || framePos == FRRR) {
                if (!textScrolls()) break;
                if (!shLast.isLine()) shFindLastLine();
                if (!shLast.isLine()) break;
                // The value is an offset for the bottom row.
                if (shLast.textOfs < value) {
                    while (shLast.textOfs < value && hasNextLine(shLast)) {
                        shNextLine(shLast, shLast);
                        shNextLine(shFirst, shFirst);
                    }
                } else {
                    while (shLast.textOfs > value && shFirst.textOfs > 0) {
                        shPrevLine(shFirst, shFirst);
                        shPrevLine(shLast, shLast);
                    }
                }
                shPrvCol = 0;
            } else {
                shCurCol = static_cast<int16_t>(std::clamp<int32_t>(value, 1, shMaxCol));
            }
            break;
        default:
            if (hotCode == hwPrevHotSpot && (hotCode != HSSPOT || framePos == hwPrevSpotPos)) {
                if (hwStack.elements() > 0) hwPopCurTopic();
            } else if (hotCode == HSSPOT && hotCode == hwPrevHotSpot) {
                // The back code at another place of the frame: nothing.
            } else {
                hwPushCurTopic();
                result = true;
            }
            break;
    }
    return result;
}

}  // namespace vellor
