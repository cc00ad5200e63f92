// The tutorial window's hot spots: where they lie in each mode, what a click on each does, and
// that without a mouse none of them exists and the right button keeps its default binding.
#include "tutorial_test_support.h"

namespace vellor::testing {
namespace {

class TutorialMouse : public TutorialTest {
  protected:
    static uint8_t hotCodeAt(int col, int row) {
        helpWindow.evaluatePos(col, row);
        FramePosType pos = FROUTSIDEFRAME;
        uint8_t code = HSNONE;
        helpWindow.posResults(pos, code);
        return code;
    }
    // The command the help command processor gives for one key word.
    static uint16_t boundCommand(uint16_t key) {
        uint8_t bytes[4];
        const int n = CommandProcessor::cpKeyBytes(bytes, 1, key, 0);
        uint16_t cmd = CCNONE;
        uint16_t index = 0;
        if (CommandProcessor::cpScanTable(helpCommands.cpPKeys, helpCommands.cpPLast, bytes, n, cmd,
                                          index, false) != FULLMATCH)
            return CCNONE;
        return cmd;
    }
    // From the start: F9 to the contents, then its second reference back to the long start
    // topic, so that the history holds the contents below it.
    void toWelcomeOverContents() { con->pushKeys({F9, TAB, TAB, ENTER}); }
    static constexpr const char* kWelcome = "Welcome to the test lessons.";
};

struct Spot {
    int col, row;
    uint8_t textMode;   // hot code in topic mode
    uint8_t indexMode;  // hot code in index mode (HSNONE: none of the tutorial's)
};

// Edges of every area, and cells just outside them.
const Spot kSpots[] = {
    {8, 2, 7, 7},    {25, 2, 7, 7},   {26, 2, 12, 12}, {49, 2, 12, 12}, {50, 2, 0, 0},
    {59, 2, 0, 0},   {60, 2, 9, 9},   {71, 2, 9, 9},   {8, 22, 8, 0},   {19, 22, 8, 0},
    {20, 22, 0, 0},  {53, 22, 0, 0},  {54, 22, 10, 0}, {60, 22, 10, 0}, {61, 22, 0, 0},
    {62, 22, 11, 0}, {70, 22, 11, 0}, {7, 3, 13, 0},   {7, 21, 13, 0},  {7, 2, 0, 0},
    {7, 22, 0, 0},
};

bool tutorialCode(uint8_t code) {
    return code >= HSREGION0 && code <= HSREGION6;
}

TEST_F(TutorialMouse, HotSpotsLieWhereTheHeadersAndBordersAre) {
    start();
    ASSERT_FALSE(run());
    ASSERT_TRUE(helpWindow.helpModeActive());
    for (const Spot& s : kSpots) {
        const uint8_t code = hotCodeAt(s.col, s.row);
        if (s.textMode != 0) {
            EXPECT_EQ(code, s.textMode) << s.col << "," << s.row;
        } else {
            EXPECT_FALSE(tutorialCode(code)) << s.col << "," << s.row << ": " << int(code);
        }
    }
    EXPECT_TRUE(helpCommands.mouseEnabled());
    EXPECT_EQ(boundCommand(RIGHTMOUSEBUTTON), CCPREVTOPIC);

    start();
    con->pushKey(F1);
    ASSERT_FALSE(run());
    ASSERT_FALSE(helpWindow.helpModeActive());
    for (const Spot& s : kSpots) {
        const uint8_t code = hotCodeAt(s.col, s.row);
        if (s.indexMode != 0) {
            EXPECT_EQ(code, s.indexMode) << s.col << "," << s.row;
        } else {
            EXPECT_FALSE(tutorialCode(code)) << s.col << "," << s.row << ": " << int(code);
        }
    }
}

TEST_F(TutorialMouse, WithoutAMouseThereAreNoHotSpotsAndTheRightButtonQuits) {
    for (const bool onIndex : {false, true}) {
        start(/*color=*/true, /*mouse=*/false);
        if (onIndex) con->pushKey(F1);
        ASSERT_FALSE(run());
        ASSERT_EQ(helpWindow.helpModeActive(), !onIndex);
        for (const Spot& s : kSpots) {
            EXPECT_FALSE(tutorialCode(hotCodeAt(s.col, s.row))) << s.col << "," << s.row;
        }
        for (Frame* f : {&helpWindow.wFrame, &helpWindow.hwFrame}) {
            for (const Spot& s : kSpots) {
                uint8_t code = HSNONE;
                if (f->hotRegionAt(static_cast<uint8_t>(s.col), static_cast<uint8_t>(s.row),
                                   code)) {
                    EXPECT_FALSE(tutorialCode(code)) << s.col << "," << s.row;
                }
            }
        }
        EXPECT_FALSE(helpCommands.mouseEnabled());
        EXPECT_EQ(boundCommand(RIGHTMOUSEBUTTON), CCQUIT);
        EXPECT_FALSE(mouseInstalled);
    }
    // The six key bindings are the same either way.
    for (const bool mouse : {false, true}) {
        start(true, mouse);
        ASSERT_FALSE(run());
        EXPECT_EQ(boundCommand(ESCAPE), CCPREVTOPIC);
        EXPECT_EQ(boundCommand(F10), CCQUIT);
        EXPECT_EQ(boundCommand(F2), CCUSER0);
        EXPECT_EQ(boundCommand(F9), CCUSER1);
        EXPECT_EQ(boundCommand(F7), CCUSER2);
        EXPECT_EQ(boundCommand(F8), CCUSER3);
    }
}

TEST_F(TutorialMouse, ClickOnEscBackGoesBack) {
    for (const int col : {8, 19, 25}) {
        start();
        con->pushKey(F8);
        con->pushClick(col, kFrameTop);
        ASSERT_FALSE(run());
        expectTopicShown("Welcome", kWelcome);
    }
    // From the index too.
    start();
    con->pushKey(F8);
    con->pushKey(F1);
    con->pushClick(10, kFrameTop);
    ASSERT_FALSE(run());
    expectTopicShown("Lesson 1", "This is lesson 1, topic 10.");
}

TEST_F(TutorialMouse, RightButtonGoesBack) {
    start();
    con->pushKey(F8);
    con->pushClick(40, 10, RIGHTBUTTON);
    ASSERT_FALSE(run());
    expectTopicShown("Welcome", kWelcome);
}

TEST_F(TutorialMouse, ClickOnF1IndexShowsTheIndexAndEscComesBack) {
    start();
    con->pushKey(F8);
    con->pushClick(12, kFrameBottom);
    ASSERT_FALSE(run());
    expectIndexShown();
    start();
    con->pushKey(F8);
    con->pushClick(12, kFrameBottom);
    con->pushKey(ESCAPE);
    ASSERT_FALSE(run());
    expectTopicShown("Lesson 1", "This is lesson 1, topic 10.");
}

TEST_F(TutorialMouse, ClickOnF10QuitAsksTheQuestion) {
    start();
    con->pushKey(F8);
    con->pushClick(65, kFrameTop);
    ASSERT_FALSE(run());
    EXPECT_TRUE(rowHas(10, "Quit?  Are you sure? (Y/n)"));
    EXPECT_EQ(text(kFrameTop, kFrameLeft, 66), std::string(66, ' '));
    start();
    con->pushKey(F8);
    con->pushClick(65, kFrameTop);
    con->pushKey(NOLOWER);
    ASSERT_FALSE(run());
    expectTopicShown("Lesson 1", "This is lesson 1, topic 10.");
    // Also from the index, and a yes ends the run.
    start();
    con->pushKey(F1);
    con->pushClick(65, kFrameTop);
    con->pushKey(YESLOWER);
    con->pushKey(KEY_X);
    ASSERT_TRUE(run());
    EXPECT_EQ(exitCode, 0);
}

TEST_F(TutorialMouse, ClicksOnPageUpAndPageDownPageTheTextAndKeepTheHistory) {
    start();
    toWelcomeOverContents();
    con->pushClick(65, kFrameBottom);
    ASSERT_FALSE(run());
    EXPECT_EQ(helpWindow.currentTopic(), 30);
    EXPECT_NE(topicLine(1, static_cast<int>(std::string(kWelcome).size())), kWelcome);
    EXPECT_TRUE(rowHas(kFrameBottom, " Page Up/Page Down ")) << row(kFrameBottom);
    const std::string paged = topicLine(1, 20);

    // Page Up brings the top back.
    start();
    toWelcomeOverContents();
    con->pushClick(65, kFrameBottom);
    con->pushClick(57, kFrameBottom);
    ASSERT_FALSE(run());
    expectTopicShown("Welcome", kWelcome);

    // The place recorded for the click is gone again: Esc leaves the topic for the one before.
    start();
    toWelcomeOverContents();
    con->pushClick(65, kFrameBottom);
    con->pushKey(ESCAPE);
    ASSERT_FALSE(run());
    expectTopicShown("Contents", "The contents of the test lessons.");

    // The same page as the key gives.
    start();
    toWelcomeOverContents();
    con->pushKey(PAGEDOWN);
    ASSERT_FALSE(run());
    EXPECT_EQ(topicLine(1, 20), paged);
}

TEST_F(TutorialMouse, ClickOnTheTitleAreaShowsTheJumpTopic) {
    for (const bool onIndex : {false, true}) {
        start();
        con->pushKey(F8);
        if (onIndex) con->pushKey(F1);
        con->pushClick(30, kFrameTop);
        ASSERT_FALSE(run());
        expectTopicShown("Contents", "The contents of the test lessons.");
    }
    // Esc comes back from it.
    start();
    con->pushKey(F8);
    con->pushClick(30, kFrameTop);
    con->pushKey(ESCAPE);
    ASSERT_FALSE(run());
    expectTopicShown("Lesson 1", "This is lesson 1, topic 10.");
}

TEST_F(TutorialMouse, ClickOnTheLeftBorderSelectsTheNextReference) {
    // The first reference of the start topic, "Keys", stands on its third line.
    start();
    con->pushClick(kFrameLeft, 10);
    ASSERT_FALSE(run());
    EXPECT_EQ(helpWindow.currentTopic(), 30);
    EXPECT_EQ(con->cursorRow(), kTextTop + 2);
    EXPECT_EQ(con->cursorCol(), kTextLeft + 1 + 6);
    EXPECT_EQ(helpWindow.currentXrefTopic(), 31);

    start();
    con->pushClick(kFrameLeft, 10);
    con->pushClick(kFrameLeft, 4);
    con->pushKey(ENTER);
    ASSERT_FALSE(run());
    expectTopicShown("Mouse", "Mouse topic 32.");

    // No place of its own on the history.
    start();
    toWelcomeOverContents();
    con->pushClick(kFrameLeft, 10);
    con->pushKey(ESCAPE);
    ASSERT_FALSE(run());
    expectTopicShown("Contents", "The contents of the test lessons.");
}

TEST_F(TutorialMouse, ClickOnAnIndexItemShowsThatTopic) {
    start();
    con->pushKey(F1);
    ASSERT_FALSE(run());
    int itemRow = 0, itemCol = 0;
    for (int r = kTextTop; r <= kTextBottom && itemRow == 0; ++r) {
        const size_t at = row(r).find("Lesson 2");
        if (at != std::string::npos) {
            itemRow = r;
            itemCol = static_cast<int>(at) + 1;
        }
    }
    ASSERT_NE(itemRow, 0);
    // The first click moves the highlight there, a click on the highlighted item chooses it.
    start();
    con->pushKey(F1);
    con->pushClick(itemCol, itemRow);
    ASSERT_FALSE(run());
    expectIndexShown();
    EXPECT_EQ(attr(itemRow, itemCol), 0x3E) << row(itemRow);
    start();
    con->pushKey(F1);
    con->pushClick(itemCol, itemRow);
    con->pushClick(itemCol, itemRow);
    ASSERT_FALSE(run());
    expectTopicShown("Lesson 2", "This is lesson 2, topic 11.");
}

}  // namespace
}  // namespace vellor::testing
