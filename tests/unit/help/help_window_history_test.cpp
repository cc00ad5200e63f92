// Topics and the history: following references and going back, the limit of the history, a
// reference to a topic without text, and resuming where the loop ended.
#include "help_window_test_support.h"

namespace vellor {
namespace {

using namespace vellor::testing;

class HelpWindowHistory : public HelpWindowTest {
  protected:
    void SetUp() override {
        HelpWindowTest::SetUp();
        tutorialKeys();
        ASSERT_TRUE(build());
    }
};

TEST_F(HelpWindowHistory, SetTopicShowsItFromTheFirstLineAndQuitResumesThere) {
    w.setTopic(1);
    run({kF10});
    EXPECT_EQ(w.getLastCommand(), CCQUIT);
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(textRow(1).substr(0, 37), "Disks hold files. See Files for more.");
    EXPECT_EQ(w.wCursorX, kX1 + 1);
    EXPECT_EQ(w.wCursorY, kY1);
    // Move somewhere, quit, and come back to exactly that place.
    run({kPgDn, kDown, kDown, kRight, kRight, kRight, kF10});
    const ShLineRec first = w.shFirst;
    const uint8_t cx = w.wCursorX, cy = w.wCursorY;
    EXPECT_EQ(topLine(), 19);
    EXPECT_EQ(w.hwStack.elements(), 1u);
    run({kF10});
    EXPECT_EQ(w.shFirst, first);
    EXPECT_EQ(w.wCursorX, cx);
    EXPECT_EQ(w.wCursorY, cy);
    EXPECT_EQ(textRow(1).substr(0, 14), "Disk line 19. ");
}

TEST_F(HelpWindowHistory, ThreeReferencesAndThreeStepsBack) {
    w.setTopic(1);
    run({kTab, kEnter, kTab, kEnter, kTab, kEnter, kF10});
    EXPECT_EQ(w.currentTopic(), 4);
    EXPECT_EQ(textRow(1).substr(0, 28), "Open the index or Five.     ");
    struct Place {
        uint16_t topic;
        int col;
    };
    // Each step back shows the earlier topic with the cursor on the reference that was followed.
    const Place back[] = {{3, 14}, {2, 27}, {1, 23}};
    for (const Place& p : back) {
        run({kEsc, kF10});
        EXPECT_EQ(w.currentTopic(), p.topic);
        EXPECT_EQ(cursorRow(), 1);
        EXPECT_EQ(cursorTextCol(), p.col);
    }
    // A fourth step back does nothing.
    run({kEsc, kF10});
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(cursorTextCol(), 23);
    EXPECT_EQ(w.hwStack.elements(), 1u);  // only the place the quit recorded
}

TEST_F(HelpWindowHistory, OnlyNineteenPlacesComeBack) {
    // Ping and Pong refer to each other: 25 references from Ping, then 20 steps back.
    w.setTopic(6);
    for (int i = 0; i < 25; ++i) {
        console_.pushKey(kTab);
        console_.pushKey(kEnter);
    }
    for (int i = 0; i < 20; ++i) console_.pushKey(kEsc);
    console_.pushKey(kF10);
    runScript();
    // The 19 newest places came back; the oldest of them was left on Ping (before the seventh
    // reference). Eighteen would end on Pong, and a twentieth step found nothing.
    EXPECT_EQ(w.currentTopic(), 6);
    EXPECT_EQ(w.hwStack.elements(), 1u);  // the place the quit recorded
}

TEST_F(HelpWindowHistory, EighteenStepsBackLeaveOnePlace) {
    w.setTopic(6);
    for (int i = 0; i < 25; ++i) {
        console_.pushKey(kTab);
        console_.pushKey(kEnter);
    }
    for (int i = 0; i < 18; ++i) console_.pushKey(kEsc);
    console_.pushKey(kF10);
    runScript();
    EXPECT_EQ(w.currentTopic(), 7);
    EXPECT_EQ(w.hwStack.elements(), 2u);  // one place left, plus the quit's
}

TEST_F(HelpWindowHistory, SetTopicAboveTheHighestIsRefused) {
    w.setTopic(99);
    EXPECT_EQ(reportedCodes(), std::vector<uint16_t>{EPNONFATAL + ECNOHELPFORTOPIC});
    EXPECT_EQ(w.hwStack.elements(), 0u);
    w.setTopic(0);
    EXPECT_EQ(w.hwStack.elements(), 1u);
}

TEST_F(HelpWindowHistory, ClearStackAtExitEmptiesTheHistory) {
    w.done();
    ASSERT_TRUE(build(tourFile(), DEFHELPOPTIONS | HWCLEARSTACKATEXIT));
    w.setTopic(1);
    run({kTab, kEnter, kF10});
    EXPECT_EQ(w.currentTopic(), 2);
    EXPECT_EQ(w.hwStack.elements(), 0u);
}

// A window whose file stops answering right after a topic's text has been read, before its name
// is read for the frame header.
class NameReadFailsWindow : public ScrollingHelpWindow {
  public:
    bool failNames = false;
    void hwSetupForScrollBars() override {
        ScrollingHelpWindow::hwSetupForScrollBars();
        if (failNames) hwFilep->close();
    }
};

class HelpWindowNameFailure : public HelpWindowTest {
  protected:
    NameReadFailsWindow nw;

    void SetUp() override {
        HelpWindowTest::SetUp();
        tutorialKeys();
        ASSERT_TRUE(nw.initDeluxe(kX1, kY1, kX2, kY2, standardColorSet, WBORDERED | WCLEAR,
                                  tourFile(), pickSnaking, DEFHELPOPTIONS));
        nw.cwErrorProc = recordCode;
        nw.addTopicHeader(1, 60, HETC);
    }
    void TearDown() override {
        nw.done();
        HelpWindowTest::TearDown();
    }
    void runNw(std::initializer_list<uint16_t> keys) {
        for (uint16_t k : keys) console_.pushKey(k);
        try {
            nw.process();
        } catch (const HeadlessInputExhausted& e) {
            FAIL() << "the window wanted more input: " << e.what();
        }
        EXPECT_EQ(console_.pendingEvents(), 0u);
    }
};

TEST_F(HelpWindowNameFailure, TopicWhoseNameCannotBeReadIsNotTakenForTheOldOne) {
    nw.setTopic(1);
    runNw({kF10});
    // Follow "Files": its text comes into the buffer, its name cannot be read.
    nw.failNames = true;
    runNw({kTab, kEnter});
    EXPECT_EQ(reportedCodes(), std::vector<uint16_t>{EPNONFATAL + ECNOTOPEN});
    nw.failNames = false;
    ASSERT_EQ(nw.hwFilep->open(nw.hwHelpFile, helpFileOpenMode), 0);
    // Back at the place the reference was followed from, with that topic's own text.
    runNw({kF10});
    EXPECT_EQ(nw.currentTopic(), 1);
    EXPECT_EQ(textRow(1).substr(0, 37), "Disks hold files. See Files for more.");
    EXPECT_NE(screenRow(kY1 - 1).find(" Disks "), std::string::npos) << screenRow(kY1 - 1);
    EXPECT_EQ(reportedCodes().size(), 1u);
}

}  // namespace
}  // namespace vellor
