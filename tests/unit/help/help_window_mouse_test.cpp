// Mouse clicks in help mode: on the text, on references, on the scroll bar, on the back hot spot
// and on the program's own hot regions.
#include "help_window_test_support.h"

namespace vellor {
namespace {

using namespace vellor::testing;

constexpr int kBarCol = kX2 + 1;

class HelpWindowMouse : public HelpWindowTest {
  protected:
    void SetUp() override {
        HelpWindowTest::SetUp();
        tutorialKeys();
        helpCommands.cpOptionsOn(CPENABLEMOUSE);
        ASSERT_TRUE(build());
        // As the tutorial dresses its help frame.
        w.hwFrame.addHotHeader(HETL, HSREGION0, 18);
        w.setPrevTopicHotSpot(HSREGION0, FRTL);
        w.hwFrame.addHotRegion(FRBR, HSREGION0 + 3, -18, 0, 7, 1);
        w.hwFrame.addCustomScrollBar(FRRR, 0, 0x7FFFFFFF, 1, 1, 0x20, 0xDB, standardColorSet);
    }

    void clicks(std::initializer_list<std::pair<int, int>> places, bool quit = true) {
        for (auto [col, row] : places) console_.pushClick(col, row);
        if (quit) console_.pushKey(kF10);
        runScript();
    }
    ScrollBar* bar() const { return w.wFrame.scrollBar(FRRR); }
};

TEST_F(HelpWindowMouse, ClickOnTextMovesTheCursorAndNothingElse) {
    w.setTopic(1);
    clicks({{20, 5}});
    EXPECT_EQ(w.wCursorX, 20);
    EXPECT_EQ(w.wCursorY, 5);
    EXPECT_EQ(w.currentTopic(), 1);
    clicks({{20, 5}});
    EXPECT_EQ(w.wCursorX, 20);
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(w.hwStack.elements(), 1u);  // only the quit's place
}

TEST_F(HelpWindowMouse, SecondClickOnAReferenceFollowsIt) {
    w.setTopic(1);
    // "Files" starts at text column 23 of line 1: screen column 8 + 1 + 22.
    clicks({{33, kY1}});
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(w.wCursorX, 33);
    clicks({{33, kY1}});
    EXPECT_EQ(w.currentTopic(), 2);
    EXPECT_EQ(cursorTextCol(), 1);
    run({kEsc, kF10});
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(w.wCursorX, 33);
}

TEST_F(HelpWindowMouse, ClickOnAReferenceToTheIndexUnderTheCursorOpensIt) {
    w.setTopic(4);
    console_.pushKey(kTab);
    console_.pushClick(kX1 + 1 + 5, kY1);  // on "the index", under the cursor
    console_.pushKey(kEsc);                // leave the index again
    console_.pushKey(kF10);
    runScript();
    EXPECT_EQ(w.currentTopic(), 4);
    EXPECT_TRUE(w.helpModeActive());
    EXPECT_EQ(cursorTextCol(), 6);
}

TEST_F(HelpWindowMouse, ClicksBelowTheTextOrInThePaddingDoNothing) {
    w.setTopic(13);  // three lines
    clicks({{12, kY1 + 1}});
    ASSERT_EQ(w.wCursorX, 12);
    ASSERT_EQ(w.wCursorY, kY1 + 1);
    clicks({{12, kY1 + 6}, {kX1, kY1}, {kX2, kY1 + 2}});
    EXPECT_EQ(w.wCursorX, 12);
    EXPECT_EQ(w.wCursorY, kY1 + 1);
    // A click beyond the end of a line is allowed.
    clicks({{60, kY1 + 2}});
    EXPECT_EQ(w.wCursorX, 60);
    EXPECT_EQ(w.wCursorY, kY1 + 2);
}

TEST_F(HelpWindowMouse, ScrollBarArrowsScrollALineOrAPage) {
    w.setTopic(1);
    run({kF10});
    ASSERT_NE(bar(), nullptr);
    const int down = bar()->sbMaxPos, up = bar()->sbMinPos;
    clicks({{kBarCol, down}, {kBarCol, down}});
    EXPECT_EQ(topLine(), 3);
    clicks({{kBarCol, up}});
    EXPECT_EQ(topLine(), 2);
    w.hwFlags |= HWMOUSEPAGE;
    clicks({{kBarCol, down}});
    EXPECT_EQ(topLine(), 20);
    clicks({{kBarCol, up}});
    EXPECT_EQ(topLine(), 2);
}

TEST_F(HelpWindowMouse, ClickOnTheBarMovesTheBottomLineToTheValue) {
    w.setTopic(1);
    run({kF10});
    const int mid = (bar()->sbMinPos + bar()->sbMaxPos) / 2;
    const int32_t value = bar()->userValue(static_cast<uint8_t>(mid));
    clicks({{kBarCol, mid}});
    // Moving down: the first line starting at or after the value is on the bottom row.
    EXPECT_GE(w.shLast.textOfs, value);
    ShLineRec before;
    w.shPrevLine(w.shLast, before);
    EXPECT_LT(before.textOfs, value);
    // Moving up from the end: the last line starting at or before the value.
    run({kCtrlPgDn, kF10});
    clicks({{kBarCol, mid}});
    EXPECT_LE(w.shLast.textOfs, value);
    ShLineRec after;
    w.shNextLine(w.shLast, after);
    EXPECT_GT(after.textOfs, value);
}

TEST_F(HelpWindowMouse, BackHotSpotGoesBackAndKeepsTheLoop) {
    w.setTopic(1);
    run({kTab, kEnter, kF10});
    ASSERT_EQ(w.currentTopic(), 2);
    clicks({{15, kY1 - 1}});
    EXPECT_EQ(w.getLastCommand(), CCQUIT);  // the loop went on until the quit
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(w.wCursorX, 31);
}

TEST_F(HelpWindowMouse, OtherHotRegionsEndTheLoopAfterRecordingThePlaceOnce) {
    w.setTopic(1);
    run({kDown, kF10});
    const size_t before = w.hwStack.elements();  // the quit's place, taken off again below
    clicks({{55, kY2 + 1}}, false);
    EXPECT_EQ(w.getLastCommand(), CCMOUSESEL);
    EXPECT_EQ(w.hwStack.elements(), before);
    ShStackRec top;
    ASSERT_TRUE(w.hwStack.peekTail(top));
    EXPECT_EQ(top.sTopic, 1);
    EXPECT_EQ(top.cursY, 2);
}

TEST_F(HelpWindowMouse, ClickOutsideEndsTheLoopOnlyWhenAllEventsAreWanted) {
    w.setTopic(1);
    clicks({{2, 24}});
    EXPECT_EQ(w.getLastCommand(), CCQUIT);
    w.erase();
    w.wFlags |= WALLMOUSEEVENTS;
    console_.pushKey(kDown);
    console_.pushKey(kRight);
    clicks({{2, 24}}, false);
    EXPECT_EQ(w.getLastCommand(), CCMOUSESEL);
    // The place was recorded: the next process() resumes there, not at an older place.
    ASSERT_EQ(w.hwStack.elements(), 1u);
    ShStackRec top;
    ASSERT_TRUE(w.hwStack.peekTail(top));
    EXPECT_EQ(top.sTopic, 1);
    EXPECT_EQ(top.cursY, 2);
    EXPECT_EQ(top.cursX, 3);
    run({kF10});
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(cursorRow(), 2);
    EXPECT_EQ(cursorTextCol(), 2);
}

TEST_F(HelpWindowMouse, AClickCountsWhereTheButtonCameUp) {
    // Down on the text, up on the program's hot region: the owner gets the click, judged where
    // it ended; the cursor stays.
    w.setTopic(1);
    console_.pushPress(20, 5, LEFTBUTTON);
    console_.pushRelease(55, kY2 + 1, 0);
    runScript();
    EXPECT_EQ(w.getLastCommand(), CCMOUSESEL);
    FramePosType pos = FROUTSIDEFRAME;
    uint8_t code = HSNONE;
    w.posResults(pos, code);
    EXPECT_EQ(code, HSREGION0 + 3);
    EXPECT_EQ(w.wCursorX, kX1 + 1);
    EXPECT_EQ(w.wCursorY, kY1);
    // Down on the hot region, up on the text: the cursor moves to the release, the loop goes on.
    console_.pushPress(55, kY2 + 1, LEFTBUTTON);
    console_.pushRelease(20, 6, 0);
    run({kF10});
    EXPECT_EQ(w.getLastCommand(), CCQUIT);
    EXPECT_EQ(w.wCursorX, 20);
    EXPECT_EQ(w.wCursorY, 6);
    // Down outside the window, up on the down arrow: one line scrolled.
    const uint16_t top = w.shFirst.textOfs;
    console_.pushPress(2, 24, LEFTBUTTON);
    console_.pushRelease(kBarCol, kY2, 0);
    run({kF10});
    EXPECT_GT(w.shFirst.textOfs, top);
    EXPECT_EQ(w.getLastCommand(), CCQUIT);
    // Down on the down arrow, up outside the window: nothing.
    const uint16_t scrolled = w.shFirst.textOfs;
    console_.pushPress(kBarCol, kY2, LEFTBUTTON);
    console_.pushRelease(2, 24, 0);
    run({kF10});
    EXPECT_EQ(w.shFirst.textOfs, scrolled);
    EXPECT_EQ(w.getLastCommand(), CCQUIT);
}

TEST_F(HelpWindowMouse, TheSliderIsDraggedAlongTheBar) {
    // Pressed on the slider and let go further down the bar: the text moves as a click there
    // moves it; dragged back to the top of the bar, the text is at its top again.
    w.setTopic(1);
    run({kF10});
    ASSERT_NE(bar(), nullptr);
    const int slider = bar()->sbCurPos;
    ASSERT_EQ(slider, bar()->sbMinPos + 1);
    const int low = bar()->sbMaxPos - 1;
    console_.pushPress(kBarCol, slider, LEFTBUTTON);
    console_.pushRelease(kBarCol, low, 0);
    run({kF10});
    const uint16_t dragged = w.shFirst.textOfs;
    EXPECT_GT(dragged, 0);
    EXPECT_GE(w.shLast.textOfs, bar()->userValue(static_cast<uint8_t>(low)));
    EXPECT_GT(bar()->sbCurPos, slider);
    // The same as a clean click on the release cell.
    w.erase();
    w.setTopic(1);
    run({kF10});
    clicks({{kBarCol, low}});
    EXPECT_EQ(w.shFirst.textOfs, dragged);
    // And back up.
    console_.pushPress(kBarCol, bar()->sbCurPos, LEFTBUTTON);
    console_.pushRelease(kBarCol, slider, 0);
    run({kF10});
    EXPECT_EQ(w.shFirst.textOfs, 0);
}

}  // namespace
}  // namespace vellor
