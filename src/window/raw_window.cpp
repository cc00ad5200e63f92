// Raw windows: construction, options, frames, errors and the simple state queries.
#include "window/raw_window.h"

#include "platform/errorcodes.h"
#include "platform/mouse.h"
#include "window/explode.h"

namespace vellor {

// rwDraw and rwErase use this to decide whether to run effects and to read or set the hardware
// cursor shape.
bool outputToScreen() {
    return outputReachesScreen();
}

RawWindow::~RawWindow() {
    // Descendants erase through their own done(); here only what is left is released.
    if ((wFlags & WACTIVE) != 0) rwErase();
    rwDone();
}

bool RawWindow::initCustom(int x1, int y1, int x2, int y2, const ColorSet& colors,
                           uint32_t options) {
    // The buffers are reset to empty and the flags cleared before anything can fail, so a done()
    // after a failure releases nothing stale and never erases.
    wCovers.init(1, 1, 1, 1, nullptr);
    wContents.init(1, 1, 1, 1, nullptr);
    wFrame.frZeroOut();
    aFrame.frZeroOut();
    wSaveCurrent = nullptr;
    wFramePtr = &wFrame;
    wInitCursor = cursorTypeScanLines(CUNORMAL);
    wFlags = 0;

    if (!AbstractWindow::init(static_cast<uint16_t>(x1), static_cast<uint16_t>(y1),
                              static_cast<uint16_t>(x2), static_cast<uint16_t>(y2))) {
        return false;
    }
    // An inverted rectangle would give negative buffer sizes: refused like one off the screen.
    if (x1 < 1 || y1 < 1 || x2 > currentWidth() || y2 > screenHeight || x1 > x2 || y1 > y2) {
        done();
        initStatus = ECWINCOORDSBAD;
        return false;
    }
    wScrWidth = static_cast<uint8_t>(currentWidth());
    wScrHeight = static_cast<uint8_t>(screenHeight);
    wTextColor = colors.textColor;
    wTextMono = colors.textMono;
    // WACTIVE is masked off because only rwDraw sets it.
    wFlags = options & ~WACTIVE;
    wBackChar = defBackChar;
    wRes = 0;
    wFramePos = FROUTSIDEFRAME;
    wHotCode = HSNONE;
    wUserVal = 0;

    bool bordered = (wFlags & WBORDERED) != 0;
    // A border puts the frame one cell outside the text area: text 10..20 gives frame 9..21. A
    // bordered text area starting at column 1 therefore fails in rwFrameSetup with ECWINCOORDSBAD.
    int fx1 = bordered ? x1 - 1 : x1;
    int fy1 = bordered ? y1 - 1 : y1;
    int fx2 = bordered ? x2 + 1 : x2;
    int fy2 = bordered ? y2 + 1 : y2;
    const FrameArray& chars = bordered ? defWindowFrame : noWindowFrame;
    uint16_t status = rwFrameSetup(fx1, fy1, fx2, fy2, chars, chars, colors, colors);
    if (status != 0) {
        done();
        // Only the remainder modulo 10000 is kept, so a status of 18100 would be stored as 8100.
        initStatus = status % 10000;
        return false;
    }

    wCursor = defCursor;
    // The cursor starts at the text area's top-left corner, in absolute coordinates.
    wCursorX = static_cast<uint8_t>(wXL);
    wCursorY = static_cast<uint8_t>(wYL);
    if (mouseInstalled) {
        // The mouse position kept for this window is relative to its mouse window, so it starts at
        // 1,1.
        wMouseCurX = 1;
        wMouseCurY = 1;
        wMouseCurOn = mouseCursorOn;
    }
    enableNormalOpen();
    return true;
}

// Builds in this order: covers, main frame, alternate frame, contents. With WNOCOVERSBUFFER or
// WCOVERSONDEMAND the covers rectangle gets coordinates only, and rwDraw allocates it on demand.
uint16_t RawWindow::rwFrameSetup(int fx1, int fy1, int fx2, int fy2, const FrameArray& mainChars,
                                 const FrameArray& altChars, const ColorSet& mainColors,
                                 const ColorSet& altColors) {
    if (fx1 < 1 || fy1 < 1 || fx2 > currentWidth() || fy2 > screenHeight || fx1 > fx2 ||
        fy1 > fy2) {
        return ECWINCOORDSBAD;
    }
    auto b = [](int v) { return static_cast<uint8_t>(v); };
    if ((wFlags & (WNOCOVERSBUFFER | WCOVERSONDEMAND)) == 0) {
        if (!wCovers.alloc(b(fx1), b(fy1), b(fx2), b(fy2))) return ECOUTOFMEMORY;
    } else {
        wCovers.init(b(fx1), b(fy1), b(fx2), b(fy2), nullptr);
    }
    if (!wFrame.init(b(fx1), b(fy1), b(fx2), b(fy2), mainChars, mainColors)) return initStatus;
    if (!aFrame.init(b(fx1), b(fy1), b(fx2), b(fy2), altChars, altColors)) return initStatus;

    uint8_t l, t, r, bt;
    // The contents rectangle is the area inside the frame, as the main frame reports it.
    wFrame.withinFrameCoords(l, t, r, bt);
    if ((wFlags & WSAVECONTENTS) != 0) {
        if (!wContents.alloc(l, t, r, bt)) {
            // If the contents buffer cannot be allocated, the covers buffer is released before
            // returning.
            wCovers.done();
            return ECOUTOFMEMORY;
        }
    } else {
        wContents.init(l, t, r, bt, nullptr);
    }
    return 0;
}

// Only releases the frames and rectangles; it never touches the screen, so callers must erase
// first.
void RawWindow::rwDone() {
    wFrame.done();
    aFrame.done();
    wCovers.done();
    wContents.done();
}

void RawWindow::done() {
    if (isActive()) erase();
    rwDone();
}

// Refused while the window is active, because the steps below rebuild buffers and frames.
void RawWindow::wOptionsOn(uint32_t options) {
    if (isActive()) {
        error(EPNONFATAL + ECWINISACTIVE);
        return;
    }
    if ((options & WBORDERED) != 0 && (wFlags & WBORDERED) == 0) {
        // Errors are cleared first so that rawError afterwards reflects only the border change.
        clearErrors();
        int xl = wFrame.frXL, yl = wFrame.frYL, xh = wFrame.frXH, yh = wFrame.frYH;
        rwSetBordered(true);
        // Grows the frame by one cell on each side. If that fails (for example off the screen),
        // the border type and the old frame rectangle are rebuilt instead.
        adjustFrameCoords(xl - 1, yl - 1, xh + 1, yh + 1);
        if (rawError() != 0) {
            rwSetBordered(false);
            adjustFrameCoords(xl, yl, xh, yh);
            return;
        }
        // Saved text no longer matches the resized area, so it is marked as not stored.
        wContents.storeContents(false);
    }
    if ((options & WCLEAR) != 0) {
        wFlags |= WCLEAR;
        // rwDraw prefers stored contents over WCLEAR, so the stored contents are dropped here to
        // let the clear take effect on the next draw.
        wContents.storeContents(false);
    }
    if ((options & WSAVECONTENTS) != 0 && (wFlags & WSAVECONTENTS) == 0) {
        uint8_t l, t, r, b;
        wFrame.withinFrameCoords(l, t, r, b);
        wContents.done();
        // The flag is set only after the allocation succeeds. On failure the rectangle keeps its
        // coordinates with no buffer.
        if (wContents.alloc(l, t, r, b)) {
            wFlags |= WSAVECONTENTS;
        } else {
            wContents.init(l, t, r, b, nullptr);
            error(ECOUTOFMEMORY);
            return;
        }
    }
    const uint32_t coversBits = WNOCOVERSBUFFER | WCOVERSONDEMAND;
    if ((options & coversBits) != 0) {
        // Leaving full-buffer mode frees the covers buffer but keeps its coordinates, which
        // on-demand allocation and rwErase rely on.
        if ((wFlags & coversBits) == 0) {
            uint8_t l, t, r, b;
            wCovers.coordinates(l, t, r, b);
            wCovers.done();
            wCovers.init(l, t, r, b, nullptr);
        }
        wFlags |= options & coversBits;
    }
    wFlags |= options & TOGWINDOWOPTIONS;
}

// Changes only the flag and the character sets of both frames; adjustFrameCoords moves the
// coordinates.
void RawWindow::rwSetBordered(bool on) {
    if (on) {
        wFlags |= WBORDERED;
    } else {
        wFlags &= ~WBORDERED;
    }
    wFrame.setFrameType(on ? defWindowFrame : noWindowFrame);
    aFrame.setFrameType(on ? defWindowFrame : noWindowFrame);
}

void RawWindow::adjustFrameCoords(int fx1, int fy1, int fx2, int fy2) {
    if (isActive()) {
        error(EPNONFATAL + ECWINISACTIVE);
        return;
    }
    // The characters and colours are copied out before rwDone frees the frames, so the rebuilt
    // frames keep the same look.
    FrameArray mainChars = wFrame.frChars;
    FrameArray altChars = aFrame.frChars;
    ColorSet mainColors{};
    ColorSet altColors{};
    wFrame.frGetColors(mainColors);
    aFrame.frGetColors(altColors);
    rwDone();
    uint16_t status = rwFrameSetup(fx1, fy1, fx2, fy2, mainChars, altChars, mainColors, altColors);
    if (status != 0) error(status);
}

// --- Errors ------------------------------------------------------------------------------------

void RawWindow::error(uint16_t code) {
    // Stores the code in wRes only; a later error overwrites an earlier one.
    wRes = code;
}

// Returns the first nonzero error in the order window, main frame, alternate frame, covers,
// contents. It clears wRes; the other sources are read through their own getters.
uint16_t RawWindow::getLastError() {
    uint16_t code = wRes;
    wRes = 0;
    if (code == 0) code = wFrame.getLastError();
    if (code == 0) code = aFrame.getLastError();
    if (code == 0) code = wCovers.srResult();
    if (code == 0) code = wContents.srResult();
    return code;
}

// Same order as getLastError but clears nothing, so callers can test whether an operation
// succeeded.
uint16_t RawWindow::rawError() {
    if (wRes != 0) return wRes;
    if (uint16_t c = wFrame.peekLastError(); c != 0) return c;
    if (uint16_t c = aFrame.peekLastError(); c != 0) return c;
    if (wCovers.srRes != 0) return wCovers.srRes;
    return wContents.srRes;
}

uint16_t RawWindow::peekLastError() {
    return rawError();
}

// --- State -------------------------------------------------------------------------------------

bool RawWindow::isActive() {
    return (wFlags & WACTIVE) != 0;
}
bool RawWindow::isCurrent() {
    return currentWindow == this;
}
Frame* RawWindow::mainFramePtr() {
    return &wFrame;
}
Frame* RawWindow::altFramePtr() {
    return &aFrame;
}
Frame* RawWindow::activeFramePtr() {
    // The qualified RawWindow::isCurrent ignores a StackWindow's parent. The alternate frame is
    // chosen only when this window itself is not current and WALTFRAME is set.
    return (RawWindow::isCurrent() || (wFlags & WALTFRAME) == 0) ? &wFrame : &aFrame;
}
void RawWindow::markCurrent() {
    currentWindow = this;
}

uint8_t RawWindow::textAreaAttr() const {
    return colorMono(wTextColor, wTextMono);
}

CursorType RawWindow::rwClassifyCursorType() {
    return classifyCursorType();
}

// --- Position evaluation -------------------------------------------------------------------------

void RawWindow::evaluatePos(int x, int y) {
    // Values are clamped before narrowing: -3 becomes 0 and 300 becomes 255.
    auto b = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    // The results land in wFramePos, wHotCode and wUserVal, and posResults reads them back.
    activeFramePtr()->evaluatePos(b(x), b(y), wXL, wYL, wXH, wYH, wFramePos, wHotCode, wUserVal);
}

void RawWindow::evaluateMousePos() {
    if (!mouseInstalled) return;
    uint8_t x = 0, y = 0, buttons = 0;
    mouseWhereXYAbs(x, y, buttons);
    evaluatePos(x, y);
}

int32_t RawWindow::posResults(FramePosType& framePos, uint8_t& hotCode) const {
    framePos = wFramePos;
    hotCode = wHotCode;
    return wUserVal;
}

}  // namespace vellor
