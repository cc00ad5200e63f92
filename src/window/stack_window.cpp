// Stack windows: drawing and erasing in stack order, bringing a covered window to the front, and
// the wrapped output operations that also work on covered windows.
#include "window/stack_window.h"

#include "platform/errorcodes.h"

namespace vellor {

// The default stack hook; it does nothing.
void noStackProc(StackWindow&) {}

StackWindow::~StackWindow() {
    // Qualified so that StackWindow's stack cleanup runs, and not a descendant's done(), which no
    // longer applies once the descendant's destructor has finished.
    StackWindow::done();
}

bool StackWindow::initCustom(int x1, int y1, int x2, int y2, const ColorSet& colors,
                             uint32_t options) {
    // Child and parent links are reset before the base init; the stack fields are set only if it
    // succeeds.
    wChildList.clear();
    wActiveChild = nullptr;
    wParentPtr = nullptr;
    if (!RawWindow::initCustom(x1, y1, x2, y2, colors, options)) return false;
    wActiveStack = &wStack;
    wStackProc = noStackProc;
    wNumber = 0;
    return true;
}

void StackWindow::done() {
    wChildList.clear();
    // erase works only on the current window, so a covered window is first brought to the front
    // through select.
    if (isActive() && !isCurrent()) select();
    if (isActive()) erase();
    // If the window is still active here, select failed to uncover it. It is then unlinked from
    // the stack and from every window's return pointer so that nothing dangles.
    if ((wFlags & WACTIVE) != 0 && wActiveStack != nullptr) {
        // Still covered and unreachable: the screen cannot be restored, but nothing may keep
        // pointing at a window that is going away.
        for (int i = 1; i <= wActiveStack->sp(); ++i) {
            StackWindow* w = wActiveStack->peek(i);
            if (w != nullptr && w->wSaveCurrent == this) w->wSaveCurrent = wSaveCurrent;
        }
        wActiveStack->removeWindow(this);
        if (currentWindow == this) currentWindow = wSaveCurrent;
        // WACTIVE is cleared by hand so that RawWindow::done does not try to erase again.
        wFlags &= ~WACTIVE;
        wNumber = 0;
    }
    RawWindow::done();
}

void StackWindow::draw() {
    if (isActive()) {
        if (isCurrent()) {
            updateContents();
        } else {
            error(EPNONFATAL + ECWININACCESSIBLE);
        }
        return;
    }
    WindowStack& stack = *wActiveStack;
    // Numbers are assigned only while WSACTIVATED is clear, so windows redrawn during select or
    // activateWrite keep their numbers.
    if ((stack.wsFlags & WSACTIVATED) == 0) assignNumber();
    const int before = stack.sp();
    stack.push(this);
    // A push that leaves sp unchanged was refused.
    if (stack.sp() == before) {
        // No room on the stack (its status says 8): the window is not shown.
        if ((stack.wsFlags & WSACTIVATED) == 0) wNumber = 0;
        return;
    }
    rwDraw();
    if (!isActive()) {
        // The covers buffer could not be had (error 8 in the main frame): take the window off the
        // stack again and give the screen back to the window it came from.
        if (stack.topWindow() == this) stack.pop();
        if ((stack.wsFlags & WSACTIVATED) == 0) wNumber = 0;
        if (currentWindow == this) {
            currentWindow = wSaveCurrent;
            if (currentWindow != nullptr) currentWindow->rwSetWindowState();
        }
    }
}

// Only the current window may be erased; it is popped only if it is on top.
void StackWindow::erase() {
    if (!isActive()) {
        error(EPNONFATAL + ECWINNOTACTIVE);
        return;
    }
    if (!isCurrent()) {
        error(EPNONFATAL + ECWININACCESSIBLE);
        return;
    }
    rwErase();
    if ((wActiveStack->wsFlags & WSACTIVATED) == 0) wNumber = 0;
    if (wActiveStack->topWindow() == this) wActiveStack->pop();
}

bool StackWindow::isCurrent() {
    // A child window counts as current when its parent is.
    return RawWindow::isCurrent() || (wParentPtr != nullptr && wParentPtr->isCurrent());
}

void StackWindow::updateContents() {
    RawWindow::updateContents();
}

void StackWindow::assignNumber() {
    wNumber = wActiveStack->wsFreeNumber();
    // wStackProc runs after the number is set, so the hook sees the new wNumber.
    if (wStackProc != nullptr) wStackProc(*this);
}

void StackWindow::activateWrite() {
    // Already in front on the physical screen: nothing needs uncovering.
    if (isCurrent() && outputToScreen()) return;
    WindowStack& stack = *wActiveStack;
    const int index = stack.wsFindWindow(this);
    if (index == 0) {
        stack.error(EPNONFATAL + ECWININACCESSIBLE);
        return;
    }
    if (!stack.wsActivate()) {
        stack.error(ECOUTOFMEMORY);
        return;
    }
    uint16_t initCursor = 0;
    // The windows from position index + 1 up are taken off, uncovering this one without drawing
    // it. deactivateWrite puts them back.
    if (!stack.wsPopWindows(index + 1, initCursor)) stack.error(EPNONFATAL + ECWININACCESSIBLE);
}

// Redraws, in stacking order, the windows taken off between sp+1 and wsLevel, then ends the
// activation.
void StackWindow::deactivateWrite() {
    WindowStack& stack = *wActiveStack;
    if (stack.wsLevel == 0) return;
    const int first = stack.sp() + 1;
    const int last = stack.wsLevel;
    for (int i = first; i <= last; ++i) {
        if (StackWindow* w = stack.peek(i); w != nullptr) w->draw();
    }
    stack.wsDeactivate();
}

// The windows above this one are taken off, this one is taken off too, the others are redrawn in
// their order, and this window is drawn last so it ends up on top.
void StackWindow::select() {
    if (!isActive()) {
        draw();
        return;
    }
    if (isCurrent()) {
        updateContents();
        return;
    }
    WindowStack& stack = *wActiveStack;
    const int index = stack.wsFindWindow(this);
    if (index == 0) {
        stack.error(EPNONFATAL + ECWININACCESSIBLE);
        return;
    }
    if (!stack.wsActivate()) {
        stack.error(ECOUTOFMEMORY);
        return;
    }
    RawWindow* saved = nullptr;
    StackWindow* top = stack.topWindow();
    // If the top window is not current, it is drawn again first to become current before popping
    // starts. The previous current window is remembered in saved.
    if (top != nullptr && !top->isCurrent()) {
        saved = currentWindow;
        top->rwDraw();
    }
    uint16_t initCursor = wInitCursor;
    if (stack.wsPopWindows(index, initCursor)) {
        if (currentWindow == nullptr) {
            // The window that ends up lowest must put back the cursor found before all of them.
            if (stack.wsLevel > 1) {
                if (StackWindow* second = stack.peek(2); second != nullptr) {
                    second->wInitCursor = initCursor;
                }
            } else if (saved != nullptr) {
                saved->wInitCursor = initCursor;
            }
        }
        for (int i = index + 1; i <= stack.wsLevel; ++i) {
            if (StackWindow* w = stack.peek(i); w != nullptr) w->draw();
        }
        draw();
    } else {
        stack.error(EPNONFATAL + ECWININACCESSIBLE);
        // Whatever was taken off goes back, so that no window vanishes from the screen.
        const int first = stack.sp() + 1;
        for (int i = first; i <= stack.wsLevel; ++i) {
            if (StackWindow* w = stack.peek(i); w != nullptr) w->draw();
        }
    }
    // The activation is ended on both paths.
    stack.wsDeactivate();
}

// --- Wrapped output operations ------------------------------------------------------------------

StackWindow* StackWindow::swPrepWrite(bool& activated, RawWindow*& savedCurrent) {
    activated = false;
    bool reachable = true;
    if (isActive() && !isCurrent()) {
        clearErrors();
        activateWrite();
        activated = true;
        // The stack keeps its own errors: a window that could not be uncovered is still not
        // current, and writing to it then would paint over the windows above it.
        reachable = rawError() == 0 && isCurrent();
    }
    // Captured after activateWrite, so swUnprepWrite restores the current window as it stands once
    // the window is uncovered.
    savedCurrent = currentWindow;
    if (!reachable) return nullptr;
    if (wActiveChild != nullptr) {
        currentWindow = wActiveChild;
        return wActiveChild;
    }
    return this;
}

void StackWindow::swUnprepWrite(bool activated, RawWindow* savedCurrent) {
    // currentWindow is restored before the covering windows are redrawn.
    currentWindow = savedCurrent;
    if (activated) deactivateWrite();
}

void StackWindow::wFastText(const std::string& s, int row, int col) {
    bool activated = false;
    RawWindow* saved = nullptr;
    if (StackWindow* t = swPrepWrite(activated, saved); t != nullptr) {
        t->RawWindow::wFastText(s, row, col);
    }
    // Always runs, even when no target was returned, so an activation is always undone.
    swUnprepWrite(activated, saved);
}

void StackWindow::clear() {
    bool activated = false;
    RawWindow* saved = nullptr;
    if (StackWindow* t = swPrepWrite(activated, saved); t != nullptr) {
        t->rwClear();
        // After clearing, the cursor is moved to the text area's home position.
        t->wGotoXY(1, 1);
    }
    swUnprepWrite(activated, saved);
}

void StackWindow::saveContents() {
    bool activated = false;
    RawWindow* saved = nullptr;
    if (StackWindow* t = swPrepWrite(activated, saved); t != nullptr) t->rwSaveContents();
    swUnprepWrite(activated, saved);
}

void StackWindow::scrollHoriz(int cols) {
    bool activated = false;
    RawWindow* saved = nullptr;
    if (StackWindow* t = swPrepWrite(activated, saved); t != nullptr) {
        // Scrolls across the target's full text width.
        t->rwScrollHorizPart(cols, t->wXH);
    }
    swUnprepWrite(activated, saved);
}

void StackWindow::scrollVert(int rows) {
    bool activated = false;
    RawWindow* saved = nullptr;
    if (StackWindow* t = swPrepWrite(activated, saved); t != nullptr) t->rwScrollVert(rows);
    swUnprepWrite(activated, saved);
}

void StackWindow::drawAllSliders(int32_t horizValue, int32_t vertValue) {
    bool activated = false;
    RawWindow* saved = nullptr;
    if (StackWindow* t = swPrepWrite(activated, saved); t != nullptr) {
        // The top and bottom sliders take the horizontal value, and the left and right sliders
        // take the vertical value.
        t->drawSlider(FRTT, horizValue);
        t->drawSlider(FRBB, horizValue);
        t->drawSlider(FRLL, vertValue);
        t->drawSlider(FRRR, vertValue);
    }
    swUnprepWrite(activated, saved);
}

void StackWindow::changeAllScrollBars(int32_t horizMin, int32_t horizMax, int32_t vertMin,
                                      int32_t vertMax) {
    bool activated = false;
    RawWindow* saved = nullptr;
    if (StackWindow* t = swPrepWrite(activated, saved); t != nullptr) {
        t->changeScrollBar(FRTT, horizMin, horizMax);
        t->changeScrollBar(FRBB, horizMin, horizMax);
        t->changeScrollBar(FRLL, vertMin, vertMax);
        t->changeScrollBar(FRRR, vertMin, vertMax);
    }
    swUnprepWrite(activated, saved);
}

}  // namespace vellor
