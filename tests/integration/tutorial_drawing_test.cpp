// How much of the screen each command stores: no command of the text window or the index may
// cost the screen much more than the cells that really change (a frame drawn twice, a header
// painted over its edge, a page drawn again on top of itself).
#include "tutorial_test_support.h"

namespace vellor::testing {
namespace {

constexpr uint16_t CTRL_Z = 0x2C1A, CTRL_W = 0x1117, CTRL_PGUP = 0x8400, SHIFT_TAB = 0x0F00;

struct Step {
    const char* name;
    uint16_t key;  // 0: a left click at col, row
    int col = 0;
    int row = 0;
};

class TutorialDrawing : public TutorialTest {
  protected:
    struct Snapshot {
        uint64_t stores;
        Screen screen;
    };
    static Snapshot now() {
        return {screenCellsStored(), Screen(videoSegment, videoSegment + 80 * 25)};
    }

    // Runs the steps after the keys of prepare, then holds each step to the cells it changed
    // plus a tenth. Returns how many steps changed something.
    size_t checkSteps(const std::vector<uint16_t>& prepare, const std::vector<Step>& steps) {
        countScreenCellsStored(true);
        start();
        std::vector<Snapshot> before;  // the screen as each key or press arrives
        con->onEvent = [&](const InputEvent& e) {
            if (e.kind == InputEvent::Key || e.kind == InputEvent::MousePress)
                before.push_back(now());
        };
        for (uint16_t k : prepare) con->pushKey(k);
        for (const Step& s : steps) {
            if (s.key != 0)
                con->pushKey(s.key);
            else
                con->pushClick(s.col, s.row);
        }
        EXPECT_FALSE(run());
        before.push_back(now());
        if (before.size() != prepare.size() + steps.size() + 1) {
            ADD_FAILURE() << "the program took " << before.size() << " events";
            return 0;
        }
        size_t changing = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(steps[i].name);
            const Snapshot& a = before[prepare.size() + i];
            const Snapshot& b = before[prepare.size() + i + 1];
            uint64_t changed = 0;
            for (size_t c = 0; c < a.screen.size(); ++c) changed += a.screen[c] != b.screen[c];
            const uint64_t stored = b.stores - a.stores;
            EXPECT_GE(stored, changed);
            EXPECT_LE(stored, changed + changed / 10) << "changed " << changed;
            if (changed > 0) ++changing;
        }
        return changing;
    }
};

TEST_F(TutorialDrawing, EachKeyStoresLittleMoreThanTheCellsItChanges) {
    // From the bottom row of the long start topic: every kind of move, a reference and back,
    // the lessons, the jump topic and the index.
    const std::vector<Step> steps = {
        {"Down (line scroll)", DOWNARROW},
        {"PgDn", PAGEDOWN},
        {"Ctrl-Z (line scroll)", CTRL_Z},
        {"Ctrl-W (line scroll)", CTRL_W},
        {"PgUp", PAGEUP},
        {"Ctrl-PgUp", CTRL_PGUP},
        {"Tab", TAB},
        {"Shift-Tab", SHIFT_TAB},
        {"Enter (follow)", ENTER},
        {"Esc (back)", ESCAPE},
        {"F8 (next lesson)", F8},
        {"F7 (previous lesson)", F7},
        {"F9 (contents)", F9},
        {"F1 (index)", F1},
        {"Down in the index", DOWNARROW},
        {"Right in the index", RIGHTARROW},
        {"Enter (show the topic)", ENTER},
        {"Esc (back)", ESCAPE},
    };
    // Tab and Shift-Tab only move the cursor on the screen.
    EXPECT_EQ(checkSteps(std::vector<uint16_t>(18, DOWNARROW), steps), steps.size() - 2);
}

TEST_F(TutorialDrawing, EachClickStoresLittleMoreThanTheCellsItChanges) {
    // On the start topic: the scroll bar's arrows and bar, a reference, the frame's hot spots
    // and the index.
    const std::vector<Step> steps = {
        {"down arrow", 0, kFrameRight, kTextBottom},
        {"up arrow", 0, kFrameRight, kTextTop},
        {"bar below the slider", 0, kFrameRight, 15},
        {"bar above the slider", 0, kFrameRight, kTextTop + 1},
        {"reference (places the cursor)", 0, kTextLeft + 7, kTextTop + 2},
        {"reference again (follows it)", 0, kTextLeft + 7, kTextTop + 2},
        {"Esc Back", 0, 10, kFrameTop},
        {"F1 Index", 0, 12, kFrameBottom},
        {"an index item", 0, kTextLeft + 2, kTextTop + 1},
        {"the chosen item", 0, kTextLeft + 2, kTextTop + 1},
    };
    EXPECT_EQ(checkSteps({}, steps), steps.size() - 1);
}

}  // namespace
}  // namespace vellor::testing
