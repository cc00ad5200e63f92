// How much of the screen each command stores: no command of the text window or the index may
// cost the screen much more than the cells that really change (a frame drawn twice, a header
// painted over its edge, a page drawn again on top of itself).
#include "tutorial_test_support.h"

namespace vellor::testing {
namespace {

constexpr uint16_t CTRL_Z = 0x2C1A, CTRL_W = 0x1117, CTRL_PGUP = 0x8400, SHIFT_TAB = 0x0F00;

struct Step {
    const char* name;
    uint16_t key;
};

class TutorialDrawing : public TutorialTest {
  protected:
    struct Snapshot {
        uint64_t stores;
        Screen screen;
    };
    Snapshot now() const {
        return {screenCellsStored(), Screen(videoSegment, videoSegment + 80 * 25)};
    }
};

TEST_F(TutorialDrawing, EachCommandStoresLittleMoreThanTheCellsItChanges) {
    // From the long start topic: every kind of move, a reference and back, the lessons, the
    // jump topic and the index.
    const Step steps[] = {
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
    start();
    std::vector<Snapshot> before;  // the screen as each key arrives
    con->onEvent = [&](const InputEvent&) { before.push_back(now()); };
    for (int i = 0; i < 18; ++i) con->pushKey(DOWNARROW);
    for (const Step& s : steps) con->pushKey(s.key);
    ASSERT_FALSE(run());
    before.push_back(now());
    ASSERT_EQ(before.size(), 18 + std::size(steps) + 1);

    size_t changing = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].name);
        const Snapshot& a = before[18 + i];
        const Snapshot& b = before[18 + i + 1];
        uint64_t changed = 0;
        for (size_t c = 0; c < a.screen.size(); ++c) changed += a.screen[c] != b.screen[c];
        const uint64_t stored = b.stores - a.stores;
        EXPECT_GE(stored, changed);
        EXPECT_LE(stored, changed + changed / 10) << "changed " << changed;
        if (changed > 0) ++changing;
    }
    // The script really moved through pages and topics.
    EXPECT_GE(changing, std::size(steps) - 2);
}

}  // namespace
}  // namespace vellor::testing
