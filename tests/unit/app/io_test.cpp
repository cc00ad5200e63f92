/*
 * Tests the start-up and shutdown routines of the program's I/O module on a headless console: the
 * free-memory check, the switch to an 80-column colour mode and its undoing, the prompt and cursor
 * left by initProgram, and the yes/no question. The tests call getSystemInfo, changeSystem,
 * initProgram and restoreSystem in that order, and restoreSystem brings back the attribute, cursor
 * shape, drive and mode that were in place before getSystemInfo.
 */
#include "app/io.h"

#include "app/globals.h"
#include "app/message.h"
#include "app_test_support.h"

namespace vellor::testing {
namespace {

class IoTest : public AppTest {};

// The limit lies between 5999 and 6000 bytes of largest free block: one byte short sets the fatal
// message, 6000 leaves it empty.
TEST_F(IoTest, MemoryThreshold) {
    setLargestFreeBlockOverride(5999);
    testSystem();
    EXPECT_EQ(fatalErrorString, "Fatal error:  Not enough memory.");
    setLargestFreeBlockOverride(6000);
    testSystem();
    EXPECT_EQ(fatalErrorString, "");
}

TEST_F(IoTest, PromptAndHiddenCursor) {
    getSystemInfo();
    changeSystem();
    initProgram();
    EXPECT_EQ(rowText(1, 1, 3), "C> ");
    EXPECT_EQ(attr(1, 1), 0x07);
    EXPECT_EQ(attr(1, 2), 0x07);
    EXPECT_EQ(attr(25, 80), 0x07);
    EXPECT_EQ(promptString, "C>");
    EXPECT_EQ(workingCursorPosition, 0x0103);  // row 1, column 3
    uint16_t xy = 0, scan = 0;
    getCursorState(xy, scan);
    EXPECT_EQ(scan, 0x2000);
    EXPECT_FALSE(soundOn);
}

// Starting in 40 columns makes changeSystem switch to CO80 and set modeChanged, which lets
// restoreSystem go back to CO40.
TEST_F(IoTest, ModeSwitchAndRestore) {
    textMode(CO40);
    getSystemInfo();
    changeSystem();
    EXPECT_TRUE(modeChanged);
    EXPECT_EQ(currentMode & 0xFF, CO80);
    initProgram();
    restoreSystem();
    EXPECT_EQ(currentMode & 0xFF, CO40);

    // start() resets every module and makes a new console, so this half does not inherit
    // modeChanged from the first; already in CO80, no change is recorded.
    start();
    textMode(CO80);
    getSystemInfo();
    changeSystem();
    EXPECT_FALSE(modeChanged);
}

TEST_F(IoTest, ConsoleStateComesBack) {
    textAttr = 0x1A;
    gotoXYAbs(5, 7);
    getSystemInfo();
    changeSystem();
    initProgram();
    // A drive chosen while the program runs does not outlast restoreSystem, which brings drive C
    // back.
    selectDrive('D');
    restoreSystem();
    EXPECT_EQ(textAttr, 0x1A);
    EXPECT_EQ(defaultDrive(), 'C');
    uint16_t xy = 0, scan = 0;
    getCursorState(xy, scan);
    EXPECT_EQ(scan, originalCursorType);
}

TEST_F(IoTest, SureAnswersYesOnlyToYAndTheLeftButton) {
    struct Case {
        uint16_t key;
        bool yes;
    };
    // Only the two Y letters answer yes; Enter, n, Esc, a plain 'a' and a right click all count as
    // no, and the message window is closed after every answer.
    const Case cases[] = {{YESLOWER, true},         {YESUPPER, true}, {ENTER, false},
                          {NOLOWER, false},         {ESCAPE, false},  {0x1E61, false},
                          {RIGHTMOUSEBUTTON, false}};
    for (const Case& c : cases) {
        // A click goes into the script as a mouse event at a cell, not as a key word, so it needs
        // pushClick.
        if (c.key == RIGHTMOUSEBUTTON) {
            con->pushClick(5, 5, RIGHTBUTTON);
        } else {
            con->pushKey(c.key);
        }
        EXPECT_EQ(sure(28, 10, "Quit?  Are you sure? (Y/n)"), c.yes) << std::hex << c.key;
        EXPECT_FALSE(messageWindow.isActive());
    }
    // A left click answers yes although it is not a key.
    con->pushClick(5, 5, LEFTBUTTON);
    EXPECT_TRUE(sure(28, 10, "Quit?"));
}

}  // namespace
}  // namespace vellor::testing
