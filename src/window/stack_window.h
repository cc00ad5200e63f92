// A stack window: a raw window that pushes itself on the window stack when drawn, pops itself
// when erased, and can still be written to, scrolled or brought to the front while covered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "window/raw_window.h"
#include "window/window_stack.h"

namespace vellor {

class StackWindow;
// Called each time a window receives its number on the stack.
using StackProc = void (*)(StackWindow& w);

class StackWindow : public RawWindow {
  public:
    uint16_t wNumber = 0;  // 1..2047 while on the stack, 0 otherwise
    WindowStack* wActiveStack = nullptr;
    StackProc wStackProc = nullptr;
    // Child windows: never attached in this program, kept for the operations that honour them.
    std::vector<StackWindow*> wChildList;
    StackWindow* wActiveChild = nullptr;
    StackWindow* wParentPtr = nullptr;

    StackWindow() = default;
    ~StackWindow() override;

    // As RawWindow::initCustom; the window belongs to wStack.
    bool initCustom(int x1, int y1, int x2, int y2, const ColorSet& colors, uint32_t options);
    // Erases the window first; a covered window is brought to the front for that, and taken off
    // the stack without restoring the screen if even that is impossible.
    void done() override;

    void draw() override;
    void erase() override;
    void select() override;
    bool isCurrent() override;
    void updateContents() override;
    virtual void assignNumber();

    // Make a covered window writable, and undo that.
    void activateWrite();
    void deactivateWrite();

    // Output operations that work on covered windows too.
    void wFastText(const std::string& s, int row, int col);
    void clear() override;
    void saveContents() override;
    void scrollHoriz(int cols) override;
    void scrollVert(int rows) override;
    void drawAllSliders(int32_t horizValue, int32_t vertValue) override;
    void changeAllScrollBars(int32_t horizMin, int32_t horizMax, int32_t vertMin,
                             int32_t vertMax) override;

  protected:
    // Brackets of a wrapped output operation: returns the window the raw operation works on, or
    // nullptr when the covered window could not be reached (the operation is then skipped).
    StackWindow* swPrepWrite(bool& activated, RawWindow*& savedCurrent);
    void swUnprepWrite(bool activated, RawWindow* savedCurrent);
};

// The stack procedure that does nothing (the default).
void noStackProc(StackWindow& w);

}  // namespace vellor
