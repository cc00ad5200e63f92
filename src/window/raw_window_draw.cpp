// Raw windows: showing a window over the screen and removing it, with the console state
// (Crt window, text attribute, cursor, mouse) saved and re-established around it.
#include <algorithm>

#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/mouse.h"
#include "window/raw_window.h"

namespace vellor {

namespace {
// The scan-line value passed to restoreCursorState when output does not reach the physical screen.
constexpr uint16_t HIDDENSCANLINES = 0x2000;
}

void RawWindow::rwDraw() {
    const bool wasActive = (wFlags & WACTIVE) != 0;
    const bool physical = outputToScreen();

    // Only the first draw records the console state. Later draws of an active window must not
    // overwrite it with this window's own settings.
    if (!wasActive) {
        // What to put back when this window is erased as the last one.
        uint16_t xy = 0, scanLines = 0;
        getCursorState(xy, scanLines);
        wInitXY = xy;
        if (physical) {
            wInitCursor = scanLines;
        } else if (currentWindow != nullptr) {
            wInitCursor = cursorTypeScanLines(currentWindow->wCursor);
        }
        wWindMin = windMin;
        wWindMax = windMax;
        wTextAttr = textAttr;
        if (mouseInstalled && (wFlags & (WSETMOUSE | WFULLMOUSEWINDOW)) != 0) {
            // The low corner is stored one higher than mouseXLo and mouseYLo, while the high
            // values are stored as they are; rwErase hands all four back to mouseWindow.
            wMouseXL = static_cast<uint8_t>(mouseXLo + 1);
            wMouseYL = static_cast<uint8_t>(mouseYLo + 1);
            wMouseXH = mouseXHi;
            wMouseYH = mouseYHi;
            uint8_t buttons = 0;
            mouseWhereXY(wMInitX, wMInitY, buttons);
            wMCurOn = mouseCursorOn;
        }
    }

    bool wasCurrent = false;
    if (currentWindow != nullptr) {
        if (currentWindow == this) {
            wasCurrent = true;
        } else {
            // The current window steps back behind this one.
            RawWindow* c = currentWindow;
            // The covered window's cursor, mouse and contents are saved before this window draws
            // over it.
            c->rwSaveWindowState();
            c->rwSaveContents();
            if ((c->wFlags & WALTFRAME) != 0) {
                ComposedDraw once;
                c->wFrame.eraseShadows();
                c->markNotCurrent();
                c->aFrame.draw();
            }
        }
    }

    hiddenCursor();
    window(wXL, wYL, wXH, wYH);
    textAttr = textAreaAttr();
    // The window to return to is recorded only on a first draw made from another window, so that
    // rwErase can make it current again.
    if (!wasCurrent && !wasActive) wSaveCurrent = currentWindow;
    markCurrent();
    gotoXYAbs(wCursorX, wCursorY);

    if (!wasActive) {
        if ((wFlags & WNOCOVERSBUFFER) == 0) {
            // On an allocation failure the function returns with WACTIVE clear and this window
            // already marked current; StackWindow::draw detects this and undoes it.
            if ((wFlags & WCOVERSONDEMAND) != 0 &&
                !wCovers.alloc(static_cast<uint8_t>(wFrame.frXL), static_cast<uint8_t>(wFrame.frYL),
                               static_cast<uint8_t>(wFrame.frXH),
                               static_cast<uint8_t>(wFrame.frYH))) {
                wFrame.error(ECOUTOFMEMORY);
                return;
            }
            // The screen under the frame is saved before WACTIVE is set and before the open effect
            // paints over it.
            wCovers.copyFromScreen();
        }
        wFlags |= WACTIVE;
        if (physical && wOpenProc != nullptr) wOpenProc(*this);
        // Stored contents take priority over WCLEAR; when neither applies, whatever was under the
        // window stays in the text area.
        if ((wFlags & WSAVECONTENTS) != 0 && wContents.haveContents()) {
            wContents.copyToScreen();
        } else if ((wFlags & WCLEAR) != 0) {
            rwClearContents();
        }
        wFrame.draw();
    } else if ((wFlags & WALTFRAME) != 0) {
        ComposedDraw once;
        aFrame.eraseShadows();
        wFrame.draw();
    }

    updateContents();
    applyMouseState();
    if (physical) setCursor(wCursor);
}

void RawWindow::rwErase() {
    // Erasing an inactive window is a no-op.
    if ((wFlags & WACTIVE) == 0) return;
    const bool physical = outputToScreen();
    const bool wasCurrent = RawWindow::isCurrent();

    if (wasCurrent) {
        // The cursor and contents are saved so that drawing the window again restores them.
        rwSaveWindowState();
        rwSaveContents();
        hiddenCursor();
    }
    // Shadows are erased from whichever frame is on the screen: the alternate one only when the
    // window is covered and uses it.
    if (!wasCurrent && (wFlags & WALTFRAME) != 0) {
        aFrame.eraseShadows();
    } else {
        wFrame.eraseShadows();
    }
    wFrame.clearSliders();
    if ((wFlags & WALTFRAME) != 0) aFrame.clearSliders();

    // The close effect runs while the old picture is still up, because it restores strips from
    // wCovers. The full copy below then completes the restore.
    if (physical && wCloseProc != nullptr) wCloseProc(*this);

    if ((wFlags & WNOCOVERSBUFFER) == 0) {
        wCovers.copyToScreen();
        // In on-demand mode the buffer is freed, but its coordinates are kept for the next draw.
        if ((wFlags & WCOVERSONDEMAND) != 0) {
            uint8_t l, t, r, b;
            wCovers.coordinates(l, t, r, b);
            wCovers.done();
            wCovers.init(l, t, r, b, nullptr);
        }
    }
    if (wasCurrent) {
        markNotCurrent();
        currentWindow = wSaveCurrent;
    }
    // WACTIVE is cleared before the previous window's state is reinstated.
    wFlags &= ~WACTIVE;

    // Erasing a window that is not current leaves the Crt window, cursor and mouse alone.
    if (!wasCurrent) return;
    if (currentWindow != nullptr) {
        RawWindow* c = currentWindow;
        if ((c->wFlags & WALTFRAME) != 0) {
            ComposedDraw once;
            c->aFrame.eraseShadows();
            c->wFrame.draw();
        }
        // The window that was current before this one's first draw gets back its Crt window,
        // attribute, cursor and mouse.
        c->rwSetWindowState();
    } else {
        // The last window is gone: the console as it was before its first draw.
        if (mouseInstalled && (wFlags & (WSETMOUSE | WFULLMOUSEWINDOW)) != 0) {
            mouseWindow(wMouseXL, wMouseYL, wMouseXH, wMouseYH);
            mouseGotoXY(wMInitX, wMInitY);
            showMousePrim(wMCurOn);
        }
        windMin = wWindMin;
        windMax = wWindMax;
        textAttr = wTextAttr;
        // When output is not physical, the cursor is restored with HIDDENSCANLINES instead of the
        // recorded shape.
        restoreCursorState(wInitXY, physical ? wInitCursor : HIDDENSCANLINES);
    }
}

void RawWindow::rwSaveWindowState() {
    wCursorX = static_cast<uint8_t>(whereXAbs());
    wCursorY = static_cast<uint8_t>(whereYAbs());
    // The shape is read only from the physical screen, and an unclassifiable shape (CUUNKNOWN)
    // keeps the previous wCursor.
    if (outputToScreen()) {
        CursorType ct = rwClassifyCursorType();
        if (ct != CUUNKNOWN) wCursor = ct;
    }
    if (mouseInstalled && (wFlags & WSETMOUSE) != 0) {
        uint8_t buttons = 0;
        mouseWhereXY(wMouseCurX, wMouseCurY, buttons);
        wMouseCurOn = mouseCursorOn;
    }
}

void RawWindow::rwSetWindowState() {
    window(wXL, wYL, wXH, wYH);
    textAttr = textAreaAttr();
    gotoXYAbs(wCursorX, wCursorY);
    applyMouseState();
    if (outputToScreen()) setCursor(wCursor);
}

void RawWindow::applyMouseState() {
    if (!mouseInstalled) return;
    // WFULLMOUSEWINDOW takes precedence over WSETMOUSE; with neither flag the mouse is left as it
    // is.
    if ((wFlags & WFULLMOUSEWINDOW) != 0) {
        fullMouseWindow();
    } else if ((wFlags & WSETMOUSE) != 0) {
        mouseWindow(wFrame.frXL, wFrame.frYL, wFrame.frXH, wFrame.frYH);
        mouseGotoXY(wMouseCurX, wMouseCurY);
        showMousePrim(wMouseCurOn);
    }
}

void RawWindow::rwSaveContents() {
    if ((wFlags & WSAVECONTENTS) == 0) return;
    wContents.copyFromScreen();
    // The contents are marked as stored so that the next rwDraw copies them back instead of
    // clearing.
    wContents.storeContents(true);
}

void RawWindow::fillRect(int left, int top, int right, int bottom) {
    // An empty column range is skipped; an empty row range makes the loop run zero times.
    if (right < left) return;
    MouseHider hider;
    const uint8_t attr = textAreaAttr();
    for (int row = top; row <= bottom; ++row) {
        fastFill(right - left + 1, wBackChar, row, left, attr);
    }
}

void RawWindow::rwClear() {
    fillRect(wXL, wYL, wXH, wYH);
}

void RawWindow::rwClearContents() {
    uint8_t l, t, r, b;
    wContents.coordinates(l, t, r, b);
    fillRect(l, t, r, b);
}

}  // namespace vellor
