// The pick list's input loop and the single-choice command handler.
#include "command/command_codes.h"
#include "frame/frame_types.h"
#include "pick/pick_list.h"
#include "platform/errorcodes.h"
#include "platform/mouse.h"

namespace vellor {

// Runs one pick. A multi-choice list first gets its selection set, and the pick gives up on a
// fatal error there. The pick is then initialised and drawn, and commands are read until the
// handler asks to end, CCERROR arrives or a fatal error is pending. PKPICKACTIVE is set for the
// whole run.
void PickList::processSelf() {
    if (pkItems != 0) {
        if ((pkFlags & PKMULTICHOICE) != 0) {
            allocateSelectSet(pkItems);
            if (cwError != 0 && classifyError(cwError) == ETFATAL) return;
        }
        pkInitPick();
    }
    pkSecFlags |= PKPICKACTIVE;
    // With PKSETDEFAULT, the choice the pick starts on is remembered.
    if ((pkFlags & PKSETDEFAULT) != 0) pkInitChoice = pkChoice;

    draw();
    // The loop runs only if drawing left no error; an empty list gets a warning instead.
    if (rawError() == 0) {
        if (pkItems == 0) {
            gotError(EPWARNING + ECNOPICKITEMS, "No items to pick");
        } else {
            pkSecFlags |= PKREDRAWPAGE;
            // done true means redraw and read a new command; false means pkCheckProtected wants
            // the last command applied again to get off a protected item.
            bool done = true;
            bool exitLoop = false;
            uint16_t seen1 = 0, seen2 = 0;
            uint16_t prevFirst = pkFirst, prevChoice = pkChoice;
            uint16_t prevRow = pkRow, prevCol = pkCol;
            do {
                if (done) {
                    bool mouseWasOn = false;
                    hideMousePrim(mouseWasOn);
                    // The previous position lets pkUpdatePick redraw only what changed; the mouse
                    // stays hidden while drawing.
                    pkUpdatePick(prevFirst, prevChoice, static_cast<uint8_t>(prevRow),
                                 static_cast<uint8_t>(prevCol));
                    prevFirst = pkFirst;
                    prevChoice = pkChoice;
                    prevRow = pkRow;
                    prevCol = pkCol;
                    preMove();
                    if (cwCmdPtr != nullptr && cwCmdPtr->mouseEnabled()) showMouse();
                    getNextCommand();
                }
                exitLoop = pkCommand != nullptr && pkCommand(cwCmd, *this);
                // A select that mayChoose refuses does not end the pick; a fresh command is read.
                if (exitLoop && cwCmd == CCSELECT && !mayChoose(pkChoice)) {
                    exitLoop = false;
                    done = true;
                } else if (!exitLoop) {
                    pkCheckProtected(done, seen1, seen2, cwCmd);
                }
                // A fatal error stays pending and ends the loop as well (no processor, ...).
            } while (!exitLoop && cwCmd != CCERROR &&
                     !(cwError != 0 && classifyError(cwError) == ETFATAL));

            // Without PKDRAWACTIVE, the highlight is drawn off on exit and the search state is
            // reset.
            if ((pkFlags & PKDRAWACTIVE) == 0) {
                MouseHider hider;
                pkDrawItem(pkChoice, pkRow, pkCol, false);
                pkResetSearchStr();
                pkResetMoreRec(pkMoreRec, false);
            }
        }
    }
    pkSecFlags &= ~PKPICKACTIVE;
}

// Accepts every item; a derived list can refuse some.
bool PickList::mayChoose(uint16_t) {
    return true;
}

void PickList::pkResetSearchStr() {
    pkSearchStr.clear();
    // The search header shows the cleared text only if it is a valid header.
    if (rwValidMainHeader(pkSearchHdr)) changeHeader(pkSearchHdr, pkSearchStr);
}

void singleChoice(PickList& p) {
    p.pkFlags &= ~PKMULTICHOICE;
    p.pkCommand = singleChoiceCommand;
}

// Returns true to end the pick with cmd. Editing keys become CCCHAR for the incremental item
// search. Cursor and mouse commands first clear the search text.
bool singleChoiceCommand(uint16_t& cmd, PickList& p) {
    switch (cmd) {
        case CCNONE:
            p.pkResetSearchStr();
            return false;
        case CCCHAR:
        case CCRESTORE:
        case CCDEL:
        case CCINS:
        case CCBLKBEGIN:
        case CCBLKEND:
        case CCBLKTOGGLE:
        case CCTOGGLE:
            cmd = CCCHAR;
            return p.itemSearch();
        case CCHOME:
        case CCEND:
        case CCLEFT:
        case CCRIGHT:
        case CCUP:
        case CCDOWN:
        case CCPAGEUP:
        case CCPAGEDN:
            p.pkResetSearchStr();
            return p.pkProcessCursorCommand(cmd);
        case CCMOUSESEL:
            p.pkResetSearchStr();
            return p.pkProcessMouseCommand(cmd, false);
        case CCHELP: {
            // With PKUSEITEMFORTOPIC, the current item number is the help topic; otherwise the
            // window's help index is.
            const uint16_t index = (p.pkFlags & PKUSEITEMFORTOPIC) != 0 ? p.pkChoice : p.wHelpIndex;
            // Whatever the help shows over the list, the list keeps its highlight meanwhile.
            const bool hadDrawActive = (p.pkFlags & PKDRAWACTIVE) != 0;
            p.pkFlags |= PKDRAWACTIVE;
            p.requestHelp(index);
            // The flag is cleared again only if it was not set before.
            if (!hadDrawActive) p.pkFlags &= ~PKDRAWACTIVE;
            return false;
        }
        case CCSELECT:
        case CCQUIT:
            return true;
        default:
            break;
    }
    if (cmd >= 200) return true;  // the owner's commands
    // A command in the exit set ends the pick; any other command clears the search text.
    if (cmd <= 255) {
        const ByteSet* exits = p.getExitCommandPtr();
        if (exits == nullptr) return false;
        if (exits->test(cmd)) return true;
        p.pkResetSearchStr();
    }
    return false;
}

}  // namespace vellor
