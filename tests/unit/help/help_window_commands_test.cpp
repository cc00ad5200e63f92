// The dispatch of commands in the display loop: moves at the window's edges, the commands that
// end the loop, blocks, the nested hook, and how much each keystroke draws.
#include <vector>

#include "help_window_test_support.h"

namespace vellor {
namespace {

using namespace vellor::testing;

// Records the text cells written so far before each command is read.
class CountingWindow : public ScrollingHelpWindow {
  public:
    std::vector<size_t> cellsBeforeCommand;
    void preMove() override {
        cellsBeforeCommand.push_back(cellsWritten());
        ScrollingHelpWindow::preMove();
    }
};

class HelpWindowCommands : public HelpWindowTest {
  protected:
    void SetUp() override {
        HelpWindowTest::SetUp();
        tutorialKeys();
        ASSERT_TRUE(build());
    }
};

TEST_F(HelpWindowCommands, DownOnTheLastLineAndOnTheBottomRow) {
    w.setTopic(13);  // three lines
    run({kDown, kDown, kDown, kDown, kF10});
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(topLine(), 1);
    w.setTopic(1);
    std::vector<uint16_t> keys(19, kDown);
    for (uint16_t k : keys) console_.pushKey(k);
    console_.pushKey(kF10);
    runScript();
    EXPECT_EQ(cursorRow(), 19);
    EXPECT_EQ(topLine(), 2);
    EXPECT_EQ(textRow(19).substr(0, 14), "Disk line 20. ");
    EXPECT_EQ(textRow(1).substr(0, 14), "Disk line 2.  ");
}

TEST_F(HelpWindowCommands, OneLineScrollDrawsOneRow) {
    w.done();
    CountingWindow cw;
    ASSERT_TRUE(cw.initDeluxe(kX1, kY1, kX2, kY2, standardColorSet, WBORDERED | WCLEAR, tourFile(),
                              pickSnaking, DEFHELPOPTIONS));
    cw.setTopic(1);
    std::vector<uint16_t> keys(20, kDown);
    keys.push_back(kUp);    // moves the cursor only
    keys.push_back(kPgDn);  // a page: every row
    for (uint16_t k : keys) console_.pushKey(k);
    console_.pushKey(kF10);
    try {
        cw.process();
    } catch (const HeadlessInputExhausted& e) {
        FAIL() << e.what();
    }
    const auto& c = cw.cellsBeforeCommand;
    ASSERT_EQ(c.size(), keys.size() + 1);
    EXPECT_EQ(c[0], 64u * 19u);     // the first drawing of the topic
    EXPECT_EQ(c[18] - c[17], 0u);   // cursor moves draw nothing
    EXPECT_EQ(c[19] - c[18], 64u);  // Down on the bottom row: one row
    EXPECT_EQ(c[20] - c[19], 64u);
    EXPECT_EQ(c[21] - c[20], 0u);
    EXPECT_EQ(c[22] - c[21], 64u * 19u);
    cw.done();
}

TEST_F(HelpWindowCommands, RightAtTheLastColumnScrollsUntilTheRangeEnds) {
    w.setTopic(14);  // one line of 62 W's: the range is 2
    std::vector<uint16_t> keys(61, kRight);
    keys.insert(keys.end(), {kRight, kRight, kRight});
    for (uint16_t k : keys) console_.pushKey(k);
    console_.pushKey(kF10);
    runScript();
    EXPECT_EQ(w.shMaxCol, 2);
    EXPECT_EQ(w.shCurCol, 2);
    EXPECT_EQ(w.wCursorX, kX2 - 1);
    EXPECT_EQ(textRow(1), std::string(61, 'W') + " ");
}

TEST_F(HelpWindowCommands, PageMovesAtTheEnds) {
    w.setTopic(1);
    run({kDown, kDown, kPgUp, kF10});
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(topLine(), 1);
    run({kPgDn, kPgDn, kF10});  // 40 lines, 19 rows: 18 and then only 3 more
    EXPECT_EQ(topLine(), 22);
    EXPECT_EQ(cursorRow(), 19);
    run({kUp, kPgDn, kF10});  // at the end only the cursor moves
    EXPECT_EQ(topLine(), 22);
    EXPECT_EQ(cursorRow(), 19);
}

TEST_F(HelpWindowCommands, UserCommandsAndQuitEndTheLoopAfterRecordingThePlace) {
    helpCommands.addCommand(CCUSER0, 1, 0x3C00, 0);  // F2
    w.setTopic(2);
    run({kDown, 0x3C00});
    EXPECT_EQ(w.getLastCommand(), CCUSER0);
    ShStackRec top;
    ASSERT_TRUE(w.hwStack.peekTail(top));
    EXPECT_EQ(top.sTopic, 2);
    EXPECT_EQ(top.cursY, 2);
    EXPECT_EQ(w.hwStack.elements(), 1u);
}

TEST_F(HelpWindowCommands, MonochromeDisplayUsesTheMonoAttributes) {
    ASSERT_NE(standardColorSet.textMono, standardColorSet.textColor);
    ASSERT_NE(standardColorSet.flexAHelpMono, standardColorSet.flexAHelpColor);
    defColorChoice = FORCEMONO;
    w.setTopic(13);  // line 2 starts with attribute A
    run({kF10});
    EXPECT_EQ(attrAt(kX1 + 1, kY1), standardColorSet.textMono);
    EXPECT_EQ(attrAt(kX1 + 1, kY1 + 1), standardColorSet.flexAHelpMono);
    defColorChoice = FORCECOLOR;
    run({kF10});
    EXPECT_EQ(attrAt(kX1 + 1, kY1), standardColorSet.textColor);
    EXPECT_EQ(attrAt(kX1 + 1, kY1 + 1), standardColorSet.flexAHelpColor);
    defColorChoice = USEDEFAULT;
}

TEST_F(HelpWindowCommands, EnterOnPlainTextDoesNothing) {
    w.setTopic(2);
    run({kRight, kEnter, kF10});
    EXPECT_EQ(w.getLastCommand(), CCQUIT);
    EXPECT_EQ(w.currentTopic(), 2);
    EXPECT_EQ(w.hwStack.elements(), 1u);  // only the quit's place
}

TEST_F(HelpWindowCommands, BlockCommandsDoNothingWithoutTheOption) {
    w.setTopic(2);
    run({0x4100, kRight, kRight, 0x4200, kF10});  // F7 and F8: block begin and end
    EXPECT_FALSE(w.shBlockOn);
    EXPECT_EQ(w.shBlockEnd, 0);
}

std::vector<uint8_t>& copiedBlock() {
    static std::vector<uint8_t> block;
    return block;
}
bool copyBlock(const uint8_t* block, uint16_t length, ScrollingHelpWindow&) {
    copiedBlock().assign(block, block + length);
    return true;
}

TEST_F(HelpWindowCommands, MarkedBlockIsShownAndHandedOver) {
    w.done();
    ASSERT_TRUE(build(tourFile(), DEFHELPOPTIONS | HWBLOCKMARK));
    w.shSend = copyBlock;
    copiedBlock().clear();
    w.setTopic(13);
    // Block from "One." to just before "Two": the line break and the toggle before "Two" are
    // inside it; the block is handed over raw.
    run({0x4100, kDown, 0x4200, 0x3E00});  // F7, Down, F8, F4 (copy ends the loop)
    EXPECT_EQ(w.getLastCommand(), CCBLKCOPY);
    EXPECT_TRUE(w.shBlockOn);
    EXPECT_EQ(copiedBlock(), std::vector<uint8_t>({'O', 'n', 'e', '.', 13, 1}));
    const uint8_t blockAttr = colorMono(standardColorSet.blockColor, standardColorSet.blockMono);
    EXPECT_EQ(attrAt(kX1 + 1, kY1), blockAttr);
    EXPECT_EQ(attrAt(kX1 + 10, kY1), blockAttr);  // the rest of the row, past the line break
    EXPECT_NE(attrAt(kX1 + 1, kY1 + 1), blockAttr);
}

bool& nestedCalled() {
    static bool called = false;
    return called;
}
bool nestedHook(AbstractHelpWindow& win) {
    nestedCalled() = true;
    // A loop started from inside the loop returns at once.
    win.hwPushNewTopic(3);
    win.processSelf();
    return true;
}

TEST_F(HelpWindowCommands, NestedHookRunsAndNoSecondLoopStarts) {
    helpCommands.addCommand(CCNESTED, 1, 0x3D00, 0);  // F3
    w.hwUserNested = nestedHook;
    nestedCalled() = false;
    w.setTopic(2);
    run({0x3D00});
    EXPECT_TRUE(nestedCalled());
    EXPECT_EQ(w.getLastCommand(), CCNESTED);
    EXPECT_EQ(w.currentTopic(), 3);  // the inner call took its topic off, then returned
}

TEST_F(HelpWindowCommands, WordAndReferenceMovesThroughTheLoop) {
    w.setTopic(2);
    run({kEnd, 0x7400, 0x7400, kF10});  // End, Ctrl-Right twice
    EXPECT_EQ(cursorRow(), 2);
    EXPECT_EQ(cursorTextCol(), 4);  // "Print" on the second line
    run({kShiftTab, kShiftTab, kF10});
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(cursorTextCol(), 27);  // back on "Copy"
    run({0x7300, kF10});             // Ctrl-Left: the word before
    EXPECT_EQ(cursorTextCol(), 22);  // "Read"
}

}  // namespace
}  // namespace vellor
