// Topics and the history of places, the display loop, the more header and the scroll bars.
#include <algorithm>

#include "command/command_codes.h"
#include "help/scrolling_help_window.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/mouse.h"

namespace vellor {

// --- choosing topics -----------------------------------------------------------------------

void AbstractHelpWindow::setTopic(uint16_t topic) {
    if (topic > highestTopic()) {
        gotError(EPNONFATAL + ECNOHELPFORTOPIC, "");
        return;
    }
    hwPushNewTopic(topic);
}

uint16_t AbstractHelpWindow::topicLoadError(uint16_t topic) {
    if (topic > highestTopic()) return EPNONFATAL + ECNOHELPFORTOPIC;
    if (topic == 0) {
        if (pickTopics() == 0) return EPWARNING + ECNOPICKITEMS;
        const bool loaded = hwOfsp.has_value() && hwNamp.has_value() && hwTopp.has_value();
        const uint16_t code = hwLoadTopicNames();
        if (!loaded && (hwFlags & HWSTATICNAMEBUFFER) == 0) hwFreeTopicNames();
        return code != 0 ? EPNONFATAL + code : 0;
    }
    if (const uint16_t code = loadTopicAside(topic); code != 0) return code;
    if (hwTopicHdr == 255) return 0;
    std::string name;
    return hwGetTopicName(topic, name);
}

void AbstractHelpWindow::refuseWithBell(uint16_t code) {
    gotError(code, "");
    wRes = 0;  // told: a pending code would stop the next draw of the index or the text
}

void ScrollingHelpWindow::hwPushNewTopic(uint16_t topic) {
    ShStackRec r;
    r.sTopic = topic;
    r.first = shFirstLineRec();
    r.last.textOfs = NOLINE;
    r.horOfs = 1;
    r.cursX = static_cast<uint8_t>(hwHelpPad + 1);
    r.cursY = 1;
    hwStack.push(r);
}

void ScrollingHelpWindow::hwPushCurTopic() {
    ShStackRec r;
    r.sTopic = hwCurTopic;
    r.first = shFirst;
    r.last = shLast;
    r.horOfs = shCurCol;
    r.cursX = static_cast<uint8_t>(wCursorX - wXL + 1);
    r.cursY = static_cast<uint8_t>(wCursorY - wYL + 1);
    hwStack.push(r);
}

void ScrollingHelpWindow::hwPopCurTopic() {
    ShStackRec r;
    if (!hwStack.popTail(r)) {
        hwStack.getStatus();  // read and cleared at once: an empty history changes nothing
        return;
    }
    hwCurTopic = r.sTopic;
    shFirst = r.first;
    shLast = r.last;
    shCurCol = r.horOfs;
    shPrvCol = 0;
    const int x = wXL + std::min<int>(r.cursX, width()) - 1;
    const int y = wYL + std::min<int>(r.cursY, height()) - 1;
    wCursorX = hwCursorX = static_cast<uint8_t>(x);
    wCursorY = hwCursorY = static_cast<uint8_t>(y);
}

void ScrollingHelpWindow::hwNewTopic(uint16_t topic) {
    hwCurTopic = topic;
    shInitFirst(shFirst);
    shLast.textOfs = NOLINE;
    shCurCol = 1;
    wCursorX = static_cast<uint8_t>(wXL + hwHelpPad);
    wCursorY = static_cast<uint8_t>(wYL);
    shPrvCol = 0;
    shVertScr = 0;
}

// --- indicators --------------------------------------------------------------------------------

void ScrollingHelpWindow::resetMoreHeader() {
    pkResetMoreRec(hwMoreRec, textScrolls());
}

void ScrollingHelpWindow::updateMoreHeader() {
    if (!textScrolls()) return;
    pkUpdateMoreRec(hwMoreRec, shFirst.textOfs > 0, shLast.isLine() && shLast.textOfs < shMaxBotOfs,
                    true);
}

void ScrollingHelpWindow::hwSetupForScrollBars() {
    // The vertical scale is the offset of the line on the bottom row. A text that fits offers
    // no movement (its range would otherwise run backwards).
    const int32_t vMin = textScrolls() ? shInitBotOfs : 0;
    const int32_t vMax = textScrolls() ? shMaxBotOfs : 0;
    changeAllScrollBars(1, shMaxCol, vMin, vMax);
}

void ScrollingHelpWindow::hwUpdateScrollBars() {
    int32_t v = shLast.isLine() ? shLast.textOfs : 0;
    if (!textScrolls()) v = 0;
    drawAllSliders(shCurCol, v);
}

void ScrollingHelpWindow::hwUpdateHelp() {
    bool mouseWasOn = false;
    hideMousePrim(mouseWasOn);
    if ((hwFlags & HWADJUSTSCROLL) != 0) shSetMaxScroll();
    shDrawText();
    if ((hwFlags & HWPROCESSINGHELP) == 0) {
        // Drawn from outside the display loop: bring the indicators up to date as well.
        shInitMaxOfs();
        if (hwMoreRec.hdrNum != 255) {
            resetMoreHeader();
            updateMoreHeader();
        }
        hwSetupForScrollBars();
        hwUpdateScrollBars();
    }
    showMousePrim(mouseWasOn);
}

// --- the display loop ----------------------------------------------------------------------------

void ScrollingHelpWindow::hwShowTopTopic() {
    hwPopCurTopic();
    if (hwCurTopic == 0) {
        hwPickHelpTopic();
        return;
    }
    if ((hwFlags & HWPROCESSINGHELP) != 0) return;  // no nested loops
    hwFlags |= HWPROCESSINGHELP;
    if (cwCmdPtr != nullptr && cwCmdPtr->mouseEnabled()) showMouse();
    pkColorPtr = useColor() ? 1 : 0;
    hwSetHelpMode(true);
    shPrvCol = 0;

    bool endedByCommand = false;
    for (;;) {
        if (hwCurTopic != hwPrvTopic) {
            bool oldTextKept = false;
            if (const uint16_t code = hwLoadTopicKeepingOld(oldTextKept); code != 0) {
                // Back to the old topic. Its text is still whole, so it shows even when the file
                // can no longer give it; a buffer loaded in place is read afresh when next shown.
                hwCurTopic = hwPrvTopic;
                if (!oldTextKept) hwPrvTopic = 0;
                gotError(code, "");
                break;
            }
            shBlockBegin = 0;
            shBlockEnd = 0;
            shBlockOn = false;
            shInitMaxOfs();
            if (hwMoreRec.hdrNum != 255) resetMoreHeader();
            hwSetupForScrollBars();
            if (hwTopicHdr != 255) {
                std::string name;
                if (const uint16_t code = hwGetHeaderString(name); code != 0) {
                    // The buffer already holds the new text: no topic may be taken as loaded.
                    hwPrvTopic = 0;
                    gotError(code, "");
                    break;
                }
                hwChangeHeader(hwTopicHdr, name);
            }
            shPrvCol = 0;
            shVertScr = 0;
            hwPrvTopic = hwCurTopic;
        }
        if (shCurCol != shPrvCol || shVertScr != 0) {
            if (isCurrent()) {
                shUpdateHelpAsNeeded();
            } else {
                draw();
                if (rawError() != 0) {
                    hwFlags &= ~HWPROCESSINGHELP;
                    return;
                }
                hwFlags &= ~HWMODECHANGEPENDING;
                shPrvCol = shCurCol;
                shVertScr = 0;
            }
            updateMoreHeader();
            if ((hwFlags & HWMODECHANGEPENDING) != 0) {
                ComposedDraw once;
                hwFrame.eraseShadows();
                wFrame.draw();
                hwFlags &= ~HWMODECHANGEPENDING;
            }
            hwUpdateScrollBars();
        }
        gotoXYAbs(wCursorX, wCursorY);
        preMove();
        getNextCommand();
        if (shEvaluateCmd() || cwCmd == CCERROR) {
            endedByCommand = true;
            break;
        }
    }
    if (endedByCommand && (hwFlags & HWCLEARSTACKATEXIT) != 0) hwStack.clear();
    hwFlags &= ~HWPROCESSINGHELP;
}

}  // namespace vellor
