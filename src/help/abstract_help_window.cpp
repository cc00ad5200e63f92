// Construction and destruction of a help window, its two frames and the change of mode.
#include "help/abstract_help_window.h"

#include <algorithm>
#include <utility>

#include "command/command_codes.h"
#include "command/key_tables.h"
#include "pick/pick_snaking.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/errorcodes.h"

namespace vellor {

namespace {

// The set contains CCPREVTOPIC only.
ByteSet makeHelpExitCommands() {
    ByteSet s;
    s.set(CCPREVTOPIC);
    return s;
}

// The pick list asks its string procedure only when itemString is not overridden; the help
// window always overrides it, so this one is never reached and offers nothing.
void noItemString(uint16_t, PkMode, PkItemType&, std::string& s, PickList&) {
    s.clear();
}

}  // namespace

// Built once, during static initialization.
const ByteSet helpExitCommands = makeHelpExitCommands();

// The default nested hook never ends the display loop.
bool noNestedAction(AbstractHelpWindow&) {
    return false;
}

AbstractHelpWindow::~AbstractHelpWindow() {
    // A qualified call, so this class's done() runs.
    AbstractHelpWindow::done();
}

bool AbstractHelpWindow::initDeluxe(int x1, int y1, int x2, int y2, const ColorSet& colors,
                                    uint32_t options, const std::string& helpFile,
                                    PkListProc pickOrientation, uint16_t helpOptions) {
    // The file name is cut to at most 79 characters.
    hwHelpFile = helpFile.substr(0, 79);
    hwRawInit();
    // Option bits in BADHELPOPTIONS are dropped.
    hwFlags = helpOptions & ~BADHELPOPTIONS;
    // Reader errors go to gotError, with no message text.
    setErrorReporter([this](uint16_t code) { gotError(code, ""); });
    setMatchWindow(this);

    uint16_t code = hwOpenHelp(hwHelpFile);
    if (code == 0) code = hwCheckHeader();
    if (code != 0) {
        done();
        // Only the last four decimal digits are kept, so 18100 would become 8100.
        initStatus = code % 10000;
        return false;
    }
    // This must follow the header check, since it reads hwHdrp->windowWidth.
    hwSetWidth(options, x1, x2);

    // The item width is the longest name plus the padding on both sides, capped at 255: a name of
    // 30 with pad 1 gives 32.
    const int itemWidth = std::min(255, hwHdrp->longestPick + 2 * hwPickPad);
    // The window keeps the height it was given, however few index items there are.
    if (!PickList::initDeluxe(x1, y1, x2, y2, colors, options, static_cast<uint8_t>(itemWidth),
                              hwHdrp->pickTopics, noItemString, pickOrientation, singleChoice,
                              DEFPICKOPTIONS & ~PKMINHEIGHT)) {
        // initStatus is saved and restored around done().
        const uint16_t status = initStatus;
        done();
        initStatus = status;
        return false;
    }
    // done() relies on this flag to decide whether to call PickList::done.
    hwFlags |= HWPICKLISTINIT;
    hwSetHelpAttrs(colors);
    // This runs after the pick list is built, because it copies wFrame and reads wXL and pkItems.
    hwInitPart2();

    // With a static name buffer, the names are loaded once here; otherwise updateContents loads
    // them for each redraw.
    if ((hwFlags & HWSTATICNAMEBUFFER) != 0) {
        code = hwLoadTopicNames();
        if (code != 0) {
            done();
            initStatus = code % 10000;
            return false;
        }
    }
    return true;
}

void AbstractHelpWindow::hwRawInit() {
    HelpFileReader::done();
    hwCurTopic = 0;
    hwPrvTopic = 0;
    hwPckTopic = 0;
    hwFlags = 0;
    hwHelpPad = 1;
    hwPickPad = 1;
    hwTopicHdr = 255;
    hwHdrPadSize = 0;
    hwMaxHdrLen = 0;
    hwPrevHotSpot = 0;
    hwPrevSpotPos = FRTL;
    pkClearMoreRec(hwMoreRec);
    hwUserNested = noNestedAction;
}

void AbstractHelpWindow::hwSetWidth(uint32_t options, int x1, int& x2) {
    // Only x2 = 0 is computed.
    if (x2 != 0) return;
    // With windowWidth 60, x1 5 and pad 1, x2 is 66; a bordered window is limited to
    // currentWidth() - 1.
    x2 = hwHdrp->windowWidth + x1 + 2 * hwHelpPad - 1;
    const int limit = (options & WBORDERED) != 0 ? currentWidth() - 1 : currentWidth();
    x2 = std::min(x2, limit);
}

void AbstractHelpWindow::helpAttrEntry(uint8_t code, int& itype, int& selected, int& index) {
    // Entries 24..29 of a colour row: codes 0..3, then 5 (reference) and 4 (selected reference).
    int entry = 24;
    // Code 2 gives entry 26 (itype 3, selected 0, index 2); code 4 gives 29 (3,1,1); code 5 gives
    // 28 (3,1,0).
    if (code <= 3)
        entry += code;
    else if (code == 4)
        entry = 29;
    else
        entry = 28;
    // The entry splits as itype*8 + selected*4 + index.
    itype = entry / 8;
    selected = (entry % 8) / 4;
    index = entry % 4;
}

void AbstractHelpWindow::hwSetHelpAttrs(const ColorSet& colors) {
    const uint8_t color[6] = {colors.textColor,      colors.flexAHelpColor, colors.flexBHelpColor,
                              colors.flexCHelpColor, colors.selXrefColor,   colors.unselXrefColor};
    const uint8_t mono[6] = {colors.textMono,      colors.flexAHelpMono, colors.flexBHelpMono,
                             colors.flexCHelpMono, colors.selXrefMono,   colors.unselXrefMono};
    for (uint8_t code = 0; code < 6; ++code) {
        int t, s, i;
        helpAttrEntry(code, t, s, i);
        // Row 1 of pkColors holds the colour attributes and row 0 the mono ones.
        pkColors[1][t][s][i] = color[code];
        pkColors[0][t][s][i] = mono[code];
    }
}

uint8_t AbstractHelpWindow::hwSetAttr(uint8_t code) const {
    int t, s, i;
    helpAttrEntry(code, t, s, i);
    // pkColorPtr & 1 selects the colour or mono row.
    return pkColors[pkColorPtr & 1][t][s][i];
}

void AbstractHelpWindow::hwInitPart2() {
    cwCmdPtr = &helpCommands;
    cwUnitCode = UCHELP;
    initHelpFrame();
    hwCursor = CUHIDDEN;
    // The help-mode cursor starts on the top row, pad columns inside the left edge; hwSetHelpMode
    // swaps it in.
    hwCursorX = static_cast<uint8_t>(wXL + hwHelpPad);
    hwCursorY = static_cast<uint8_t>(wYL);
    // An empty index clears HWPICKINDEX.
    if (pkItems == 0) hwFlags &= ~HWPICKINDEX;
    setExitCommands(helpExitCommands);
    if ((dosVersion() & 0xFF) < 3) helpFileOpenMode = 0;
}

void AbstractHelpWindow::initHelpFrame() {
    hwFrame.frZeroOut();
    // The flag is set only when the copy succeeds, so done() frees only a frame that was built.
    if (hwFrame.frInitFrom(wFrame)) hwFlags |= HWHELPFRAMEINIT;
}

void AbstractHelpWindow::done() {
    // The history, the more record and the help frame are released first, and the pick list last.
    hwStack.done();
    pkDoneMoreRec(hwMoreRec);
    pkClearMoreRec(hwMoreRec);
    if ((hwFlags & HWHELPFRAMEINIT) != 0) {
        hwFrame.done();
        hwFlags &= ~HWHELPFRAMEINIT;
    }
    // This is read before hwFlags is cleared below.
    const bool pickBuilt = (hwFlags & HWPICKLISTINIT) != 0;
    HelpFileReader::done();
    hwFlags = 0;
    if (pickBuilt) PickList::done();
}

// --- frames and headers ---------------------------------------------------------------------

void AbstractHelpWindow::addTopicHeader(uint8_t padSize, uint8_t maxLen, HeaderPosType posn) {
    // The topic header starts empty and its index is remembered; it is filled in later.
    hwFrame.addHeader("", posn);
    // On failure the error is reported and hwTopicHdr keeps its old value.
    if (hwFrame.getLastError() != 0) {
        gotError(ECOUTOFMEMORY, "Insufficient memory");
        return;
    }
    hwTopicHdr = hwFrame.getLastHeaderIndex();
    hwMaxHdrLen = maxLen;
    hwHdrPadSize = padSize;
}

void AbstractHelpWindow::addMoreHelpHeader(const std::string& moreString, HeaderPosType posn,
                                           const std::string& upString,
                                           const std::string& downString,
                                           const std::string& sepString, uint8_t upPos,
                                           uint8_t downPos, uint8_t sepPos) {
    // The more string is cut to 80 characters and each part to MOREMAXPART.
    const uint16_t code =
        pkInitMoreRec(hwMoreRec, hwFrame, moreString.substr(0, 80), posn,
                      upString.substr(0, MOREMAXPART), downString.substr(0, MOREMAXPART),
                      sepString.substr(0, MOREMAXPART), upPos, downPos, sepPos, ' ');
    if (code != 0) gotError(code, "");
}

void AbstractHelpWindow::setPrevTopicHotSpot(uint8_t hotCode, FrameCharType framePos) {
    hwPrevHotSpot = hotCode;
    hwPrevSpotPos = framePos;
}

void AbstractHelpWindow::hwChangeHeader(uint8_t hdrNum, const std::string& s) {
    if (!rwValidMainHeader(hdrNum)) return;
    if ((hwFlags & HWMODECHANGEPENDING) != 0) {
        // The whole frame is drawn soon: only the text changes now.
        bool redraw = false;
        wFrame.changeHeaderString(hdrNum, s, redraw);
    } else {
        changeHeader(hdrNum, s);
    }
}

void AbstractHelpWindow::hwSetHelpMode(bool on) {
    if (helpModeActive() == on) return;
    // The frames are exchanged and then the cursors, so wFrame and wCursor always belong to the
    // mode that shows, and the hw* fields to the other one.
    wFrame.frExchange(hwFrame);
    std::swap(wCursor, hwCursor);
    std::swap(wCursorX, hwCursorX);
    std::swap(wCursorY, hwCursorY);
    if (isCurrent()) {
        // Turning help mode on only marks the frame for drawing later. Turning it off erases the
        // help frame's shadows and draws the index frame as one composed draw.
        if (on) {
            hwFlags |= HWMODECHANGEPENDING;
        } else {
            ComposedDraw once;
            hwFrame.eraseShadows();
            wFrame.draw();
        }
        // The cursor is placed only when the window is current.
        setCursor(wCursor);
        gotoXYAbs(wCursorX, wCursorY);
    }
    if (on)
        hwFlags |= HWHELPMODEACTIVE;
    else
        hwFlags &= ~HWHELPMODEACTIVE;
}

// --- drawing and running ----------------------------------------------------------------------

void AbstractHelpWindow::draw() {
    PickList::draw();
}

void AbstractHelpWindow::updateContents() {
    if (helpModeActive()) {
        // Topic 0 in help mode shows an empty interior.
        if (hwCurTopic == 0)
            clear();
        else
            hwUpdateHelp();
        StackWindow::updateContents();
        return;
    }
    // Index mode: the names are needed only while the items are drawn.
    const bool loadHere = !hwOfsp.has_value();
    if (loadHere) {
        if (const uint16_t code = hwLoadTopicNames(); code != 0) {
            // The error is reported as nonfatal and the items are not drawn.
            gotError(EPNONFATAL + code, "");
            return;
        }
    }
    PickList::updateContents();
    if (loadHere) hwFreeTopicNames();
}

void AbstractHelpWindow::processSelf() {
    // An empty history shows the index; otherwise the newest entry is shown.
    if (hwStack.elements() == 0)
        hwPickHelpTopic();
    else
        hwShowTopTopic();
}

}  // namespace vellor
