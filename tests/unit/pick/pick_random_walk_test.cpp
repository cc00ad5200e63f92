// Long random key walks through running pick lists: after every command the whole grid must be
// what a fresh page would show, the highlight must rest on a valid, unprotected cell, and the
// sliders must stand where the position says. The cheap redraws (one item, one column scrolled)
// and the full page must never drift apart.
#include <gtest/gtest.h>

#include <random>

#include "pick_test_support.h"

namespace vellor::testing {
namespace {

struct WalkCase {
    const char* name;
    uint16_t items;
    uint16_t options;
    std::set<uint16_t> protectedItems;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

// One scripted input: a key, or a left click at a screen cell.
struct Input {
    uint16_t key = 0;
    int col = 0, row = 0;
};

class PickRandomWalkTest : public PickTest, public ::testing::WithParamInterface<WalkCase> {
  protected:
    // Runs the list over the inputs, then Esc, and checks every recorded step.
    void walkAndCheck(const std::vector<Input>& inputs) {
        const WalkCase& c = GetParam();
        for (const Input& in : inputs) {
            if (in.key != 0)
                console_.pushKey(in.key);
            else
                console_.pushClick(in.col, in.row, LEFTBUTTON);
        }
        console_.pushKey(KEY_ESC);
        pick_.process();
        EXPECT_EQ(pick_.getLastCommand(), CCQUIT);
        ASSERT_EQ(steps().size(), inputs.size() + 1);

        // The bars of the test frame: bottom row kY2 + 1 from column kX1 + 1, right column
        // kX2 + 1 from row kY1 + 1 (arrows one cell in from the corners, the slots between).
        const int hSlots = kX2 - kX1 - 1;
        const int vSlots = kY2 - kY1 - 1;
        std::set<uint16_t> firstsSeen;
        for (size_t i = 0; i < steps().size(); ++i) {
            const Step& s = steps()[i];
            SCOPED_TRACE(::testing::Message() << "step " << i);
            ASSERT_GE(s.row, 1);
            ASSERT_LE(s.row, 5);
            ASSERT_GE(s.col, 1);
            ASSERT_LE(s.col, 3);
            EXPECT_EQ(s.first % 5, 1) << "the first shown item starts a column";
            EXPECT_LE(s.first, pick_.pkMaxFirst);
            EXPECT_EQ(s.choice, s.first + 5 * (s.col - 1) + s.row - 1);
            EXPECT_LE(s.choice, c.items);
            EXPECT_EQ(c.protectedItems.count(s.choice), 0u);
            expectPage(s);
            firstsSeen.insert(s.first);

            // Exactly one slider cell on each bar, at the slot of the position's value.
            const int hValue = (s.col - 1) * 5 + s.first;
            const int hMax = (3 - 1) * 5 + pick_.pkMaxFirst;
            const int hSlot = hMax > 1 ? (hValue - 1) * (hSlots - 1) / (hMax - 1) : 0;
            const int vSlot = (s.row - 1) * (vSlots - 1) / (5 - 1);
            for (int k = 0; k < hSlots; ++k) {
                const uint8_t ch =
                    cellChar(s.screen[(kY2 + 1 - 1) * screenWidth + (kX1 + 1 + k) - 1]);
                EXPECT_EQ(ch, k == hSlot ? kSlider : kBar) << "bottom bar slot " << k;
            }
            for (int k = 0; k < vSlots; ++k) {
                const uint8_t ch =
                    cellChar(s.screen[(kY1 + 1 + k - 1) * screenWidth + (kX2 + 1) - 1]);
                EXPECT_EQ(ch, k == vSlot ? kSlider : kBar) << "right bar slot " << k;
            }
        }
        // The walk reached both ends of the list.
        EXPECT_EQ(firstsSeen.count(1), 1u);
        EXPECT_EQ(firstsSeen.count(pick_.pkMaxFirst), 1u);
    }
    bool buildCase() {
        items().protectedItems = GetParam().protectedItems;
        if (!build(GetParam().items, GetParam().options)) return false;
        addBars();
        return true;
    }
    std::mt19937 rng_{20261212u};
};

const uint16_t kWalkKeys[] = {KEY_UP,   KEY_DOWN, KEY_LEFT, KEY_RIGHT,
                              KEY_PGUP, KEY_PGDN, KEY_HOME, KEY_END};

TEST_P(PickRandomWalkTest, EveryStepShowsTheModelPage) {
    ASSERT_TRUE(buildCase());
    std::vector<Input> inputs;
    for (int i = 0; i < 400; ++i) inputs.push_back({kWalkKeys[rng_() % std::size(kWalkKeys)]});
    walkAndCheck(inputs);
}

// Keys mixed with clicks on both bars: their arrows and any slot of the bars.
TEST_P(PickRandomWalkTest, ClicksOnTheBarsKeepTheModelPage) {
    ASSERT_TRUE(mouseInstalled);
    pickCommands.cpOptionsOn(CPENABLEMOUSE);
    ASSERT_TRUE(buildCase());
    std::vector<Input> inputs;
    for (int i = 0; i < 400; ++i) {
        switch (rng_() % 4) {
            case 0:
                inputs.push_back({kWalkKeys[rng_() % std::size(kWalkKeys)]});
                break;
            case 1:  // bottom bar, arrows included
                inputs.push_back({0, kX1 + static_cast<int>(rng_() % (kX2 - kX1 + 1)), kY2 + 1});
                break;
            case 2:  // right bar, arrows included
                inputs.push_back({0, kX2 + 1, kY1 + static_cast<int>(rng_() % (kY2 - kY1 + 1))});
                break;
            default:  // the arrows, which move one step
                inputs.push_back(rng_() % 2 ? Input{0, kX1, kY2 + 1} : Input{0, kX2 + 1, kY2});
                break;
        }
    }
    walkAndCheck(inputs);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PickRandomWalkTest,
    ::testing::Values(
        WalkCase{"OnePage", 13, DEFPICKOPTIONS, {}},
        WalkCase{"StickyPages", 47, DEFPICKOPTIONS, {}},
        WalkCase{"WrappingPages", 47, DEFPICKOPTIONS & ~PKSTICK, {}},
        WalkCase{"PlainPageKeys", 38, DEFPICKOPTIONS & ~PKALTERPAGEROW, {}},
        WalkCase{"ProtectedItems", 41, DEFPICKOPTIONS, {1, 2, 9, 20, 21, 22, 41}},
        WalkCase{"ProtectedWrapping", 29, DEFPICKOPTIONS & ~PKSTICK, {5, 6, 7, 8, 15, 29}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vellor::testing
