// Index mode: items in the file's order, choosing a topic, and the ways in and out of the index.
#include <cstring>

#include "help_window_test_support.h"

namespace vellor {
namespace {

using namespace vellor::testing;

class HelpWindowIndex : public HelpWindowTest {
  protected:
    void SetUp() override {
        HelpWindowTest::SetUp();
        tutorialKeys();
        ASSERT_TRUE(build());
    }
};

TEST_F(HelpWindowIndex, EmptyHistoryShowsTheIndexInTheFilesOrder) {
    run({kRight, kRight, kEnter});
    EXPECT_FALSE(w.helpModeActive());
    EXPECT_EQ(w.getLastCommand(), CCSELECT);
    EXPECT_EQ(w.getTopicChoice(), 12);
    EXPECT_EQ(w.currentTopic(), 0);
    // Items 1..5 show topics 7, 3, 12, 1, 9; cells of the longest name and one blank each side
    // fit eight to a row, so the five items share the first row.
    const char* names[] = {"Pong", "Copy", "Twelve", "Disks", "Nine"};
    for (int i = 0; i < 5; ++i) {
        const int col = kX1 + 8 * i;
        EXPECT_EQ(screenRow(kY1, col, col + 7),
                  " " + std::string(names[i]) + std::string(7 - std::strlen(names[i]), ' '))
            << i;
    }
    // The names were loaded only while needed.
    EXPECT_FALSE(w.hwOfsp.has_value());
    EXPECT_FALSE(w.hwNamp.has_value());
}

TEST_F(HelpWindowIndex, ItemTextsByMode) {
    ASSERT_EQ(w.hwLoadTopicNames(), 0);
    PkItemType type = PKNORMAL;
    std::string s;
    w.itemString(1, PKDISPLAY, type, s);
    EXPECT_EQ(s, " Pong ");
    w.itemString(3, PKSEARCH, type, s);
    EXPECT_EQ(s, "Twelve");
    s = "unchanged";
    type = PKALTERNATE;
    w.itemString(4, PKGETTYPE, type, s);
    EXPECT_EQ(s, "unchanged");
    EXPECT_EQ(type, PKALTERNATE);
    w.hwPickPad = 0;
    w.itemString(4, PKDISPLAY, type, s);
    EXPECT_EQ(s, "Disks");
}

TEST_F(HelpWindowIndex, RedrawingTheIndexLoadsNamesOnlyForTheDrawing) {
    run({kF10});
    EXPECT_FALSE(w.hwOfsp.has_value());
    w.draw();  // repaint while not processing
    EXPECT_FALSE(w.hwOfsp.has_value());
    EXPECT_EQ(screenRow(kY1, kX1, kX1 + 5), " Pong ");
    // With the names kept for the window's life they stay loaded.
    w.done();
    ASSERT_TRUE(build(tourFile(), DEFHELPOPTIONS | HWSTATICNAMEBUFFER));
    EXPECT_TRUE(w.hwOfsp.has_value());
    run({kF10});
    EXPECT_TRUE(w.hwOfsp.has_value());
}

TEST_F(HelpWindowIndex, IndexThenBackReturnsToTheSamePlaceWithTheHistoryUnchanged) {
    w.setTopic(1);
    run({kTab, kEnter, kPgDn, kDown, kRight, kF10});  // topic 1 on the history, now in Files
    const ShLineRec first = w.shFirst;
    const uint8_t cx = w.wCursorX, cy = w.wCursorY;
    const size_t before = w.hwStack.elements();
    run({kF1, kEsc, kF10});
    EXPECT_TRUE(w.helpModeActive());
    EXPECT_EQ(w.currentTopic(), 2);
    EXPECT_EQ(w.shFirst, first);
    EXPECT_EQ(w.wCursorX, cx);
    EXPECT_EQ(w.wCursorY, cy);
    EXPECT_EQ(w.hwStack.elements(), before);
    run({kEsc, kF10});  // the place before Files is still there
    EXPECT_EQ(w.currentTopic(), 1);
}

TEST_F(HelpWindowIndex, IndexChooseThenBackReturnsToTheTopicBeforeTheIndex) {
    w.setTopic(2);
    run({kDown, kF1, kRight, kRight, kEnter, kF10});
    EXPECT_EQ(w.currentTopic(), 12);
    EXPECT_EQ(textRow(1).substr(0, 21), "This is topic twelve.");
    run({kEsc, kF10});
    EXPECT_EQ(w.currentTopic(), 2);
    EXPECT_EQ(cursorRow(), 2);
}

TEST_F(HelpWindowIndex, QuitInTheIndexEndsProcessAndTheNextShowsTheTopic) {
    w.setTopic(3);
    run({kDown, kF1, kF10});
    EXPECT_EQ(w.getLastCommand(), CCQUIT);
    EXPECT_FALSE(w.helpModeActive());
    EXPECT_EQ(w.currentTopic(), 0);
    run({kF10});
    EXPECT_TRUE(w.helpModeActive());
    EXPECT_EQ(w.currentTopic(), 3);
    EXPECT_EQ(cursorRow(), 2);
}

TEST_F(HelpWindowIndex, EnterOnAReferenceToTopicZeroOpensTheIndex) {
    w.setTopic(4);
    run({kTab, kEnter, kRight, kEnter, kF10});  // "the index", then item 2: Copy
    EXPECT_EQ(w.currentTopic(), 3);
    run({kEsc, kF10});
    EXPECT_EQ(w.currentTopic(), 4);
    EXPECT_EQ(cursorTextCol(), 6);  // back on "the index"
}

TEST_F(HelpWindowIndex, IndexCommandDoesNothingWithoutTheOption) {
    w.done();
    ASSERT_TRUE(build(tourFile(), HWADJUSTSCROLL));
    w.setTopic(1);
    run({kF1, kF10});
    EXPECT_TRUE(w.helpModeActive());
    EXPECT_EQ(w.currentTopic(), 1);
}

TEST_F(HelpWindowIndex, SetTopicZeroOpensTheIndex) {
    w.setTopic(1);
    run({kF10});
    w.setTopic(0);
    run({kEsc});  // back out of the index ends process with that command
    EXPECT_EQ(w.getLastCommand(), CCPREVTOPIC);
    EXPECT_FALSE(w.helpModeActive());
}

}  // namespace
}  // namespace vellor
