// The window stack: numbering, reachability of covered windows and the virtual screen that
// lets them be worked on off the screen.
#include "window/window_stack.h"

#include <algorithm>

#include "window/stack_window.h"

namespace vellor {

WindowStack wStack;

int WindowStack::wsFindWindow(const StackWindow* w) const {
    // Scans from the top down; the first entry without WSAVECONTENTS or WUSERCONTENTS ends the
    // search with 0, so w is found only when it and every window above it carry one of those bits.
    for (int i = sp(); i >= 1; --i) {
        const StackWindow* entry = peek(i);
        if (entry == nullptr || (entry->wFlags & (WSAVECONTENTS | WUSERCONTENTS)) == 0) return 0;
        if (entry == w) return i;
    }
    return 0;
}

bool WindowStack::wsActivate() {
    // The buffer is kept only while its size still matches the output screen; otherwise it is
    // reallocated.
    if (!wsScreen.vsAllocated || wsScreen.vsWidth != virtualWidth ||
        wsScreen.vsHeight != virtualHeight) {
        wsScreen.done();
        if (!wsScreen.alloc(virtualHeight, virtualWidth)) return false;
    }
    StackWindow* top = topWindow();
    // The current top window saves its state and contents and the cursor is hidden before the
    // screen is copied into the buffer.
    if (top != nullptr && top->isCurrent()) {
        top->rwSaveWindowState();
        top->rwSaveContents();
        hiddenCursor();
    }
    wsScreen.copyFromScreen(1, 1);
    wsScreen.activate();
    wsFlags |= WSACTIVATED;
    return true;
}

bool WindowStack::wsPopWindows(int index, uint16_t& initCursor) {
    // wsLevel keeps the height before popping; popping stops at the first window whose erase left
    // an error, which stays on the stack with those below it.
    wsLevel = static_cast<uint16_t>(sp());
    while (sp() >= index && sp() > 0) {
        StackWindow* top = topWindow();
        top->clearErrors();
        top->erase();
        if (currentWindow == nullptr) initCursor = top->wInitCursor;
        if (top->rawError() != 0) return false;
    }
    return true;
}

void WindowStack::wsDeactivate() {
    // The target is restored first so that copyToScreen writes the buffer onto the real screen
    // before it is freed.
    wsScreen.deactivate();
    wsScreen.copyToScreen(1, 1);
    wsScreen.done();
    wsFlags &= static_cast<uint16_t>(~WSACTIVATED);
    wsLevel = 0;
    if (StackWindow* top = topWindow(); top != nullptr) top->setCursor(top->wCursor);
}

uint16_t WindowStack::wsFreeNumber() const {
    // Lowest number not held: with 1, 2 and 4 on the stack the result is 3.
    if (sp() == 0) return 1;
    for (uint16_t n = 1; n <= MAXWINDOWNUMBER; ++n) {
        bool held = false;
        for (int i = 1; i <= sp() && !held; ++i) held = peek(i) != nullptr && peek(i)->wNumber == n;
        if (!held) return n;
    }
    return 0;
}

void WindowStack::removeWindow(const StackWindow* w) {
    // Entries above w move down one place and the freed top slot is cleared; a w not on the stack
    // changes nothing.
    auto end = slots_.begin() + sp_;
    auto it = std::find(slots_.begin(), end, w);
    if (it == end) return;
    std::move(it + 1, end, it);
    --sp_;
    slots_[static_cast<size_t>(sp_)] = nullptr;
}

void WindowStack::resetForTests() {
    if ((wsFlags & WSACTIVATED) != 0) wsScreen.deactivate();
    wsScreen.done();
    done();
    wsLevel = 0;
    wsFlags = 0;
    status_ = 0;
}

}  // namespace vellor
