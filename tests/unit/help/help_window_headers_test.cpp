// The frames of the two modes: the topic header, the more header, the scroll bar, and their
// exchange on a change of mode.
#include "help_window_test_support.h"

namespace vellor {
namespace {

using namespace vellor::testing;

constexpr int kTopRow = kY1 - 1;     // the frame's top line
constexpr int kBottomRow = kY2 + 1;  // the frame's bottom line
constexpr int kBarCol = kX2 + 1;     // the right edge, where the vertical bar runs

class HelpWindowHeaders : public HelpWindowTest {
  protected:
    void SetUp() override {
        HelpWindowTest::SetUp();
        tutorialKeys();
        ASSERT_TRUE(build());
        w.wFrame.addHeader(" Index ", HETC);
        w.addTopicHeader(1, 60, HETC);
        w.addMoreHelpHeader(" Page Up/Page Down ", HEBR, "Page Up", "Page Down", "/", 2, 10, 9);
        w.hwFrame.addHeader(" ESC = Back ", HETL);
        w.hwFrame.addCustomScrollBar(FRRR, 0, 0x7FFFFFFF, 1, 1, 0x20, 0xDB, standardColorSet);
    }

    bool rowHas(int row, const std::string& s) const {
        return screenRow(row).find(s) != std::string::npos;
    }
    // In help mode the help frame is the window's own frame.
    ScrollBar* bar() const { return w.wFrame.scrollBar(FRRR); }
};

TEST_F(HelpWindowHeaders, TopicNameWithOneSpaceEachSideCutToSixtyColumns) {
    w.setTopic(8);
    run({kF10});
    const std::string name =
        "A topic name that runs on and on, far past the sixty columns of a header";
    // The header's text; on the screen its start lies under the left header drawn after it.
    const HeaderNode* node = nullptr;
    uint8_t index = 0;
    for (DoubleListNode* n = w.wFrame.frHeaders.first(); n; n = DoubleList::next(n), ++index)
        if (index == w.hwTopicHdr) node = static_cast<const HeaderNode*>(n);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->heName, " " + name.substr(0, 58) + " ");
    EXPECT_TRUE(rowHas(kTopRow, name.substr(20, 38) + " ")) << screenRow(kTopRow);
    EXPECT_FALSE(rowHas(kTopRow, name.substr(20, 39)));
    w.setTopic(2);
    run({kF10});
    EXPECT_TRUE(rowHas(kTopRow, " Files ")) << screenRow(kTopRow);
    EXPECT_TRUE(rowHas(kTopRow, " ESC = Back "));
    EXPECT_FALSE(rowHas(kTopRow, " Index "));
}

TEST_F(HelpWindowHeaders, MoreHeaderFollowsThePosition) {
    w.setTopic(1);
    run({kF10});
    EXPECT_TRUE(rowHas(kBottomRow, "         Page Down ")) << screenRow(kBottomRow);
    EXPECT_FALSE(rowHas(kBottomRow, "Page Up"));
    run({kPgDn, kF10});
    EXPECT_TRUE(rowHas(kBottomRow, " Page Up/Page Down ")) << screenRow(kBottomRow);
    run({kCtrlPgDn, kF10});
    EXPECT_TRUE(rowHas(kBottomRow, " Page Up           ")) << screenRow(kBottomRow);
    EXPECT_FALSE(rowHas(kBottomRow, "Page Down"));
    // A topic that fits shows no more header at all.
    w.setTopic(13);
    run({kF10});
    EXPECT_FALSE(rowHas(kBottomRow, "Page")) << screenRow(kBottomRow);
}

TEST_F(HelpWindowHeaders, ScrollBarSliderAtTheBottomLinesOffset) {
    w.setTopic(1);
    run({kF10});
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->sbMinUser, w.shInitBotOfs);
    EXPECT_EQ(bar()->sbMaxUser, w.shMaxBotOfs);
    EXPECT_EQ(bar()->sbCurUser, w.shLast.textOfs);
    EXPECT_EQ(bar()->sbCurPos, bar()->sbMinPos + 1);
    const uint8_t sliderAttr = colorMono(standardColorSet.sliderColor, standardColorSet.sliderMono);
    EXPECT_EQ(chAt(kBarCol, bar()->sbCurPos), 0x20);
    EXPECT_EQ(attrAt(kBarCol, bar()->sbCurPos), sliderAttr);
    run({kPgDn, kF10});
    EXPECT_EQ(bar()->sbCurUser, w.shLast.textOfs);
    EXPECT_GT(bar()->sbCurPos, bar()->sbMinPos + 1);
    EXPECT_LT(bar()->sbCurPos, bar()->sbMaxPos - 1);
    EXPECT_EQ(attrAt(kBarCol, bar()->sbCurPos), sliderAttr);
    run({kCtrlPgDn, kF10});
    EXPECT_EQ(bar()->sbCurUser, w.shMaxBotOfs);
    EXPECT_EQ(bar()->sbCurPos, bar()->sbMaxPos - 1);
    // A topic that fits: no range to move in.
    w.setTopic(13);
    run({kF10});
    EXPECT_EQ(bar()->sbMinUser, 0);
    EXPECT_EQ(bar()->sbMaxUser, 0);
}

TEST_F(HelpWindowHeaders, EachModeShowsItsOwnFrame) {
    run({kF10});  // empty history: the index
    EXPECT_FALSE(w.helpModeActive());
    EXPECT_TRUE(rowHas(kTopRow, " Index "));
    EXPECT_FALSE(rowHas(kTopRow, " ESC = Back "));
    EXPECT_EQ(w.wFrame.scrollBar(FRRR), nullptr);
    EXPECT_EQ(w.wCursor, CUHIDDEN);  // the index shows no text cursor
    w.setTopic(3);
    run({kF10});
    EXPECT_EQ(w.wCursor, CUNORMAL);
    EXPECT_EQ(w.hwCursor, CUHIDDEN);
    EXPECT_TRUE(console_.cursorVisible());
    EXPECT_TRUE(w.helpModeActive());
    EXPECT_TRUE(rowHas(kTopRow, " Copy "));
    EXPECT_TRUE(rowHas(kTopRow, " ESC = Back "));
    EXPECT_FALSE(rowHas(kTopRow, " Index "));
    EXPECT_NE(w.wFrame.scrollBar(FRRR), nullptr);
    EXPECT_EQ(w.hwFrame.scrollBar(FRRR), nullptr);
}

TEST_F(HelpWindowHeaders, WidthFromTheFileWhenNotGiven) {
    w.done();
    ASSERT_TRUE(build(tourFile(), DEFHELPOPTIONS, 0));
    EXPECT_EQ(w.width(), 64);  // 62 columns of text and one padding column on each side
    w.done();
    // Never wider than the screen: a window starting at column 30 would need column 93.
    ASSERT_TRUE(w.initDeluxe(30, kY1, 0, kY2, standardColorSet, WBORDERED | WCLEAR, tourFile(),
                             pickSnaking, DEFHELPOPTIONS));
    EXPECT_EQ(w.wXH, 79);
}

TEST_F(HelpWindowHeaders, ConstructionFailures) {
    w.done();
    EXPECT_FALSE(build(std::string(HELPWINDOW_FIXTURES) + "/no-such-file.hlp"));
    EXPECT_EQ(initStatus, ECFILENOTFOUND);
    // Memory for the history missing: everything built so far is released again.
    setAllocationsAllowed(std::nullopt);
    int allowed = 0;
    bool built = false;
    while (!built && allowed < 200) {
        setAllocationsAllowed(allowed++);
        built = build();
        if (!built) {
            EXPECT_EQ(initStatus, ECOUTOFMEMORY) << allowed;
            EXPECT_FALSE(w.hwFilep) << allowed;
        }
        setAllocationsAllowed(std::nullopt);
    }
    EXPECT_TRUE(built);
}

}  // namespace
}  // namespace vellor
