// Clicks on a running pick list: items, the rest of the screen, scroll-bar arrows and bars.
#include <gtest/gtest.h>

#include <utility>

#include "pick_test_support.h"

namespace vellor::testing {
namespace {

// Frame 10..41 x 5..11. Bottom bar: arrows at columns 11 and 40, bar 12..39 on row 11.
// Right bar: arrows at rows 6 and 10, bar 7..9 in column 41.
constexpr int kBottom = kY2 + 1;
constexpr int kRight = kX2 + 1;

class PickMouseTest : public PickTest {
  protected:
    void SetUp() override {
        PickTest::SetUp();
        ASSERT_TRUE(mouseInstalled);
        pickCommands.cpOptionsOn(CPENABLEMOUSE);
    }
    // Screen position of a grid cell (a little inside it).
    static int colOf(int gridCol) { return kX1 + (gridCol - 1) * 10 + 4; }
    static int rowOf(int gridRow) { return kY1 + gridRow - 1; }
    void click(int col, int row) { console_.pushClick(col, row, LEFTBUTTON); }
};

TEST_F(PickMouseTest, AClickMakesAnItemCurrentAndASecondOneChoosesIt) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    click(colOf(2), rowOf(2));
    click(colOf(2), rowOf(2));
    pick_.process();
    ASSERT_EQ(steps().size(), 2u);
    expectAt(steps()[0], 1, 1, 1, 1);
    expectAt(steps()[1], 7, 1, 2, 2);
    for (const Step& s : steps()) expectPage(s);
    EXPECT_EQ(pick_.getLastCommand(), CCSELECT);
    EXPECT_EQ(pick_.getLastChoice(), 7);
}

TEST_F(PickMouseTest, ClicksOnProtectedEmptyOrPaddingCellsDoNothing) {
    items().names = numberedNames(13);
    items().protectedItems = {5};
    ASSERT_TRUE(build(13, DEFPICKOPTIONS, WBORDERED, 10, kX2 + 3));
    click(colOf(1), rowOf(5));  // protected
    click(colOf(3), rowOf(4));  // beyond the last item
    click(kX2 + 2, rowOf(1));   // padding right of the columns
    console_.pushKey(KEY_ESC);
    pick_.process();
    ASSERT_EQ(steps().size(), 4u);
    for (const Step& s : steps()) expectAt(s, 1, 1, 1, 1);
    EXPECT_EQ(pick_.getLastCommand(), CCQUIT);
}

TEST_F(PickMouseTest, AClickOutsideEndsProcessingOnlyWithAllMouseEvents) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    click(1, 1);
    click(kX1 - 1, kY1 - 1);  // the frame's corner
    console_.pushKey(KEY_ESC);
    pick_.process();
    EXPECT_EQ(steps().size(), 3u);
    EXPECT_EQ(pick_.getLastCommand(), CCQUIT);

    pick_.done();
    steps().clear();
    ASSERT_TRUE(build(25, DEFPICKOPTIONS, WBORDERED | WALLMOUSEEVENTS));
    click(kX1 - 1, kY1 - 1);
    pick_.process();
    EXPECT_EQ(pick_.getLastCommand(), CCMOUSESEL);
    click(1, 1);
    pick_.process();
    EXPECT_EQ(pick_.getLastCommand(), CCMOUSESEL);
    EXPECT_EQ(mouseXLo + mouseKeyWordX, 1);  // the owner can evaluate where it was
}

TEST_F(PickMouseTest, OtherButtonsQuitOrAskForHelp) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    pickCommands.cpGetHelpProc = recordHelp;
    console_.pushClick(colOf(2), rowOf(2), LEFTBUTTON | RIGHTBUTTON);
    console_.pushClick(colOf(2), rowOf(2), RIGHTBUTTON);
    pick_.process();
    EXPECT_EQ(helpRequests().size(), 1u);
    EXPECT_EQ(pick_.getLastCommand(), CCQUIT);
    EXPECT_EQ(pick_.getLastChoice(), 1);
}

TEST_F(PickMouseTest, VerticalArrowsMoveWithinTheColumnOnly) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    addBars();
    pick_.pkChoice = 6;  // row 1, column 2
    click(kRight, kY1);  // up arrow at row 1: would go to another column
    click(kRight, kY2);  // down arrow
    click(kRight, kY1);  // up arrow
    console_.pushKey(KEY_END);
    click(kRight, kY2);  // down arrow at the bottom of the last column
    console_.pushKey(KEY_ENTER);
    pick_.process();
    ASSERT_EQ(steps().size(), 6u);
    expectAt(steps()[0], 6, 1, 1, 2);
    expectAt(steps()[1], 6, 1, 1, 2);
    expectAt(steps()[2], 7, 1, 2, 2);
    expectAt(steps()[3], 6, 1, 1, 2);
    expectAt(steps()[4], 25, 11, 5, 3);
    expectAt(steps()[5], 25, 11, 5, 3);
    for (const Step& s : steps()) expectPage(s);
}

TEST_F(PickMouseTest, VerticalArrowsPageWithMousePage) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS | PKMOUSEPAGE));
    addBars();
    pick_.pkChoice = 2;
    click(kRight, kY2);
    click(kRight, kY2);
    click(kRight, kY1);
    console_.pushKey(KEY_ENTER);
    pick_.process();
    ASSERT_EQ(steps().size(), 4u);
    expectAt(steps()[1], 15, 1, 5, 3);
    expectAt(steps()[2], 25, 11, 5, 3);
    expectAt(steps()[3], 11, 11, 1, 1);
}

TEST_F(PickMouseTest, HorizontalArrowsScrollButNeverWrapToAnotherRow) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    addBars();
    pick_.pkChoice = 12;  // row 2, column 3
    click(kX2, kBottom);  // right arrow: one column further
    click(kX1, kBottom);  // left arrow
    console_.pushKey(KEY_HOME);
    click(kX1, kBottom);  // left arrow at the start: nothing
    console_.pushKey(KEY_END);
    click(kX2, kBottom);  // right arrow at the end: nothing
    console_.pushKey(KEY_ENTER);
    pick_.process();
    ASSERT_EQ(steps().size(), 7u);
    expectAt(steps()[1], 17, 6, 2, 3);
    expectAt(steps()[2], 12, 6, 2, 2);
    expectAt(steps()[4], 1, 1, 1, 1);
    expectAt(steps()[6], 25, 11, 5, 3);
    for (const Step& s : steps()) expectPage(s);

    // On a list that wraps, the right arrow on the last column does not jump to the next row.
    pick_.done();
    steps().clear();
    ASSERT_TRUE(build(13, DEFPICKOPTIONS));
    addBars();
    pick_.pkChoice = 12;
    click(kX2, kBottom);
    console_.pushKey(KEY_ENTER);
    pick_.process();
    ASSERT_EQ(steps().size(), 2u);
    expectAt(steps()[1], 12, 1, 2, 3);
}

TEST_F(PickMouseTest, AClickOnTheColumnBarMovesToTheMatchingColumn) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    addBars();
    pick_.pkChoice = 2;
    click(39, kBottom);  // the end of the bar: the last column of the list
    click(25, kBottom);  // the middle: the column of item 11
    click(12, kBottom);  // the start
    console_.pushKey(KEY_ENTER);
    pick_.process();
    ASSERT_EQ(steps().size(), 4u);
    expectAt(steps()[1], 22, 11, 2, 3);
    expectAt(steps()[2], 12, 1, 2, 3);
    expectAt(steps()[3], 2, 1, 2, 1);
    for (const Step& s : steps()) expectPage(s);
}

TEST_F(PickMouseTest, AClickOnTheRowBarMovesToThatRow) {
    ASSERT_TRUE(build(23, DEFPICKOPTIONS));
    addBars();
    pick_.pkChoice = 7;  // row 2, column 2
    click(kRight, 9);    // last slot: row 5
    console_.pushKey(KEY_END);
    click(kRight, 9);  // row 5 of the partly filled last column is empty
    click(kRight, 7);
    console_.pushKey(KEY_ENTER);
    pick_.process();
    ASSERT_EQ(steps().size(), 5u);
    expectAt(steps()[1], 10, 1, 5, 2);
    expectAt(steps()[3], 23, 11, 3, 3);
    expectAt(steps()[4], 21, 11, 1, 3);
    for (const Step& s : steps()) expectPage(s);
}

TEST_F(PickMouseTest, ToggleClicksFlipTheSelectionOfTheCurrentItem) {
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    pick_.draw();
    auto clickAt = [&](int col, int row, bool toggle) {
        mouseGotoXY(col, row);
        mouseKeyWordX = static_cast<uint8_t>(col - mouseXLo);
        mouseKeyWordY = static_cast<uint8_t>(row - mouseYLo);
        uint16_t cmd = CCMOUSESEL;
        bool ended = pick_.pkProcessMouseCommand(cmd, toggle);
        return std::make_pair(ended, cmd);
    };
    // Without a selection set nothing can flip: the click chooses.
    EXPECT_EQ(clickAt(colOf(1), rowOf(1), true), std::make_pair(true, CCSELECT));
    ASSERT_TRUE(pick_.allocateSelectSet(25));
    EXPECT_EQ(clickAt(colOf(1), rowOf(1), true), std::make_pair(false, CCMOUSESEL));
    EXPECT_TRUE(pick_.isSelected(1));
    EXPECT_NE(pick_.pkSecFlags & PKREDRAWONE, 0);
    EXPECT_EQ(clickAt(colOf(1), rowOf(1), true), std::make_pair(false, CCMOUSESEL));
    EXPECT_FALSE(pick_.isSelected(1));
    // Another item only becomes current, selected or not.
    EXPECT_EQ(clickAt(colOf(3), rowOf(2), true), std::make_pair(false, CCMOUSESEL));
    EXPECT_EQ(pick_.pkChoice, 12);
    EXPECT_FALSE(pick_.isSelected(12));
}

}  // namespace
}  // namespace vellor::testing

namespace vellor::testing {
namespace {

// A press on one cell released on another: the list judges the click where the button came up
// (the item, the arrow, the place outside), whatever lay under the press.
TEST_F(PickMouseTest, AClickCountsWhereTheButtonCameUp) {
    struct Slip {
        const char* name;
        int pressCol, pressRow, releaseCol, releaseRow;
        uint16_t choice;  // current item afterwards (the list starts on item 1)
    };
    const Slip slips[] = {
        {"item to the down arrow", colOf(2), rowOf(3), kRight, kY2, 2},
        {"item to the right arrow", colOf(2), rowOf(3), kX2, kBottom, 6},
        {"item to outside", colOf(2), rowOf(3), 1, 1, 1},
        {"item to another item", colOf(2), rowOf(3), colOf(3), rowOf(5), 15},
        {"down arrow to an item", kRight, kY2, colOf(3), rowOf(5), 15},
        {"outside to an item", 1, 1, colOf(3), rowOf(5), 15},
        {"right arrow to an item", kX2, kBottom, colOf(1), rowOf(2), 2},
        {"the current item to another item", colOf(1), rowOf(1), colOf(2), rowOf(3), 8},
        // Sliders dragged along their bars: as a click where they are let go.
        {"column slider to the end of its bar", 12, kBottom, 39, kBottom, 21},
        {"row slider to the end of its bar", kRight, 7, kRight, 9, 5},
        {"item to the column bar", colOf(2), rowOf(3), 25, kBottom, 11},
    };
    for (const Slip& s : slips) {
        SCOPED_TRACE(s.name);
        pick_.done();
        steps().clear();
        ASSERT_TRUE(build(25, DEFPICKOPTIONS));
        addBars();
        console_.pushPress(s.pressCol, s.pressRow, LEFTBUTTON);
        console_.pushRelease(s.releaseCol, s.releaseRow, 0);
        console_.pushKey(KEY_ESC);
        pick_.process();
        ASSERT_EQ(steps().size(), 2u);
        EXPECT_EQ(steps()[1].choice, s.choice);
        EXPECT_EQ(pick_.getLastCommand(), CCQUIT);
    }
    // Let go on the current item, from anywhere: it is chosen.
    pick_.done();
    steps().clear();
    ASSERT_TRUE(build(25, DEFPICKOPTIONS));
    console_.pushPress(colOf(2), rowOf(3), LEFTBUTTON);
    console_.pushRelease(colOf(1), rowOf(1), 0);
    pick_.process();
    EXPECT_EQ(pick_.getLastCommand(), CCSELECT);
    EXPECT_EQ(pick_.getLastChoice(), 1);
    // With all mouse events the owner gets exactly the clicks let go outside, and finds the
    // pointer where the click was judged.
    for (const bool outside : {false, true}) {
        pick_.done();
        steps().clear();
        ASSERT_TRUE(build(25, DEFPICKOPTIONS, WBORDERED | WALLMOUSEEVENTS));
        if (outside) {
            console_.pushPress(colOf(2), rowOf(3), LEFTBUTTON);
            console_.pushRelease(1, 1, 0);
        } else {
            console_.pushPress(1, 1, LEFTBUTTON);
            console_.pushRelease(colOf(2), rowOf(3), 0);
            console_.pushKey(KEY_ESC);
        }
        pick_.process();
        EXPECT_EQ(pick_.getLastCommand(), outside ? CCMOUSESEL : CCQUIT);
        EXPECT_EQ(pick_.getLastChoice(), outside ? 1 : 8);
        if (outside) {
            uint8_t x = 0, y = 0, buttons = 9;
            mouseWhereXYAbs(x, y, buttons);
            EXPECT_EQ(x, 1);
            EXPECT_EQ(y, 1);
            EXPECT_EQ(buttons, 0);
        }
    }
}

// A list whose owner refuses some items.
class RefusingPick : public PickList {
  public:
    bool mayChoose(uint16_t item) override {
        asked.push_back(item);
        return item != 7;
    }
    std::vector<uint16_t> asked;
};

TEST_F(PickMouseTest, ARefusedChoiceKeepsTheListRunning) {
    items().names = numberedNames(25);
    RefusingPick p;
    ASSERT_TRUE(p.initDeluxe(kX1, kY1, kX2, kY2, pickColors(), WBORDERED | WCLEAR, 10, 25,
                             tableItemString, pickSnaking, singleChoice, DEFPICKOPTIONS));
    p.pkMove = recordStep;
    // Item 7 (row 2, column 2) by a click, chosen by a click and by Enter: refused both times,
    // the highlight stays; then item 8 by the Down key and Enter.
    console_.pushClick(colOf(2), rowOf(2), LEFTBUTTON);
    console_.pushClick(colOf(2), rowOf(2), LEFTBUTTON);
    console_.pushKey(KEY_ENTER);
    console_.pushKey(KEY_DOWN);
    console_.pushKey(KEY_ENTER);
    p.process();
    EXPECT_EQ(p.getLastCommand(), CCSELECT);
    EXPECT_EQ(p.getLastChoice(), 8);
    EXPECT_EQ(p.asked, (std::vector<uint16_t>{7, 7, 8}));
    ASSERT_EQ(steps().size(), 5u);
    for (size_t i = 1; i <= 3; ++i) expectAt(steps()[i], 7, 1, 2, 2);
    expectAt(steps()[4], 8, 1, 3, 2);
    // Quitting is never refused.
    console_.pushKey(KEY_ESC);
    p.process();
    EXPECT_EQ(p.getLastCommand(), CCQUIT);
    EXPECT_EQ(p.asked.size(), 3u);
    p.done();
}

}  // namespace
}  // namespace vellor::testing
