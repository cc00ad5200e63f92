// A text view over a byte buffer with a fixed text area, for testing the view without a window.
#pragma once

#include <cstdint>
#include <vector>

#include "help/help_text_view.h"
#include "platform/crt.h"

namespace vellor::testing {

class TestTextView : public HelpTextView {
  public:
    std::vector<uint8_t> bytes;
    HelpTextArea area{11, 30, 5, 9, 1};  // 20 columns, 5 rows, one padding column each side
    int cx = 12;
    int cy = 5;
    uint8_t attrs[6] = {0x07, 0x0E, 0x0B, 0x0C, 0x70, 0x1F};  // by flexible code 0..5
    uint8_t backChar = ' ';
    bool blockMarking = false;
    int scrolls = 0;
    int redraws = 0;

    void load(std::vector<uint8_t> text) {
        bytes = std::move(text);
        shInitFirst(shFirst);
        shLast.textOfs = NOLINE;
        shCurCol = 1;
        shPrvCol = 0;
        shVertScr = 0;
        cx = area.firstTextCol();
        cy = area.yl;
        shInitMaxOfs();
        shFindLastLine();
    }
    // A complete redraw as the display loop does it.
    void drawAll() {
        shDrawText();
        shPrvCol = shCurCol;
    }
    // What the display loop does after each command.
    void update() { shUpdateHelpAsNeeded(); }
    // Text column under the cursor (ignoring the line's length).
    int cursorTextCol() const { return cx - area.firstTextCol() + shCurCol; }
    int cursorRow() const { return cy - area.yl + 1; }

  protected:
    TopicText viewText() const override { return TopicText{bytes.data(), bytes.size()}; }
    HelpTextArea viewArea() const override { return area; }
    int viewCursorX() const override { return cx; }
    int viewCursorY() const override { return cy; }
    void viewSetCursor(int x, int y) override {
        cx = x;
        cy = y;
    }
    uint8_t viewAttr(uint8_t code) override { return attrs[code < 6 ? code : 0]; }
    uint8_t viewBackChar() const override { return backChar; }
    bool viewBlockMarking() const override { return blockMarking; }
    uint8_t viewBlockAttr() const override { return 0x4F; }
    void viewScrollRows(int rows) override {
        ++scrolls;
        // Move the interior's rows like the window's vertical scroll does.
        const int h = area.height();
        if (rows > 0) {
            for (int r = area.yl; r < area.yl + h - 1; ++r)
                for (int x = area.xl; x <= area.xh; ++x) *cellAt(r, x) = *cellAt(r + 1, x);
        } else {
            for (int r = area.yh; r > area.yl; --r)
                for (int x = area.xl; x <= area.xh; ++x) *cellAt(r, x) = *cellAt(r - 1, x);
        }
    }
    void viewRedraw() override {
        ++redraws;
        shDrawText();
    }
};

}  // namespace vellor::testing
