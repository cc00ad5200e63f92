// The stack of windows on the screen, bottom first, and the means to work on a covered window:
// output is redirected to a virtual screen, the covering windows are taken off there, the work
// is done, the covering windows are put back and the result is copied to the screen in one step.
#pragma once

#include <cstdint>

#include "platform/pointerstack.h"
#include "window/virt_screen.h"

namespace vellor {

class StackWindow;

inline constexpr uint16_t WSACTIVATED = 0x0001;  // output is redirected to wsScreen
inline constexpr uint16_t MAXWINDOWNUMBER = 2047;

class WindowStack : public PointerStack<StackWindow> {
  public:
    VirtScreen wsScreen;
    uint16_t wsLevel = 0;  // entries on the stack when windows were taken off; 0 when none
    uint16_t wsFlags = 0;

    StackWindow* topWindow() const { return peekTop(); }
    // Position (1 = bottom) of w if it and every window above it can rebuild its text area;
    // 0 otherwise.
    int wsFindWindow(const StackWindow* w) const;
    // Redirects output to a fresh copy of the screen; false when it cannot be allocated.
    bool wsActivate();
    // Output back to the screen, the virtual screen copied over it and freed.
    void wsDeactivate();
    // Erases (on the virtual screen) every window from position index upwards; initCursor gets
    // the cursor shape recorded by the last one erased that left no window current.
    bool wsPopWindows(int index, uint16_t& initCursor);
    // Lowest number 1..2047 that no window on the stack holds; 0 when all are taken.
    uint16_t wsFreeNumber() const;

    // Takes w off the stack wherever it stands (used when a covered window is destroyed).
    void removeWindow(const StackWindow* w);
    // Empties the stack and frees the virtual screen (tests).
    void resetForTests();
};

// The one window stack of the program.
extern WindowStack wStack;

}  // namespace vellor
