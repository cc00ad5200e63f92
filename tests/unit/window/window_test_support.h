// Shared set-up of the window tests: a headless console, fresh globals, a patterned screen so
// that every restored cell is checked against something distinct, and snapshots of the
// console state that drawing and erasing must put back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame_types.h"
#include "fresh_state.h"
#include "platform/colorset.h"
#include "platform/console.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/headless_console.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "window/stack_window.h"
#include "window/window_globals.h"
#include "window/window_stack.h"

namespace vellor::testing {

// Each colour has a mono partner; tests compare against these values directly, e.g. 0x1E for text
// and 0x03 for a slider.
inline ColorSet testColors() {
    ColorSet c;
    c.textColor = 0x1E;
    c.textMono = 0x07;
    c.frameColor = 0x13;
    c.frameMono = 0x07;
    c.headerColor = 0x30;
    c.headerMono = 0x70;
    c.shadowColor = 0x08;
    c.shadowMono = 0x0F;
    c.scrollBarColor = 0x13;
    c.scrollBarMono = 0x07;
    c.sliderColor = 0x03;
    c.sliderMono = 0x07;
    c.hotSpotColor = 0x30;
    c.hotSpotMono = 0x70;
    return c;
}

// Everything of the console that a window must give back when it goes.
struct ConsoleState {
    uint16_t cursorXY = 0;
    uint16_t scanLines = 0;
    uint16_t windMin = 0;
    uint16_t windMax = 0;
    uint8_t textAttr = 0;
    uint8_t mouseXLo = 0, mouseYLo = 0, mouseXHi = 0, mouseYHi = 0;
    uint8_t mouseX = 0, mouseY = 0;
    bool mouseOn = false;

    // Takes one snapshot of cursor position and shape, the CRT window, the text attribute, the
    // mouse window, the mouse position and its visibility; two snapshots taken around a draw and
    // erase must compare equal.
    static ConsoleState capture() {
        ConsoleState s;
        getCursorState(s.cursorXY, s.scanLines);
        s.windMin = vellor::windMin;
        s.windMax = vellor::windMax;
        s.textAttr = vellor::textAttr;
        s.mouseXLo = vellor::mouseXLo;
        s.mouseYLo = vellor::mouseYLo;
        s.mouseXHi = vellor::mouseXHi;
        s.mouseYHi = vellor::mouseYHi;
        uint8_t buttons = 0;
        mouseWhereXYAbs(s.mouseX, s.mouseY, buttons);
        s.mouseOn = mouseCursorOn;
        return s;
    }
    // The defaulted comparison checks every field, so any single difference fails the test.
    bool operator==(const ConsoleState&) const = default;
};

// Lets gtest print both snapshots when they differ; cursor, CRT window and attribute are printed
// in hex, and the mouse fields in decimal.
inline std::ostream& operator<<(std::ostream& os, const ConsoleState& s) {
    return os << "cursor " << std::hex << s.cursorXY << " shape " << s.scanLines << " crt "
              << s.windMin << "-" << s.windMax << " attr " << int(s.textAttr) << " mouse window "
              << std::dec << int(s.mouseXLo) << "," << int(s.mouseYLo) << "-" << int(s.mouseXHi)
              << "," << int(s.mouseYHi) << " at " << int(s.mouseX) << "," << int(s.mouseY)
              << (s.mouseOn ? " shown" : " hidden");
}

class WindowTest : public ::testing::Test {
  protected:
    HeadlessConsole console_{true, true};

    void SetUp() override {
        resetWindowLayersForTests();
        setConsole(&console_);
        initMouse();
        // Painting comes last, so the patterned screen is the state each test compares its
        // restored screen against.
        paintBackground();
    }

    void TearDown() override {
        resetWindowGlobalsForTests();
        // Undoes the memory budget and allocation limit a test may have set, so they never carry
        // into the next test.
        setMemoryBudget(std::nullopt);
        setAllocationsAllowed(std::nullopt);
        setConsole(nullptr);
    }

    // A screen where no two neighbouring cells are alike.
    static void paintBackground() {
        // Row 1, column 1 gets character '!' + 8 with attribute 3. Across a row, both values step
        // by 1; down a column, the character steps by 7 and the attribute by 1. The attribute is
        // never 0.
        for (int row = 1; row <= screenHeight; ++row) {
            for (int col = 1; col <= screenWidth; ++col) {
                *cellAt(row, col) = makeCell(static_cast<uint8_t>('!' + (row * 7 + col) % 90),
                                             static_cast<uint8_t>((row + col) % 0x7F + 1));
            }
        }
    }

    static std::vector<CellWord> screen() {
        return std::vector<CellWord>(videoSegment, videoSegment + screenWidth * screenHeight);
    }
    static CellWord cell(int row, int col) {
        // Converts 1-based row and column to the row-major index: row 12, column 5 on an 80-wide
        // screen gives 884.
        return videoSegment[(row - 1) * screenWidth + (col - 1)];
    }
    static char charAt(int row, int col) { return static_cast<char>(cellChar(cell(row, col))); }
    static uint8_t attrAt(int row, int col) { return cellAttr(cell(row, col)); }
    // Characters of a row from col, count of them.
    static std::string text(int row, int col, int count) {
        std::string s;
        // Does no clipping; the caller must keep col + count within the row.
        for (int i = 0; i < count; ++i) s += charAt(row, col + i);
        return s;
    }
};

}  // namespace vellor::testing
