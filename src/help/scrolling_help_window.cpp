// Construction of the scrolling help window, the hooks of its text view and the dispatch of the
// keyboard commands.
#include "help/scrolling_help_window.h"

#include <algorithm>

#include "command/command_codes.h"
#include "platform/errorcodes.h"

namespace vellor {

// The default block sender: it refuses every block, so shBlockCopy reports false until another
// sender is set.
bool noBlockSend(const uint8_t*, uint16_t, ScrollingHelpWindow&) {
    return false;
}

ScrollingHelpWindow::~ScrollingHelpWindow() {
    ScrollingHelpWindow::done();
}

bool ScrollingHelpWindow::initCustom(int x1, int y1, int x2, int y2, const ColorSet& colors,
                                     uint32_t options, const std::string& helpFile,
                                     PkListProc pickOrientation) {
    // Same as initDeluxe with the default help options.
    return initDeluxe(x1, y1, x2, y2, colors, options, helpFile, pickOrientation, DEFHELPOPTIONS);
}

bool ScrollingHelpWindow::initDeluxe(int x1, int y1, int x2, int y2, const ColorSet& colors,
                                     uint32_t options, const std::string& helpFile,
                                     PkListProc pickOrientation, uint16_t helpOptions) {
    // An empty history without storage, so that a failed construction can always release it.
    hwStack.done();
    if (!AbstractHelpWindow::initDeluxe(x1, y1, x2, y2, colors, options, helpFile, pickOrientation,
                                        helpOptions))
        return false;
    // If the final setup fails, the base window is taken down again and initStatus holds the code.
    if (const uint16_t code = shFinalInit(); code != 0) {
        done();
        initStatus = code;
        return false;
    }
    // The block colors are taken only once construction has succeeded.
    shBlockColor = colors.blockColor;
    shBlockMono = colors.blockMono;
    return true;
}

uint16_t ScrollingHelpWindow::shFinalInit() {
    // The history holds up to MAXPREVIOUSTOPICS entries; without storage for it the window cannot
    // be built.
    if (!hwStack.init(MAXPREVIOUSTOPICS)) return ECOUTOFMEMORY;
    // With HWADJUSTSCROLL the horizontal limit follows the file's longest line; otherwise it is
    // fixed at 30000.
    if ((hwFlags & HWADJUSTSCROLL) != 0)
        shSetMaxScroll();
    else
        setMaxScroll(30000);
    hwCursor = CUNORMAL;
    shBlockBegin = 0;
    shBlockEnd = 0;
    shBlockOn = false;
    // Block marking starts off, and copies are refused until a sender is set.
    shSend = noBlockSend;
    return 0;
}

void ScrollingHelpWindow::done() {
    AbstractHelpWindow::done();
}

void ScrollingHelpWindow::shSetMaxScroll() {
    // Without a header the limit is computed for a line length of 0.
    setMaxScrollForLineLen(hwHdrp ? hwHdrp->maxLineLen : 0);
}

// --- the text view's hooks ---------------------------------------------------------------------

TopicText ScrollingHelpWindow::viewText() const {
    if (!hwBufp) return TopicText{};
    // The view gets the whole topic buffer, not just the text up to its end mark.
    return TopicText{hwBufp->data(), hwBufp->size()};
}

HelpTextArea ScrollingHelpWindow::viewArea() const {
    return HelpTextArea{wXL, wXH, wYL, wYH, hwHelpPad};
}

void ScrollingHelpWindow::viewSetCursor(int x, int y) {
    // Coordinates are truncated to a byte, the width of the cursor fields.
    wCursorX = static_cast<uint8_t>(x);
    wCursorY = static_cast<uint8_t>(y);
}

// --- commands --------------------------------------------------------------------------------

bool ScrollingHelpWindow::shEvaluateCmd() {
    // The block commands do nothing unless HWBLOCKMARK is set. A true result ends the command
    // loop, and the movement commands keep it running.
    const bool blocks = (hwFlags & HWBLOCKMARK) != 0;
    switch (cwCmd) {
        case CCNONE:
            return false;
        case CCUP:
            shUpLine();
            return false;
        case CCDOWN:
            shDownLine();
            return false;
        case CCSCROLLUP:
            shScrollUp();
            return false;
        case CCSCROLLDN:
            shScrollDown();
            return false;
        case CCLEFT:
            shLeft();
            return false;
        case CCRIGHT:
            shRight();
            return false;
        case CCPAGEUP:
            shPageUp();
            return false;
        case CCPAGEDN:
            shPageDn();
            return false;
        case CCHOME:
            shStartOfLine();
            return false;
        case CCEND:
            shEndOfLine();
            return false;
        case CCTOPOFFILE:
            shTopOfFile();
            return false;
        case CCENDOFFILE:
            shEndOfFile();
            return false;
        case CCSCREENTOP:
            shScreenTop();
            return false;
        case CCSCREENBOT:
            shScreenBot();
            return false;
        case CCWORDLEFT:
            shWordLeft();
            return false;
        case CCWORDRIGHT:
            shWordRight();
            return false;
        case CCNEXTXREF:
            shXrefRight();
            return false;
        case CCPREVXREF:
            shXrefLeft();
            return false;
        case CCSELECT:
            // Following a reference stays in the loop; only going to the index can end it.
            return shSelectXref();
        case CCMOUSESEL:
            return shEvaluateMouseCmd();
        case CCPREVTOPIC:
            // Going back with an empty history does nothing.
            if (hwStack.elements() > 0) hwPopCurTopic();
            return false;
        case CCINDEX:
            if ((hwFlags & HWPICKINDEX) != 0) return hwHelpIndex();
            refuseWithBell(EPWARNING + ECNOPICKITEMS);  // a file without an index
            return false;
        case CCNESTED:
            // Without a nested hook the command is ignored.
            return hwUserNested != nullptr && hwUserNested(*this);
        case CCHELP:
            requestHelp(wHelpIndex);
            return false;
        case CCBLKBEGIN:
            if (blocks) shMarkBlockBegin();
            return false;
        case CCBLKEND:
            if (blocks) shMarkBlockEnd();
            return false;
        case CCBLKTOGGLE:
            if (blocks) shBlockToggle();
            return false;
        case CCBLKCOPY:
            return blocks ? shBlockCopy() : false;
        default:
            break;
    }
    // Every command that ends the loop first records where the user was.
    if (cwCmd == CCQUIT || cwCmd >= CCUSER0 || (cwCmd <= 255 && isExitCommand(cwCmd))) {
        hwPushCurTopic();
        return true;
    }
    return false;
}

bool ScrollingHelpWindow::shSelectXref() {
    // The reference under the cursor, or NOXREF when there is none.
    const uint16_t t = currentXrefTopic();
    if (t == NOXREF) return false;
    if (t == XREFFORINDEX) return hwHelpIndex();
    hwPushCurTopic();
    hwNewTopic(t);
    return false;
}

uint16_t ScrollingHelpWindow::currentXrefTopic() {
    // The cursor is converted to coordinates relative to the window's top-left corner.
    return shFindXrefTopic(wCursorX - wXL, wCursorY - wYL);
}

bool ScrollingHelpWindow::shBlockCopy() {
    // Refused when no block is marked, when its begin lies after its end, or when there is no
    // topic buffer.
    if (!shBlockOn || shBlockBegin > shBlockEnd || !hwBufp) return false;
    // A block never reaches past the topic buffer.
    const size_t size = hwBufp->size();
    if (shBlockBegin >= size) return false;
    // Example: buffer size 100, block 90 to 150: the end is clamped to 99 and 10 bytes are sent.
    const size_t end = std::min<size_t>(shBlockEnd, size - 1);
    return shSend(hwBufp->data() + shBlockBegin, static_cast<uint16_t>(end - shBlockBegin + 1),
                  *this);
}

}  // namespace vellor
