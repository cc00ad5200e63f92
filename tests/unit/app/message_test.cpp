/*
 * Tests how displayMessage sizes and places the message window from the tm lines, where it moves
 * the sprite, its title and arrow headers, and that messageDone closes it. Each test clears tm
 * with clearMessage, fills the lines it needs, calls displayMessage with a text place (0, 0 for
 * automatic) and a title, checks the screen, then calls messageDone.
 */
#include "app/message.h"

#include "app/sprite.h"
#include "app_test_support.h"
#include "window/window_stack.h"

namespace vellor::testing {
namespace {

class MessageTest : public AppTest {
  protected:
    // Draws the sprite at a chosen place so a test can see where displayMessage moves it.
    void showSprite(uint16_t x, uint16_t y) {
        theSprite.soX = x;
        theSprite.soY = y;
        theSprite.draw();
    }
};

// The 26-character line at x 28 gives wXL 28 and wXH 28 + 26 - 1 = 55; the text row 10 gets a
// blank row above and below (wYL 9, wYH 11), and the text starts one column in, at 29.
TEST_F(MessageTest, QuitQuestionPlacement) {
    showSprite(40, 12);
    clearMessage();
    tm[1] = "Quit?  Are you sure? (Y/n)";
    displayMessage(28, 10, "");
    EXPECT_EQ(messageWindow.wXL, 28);
    EXPECT_EQ(messageWindow.wXH, 55);
    EXPECT_EQ(messageWindow.wYL, 9);
    EXPECT_EQ(messageWindow.wYH, 11);
    EXPECT_EQ(rowText(10, 29, 26), "Quit?  Are you sure? (Y/n)");
    EXPECT_EQ(attr(10, 29), 0x1E);
    EXPECT_EQ(ch(10, 28), ' ');
    EXPECT_EQ(ch(8, 27), 0xD5);  // the border one cell outside the text area
    // The sprite goes from (40, 12) to (41, 9), the window's first row.
    EXPECT_EQ(theSprite.soX, 41);
    EXPECT_EQ(theSprite.soY, 9);
    // A light-shade shadow below and to the right.
    EXPECT_EQ(ch(13, 30), 0xB0);
    EXPECT_EQ(ch(10, 57), 0xB0);
    messageDone();
    EXPECT_FALSE(messageWindow.isActive());
    // The sprite shows again where the window stood.
    EXPECT_EQ(ch(9, 41), 0xD5);
}

TEST_F(MessageTest, AutomaticPlacementOfTheExerciseNotice) {
    showSprite(40, 12);
    clearMessage();
    tm[1] = "No exercise is available for this topic";
    tm[2] = "Press any key when ready.";
    displayMessage(0, 0, "");
    // The longest line (39 characters) plus a blank column on each side gives width 61 - 21 + 1 =
    // 41; two lines plus two blank rows give rows 10 to 13.
    EXPECT_EQ(messageWindow.wXL, 21);
    EXPECT_EQ(messageWindow.wXH, 61);
    EXPECT_EQ(messageWindow.wYL, 10);
    EXPECT_EQ(messageWindow.wYH, 13);
    EXPECT_EQ(rowText(11, 22, 39), tm[1]);
    EXPECT_EQ(rowText(12, 22, 25), tm[2]);
    EXPECT_EQ(theSprite.soX, 40);
    EXPECT_EQ(theSprite.soY, 11);
    messageDone();
}

TEST_F(MessageTest, LineCountsAndEmptyMessages) {
    clearMessage();
    tm[1] = "one";
    tm[3] = "three";
    displayMessage(10, 5, "");
    // Setting tm[3] makes three lines, the empty tm[2] among them, drawn as blanks.
    EXPECT_EQ(messageWindow.wYH - messageWindow.wYL + 1, 3 + 2);
    EXPECT_EQ(rowText(5, 11, 3), "one");
    EXPECT_EQ(rowText(6, 11, 5), std::string(5, ' '));
    EXPECT_EQ(rowText(7, 11, 5), "three");
    messageDone();

    clearMessage();
    // With no lines at all the window still has its two blank columns and a three-row frame around
    // one empty line.
    displayMessage(10, 5, "");
    EXPECT_EQ(messageWindow.wXH - messageWindow.wXL + 1, 2);
    EXPECT_EQ(messageWindow.wYH - messageWindow.wYL + 1, 3);
    messageDone();
}

TEST_F(MessageTest, TitleAndDisabledArrowHeaders) {
    clearMessage();
    tm[1] = "Hello there";
    displayMessage(20, 10, "Note");
    // Row of the top border: the title centred, no arrows in the bottom border.
    const int top = messageWindow.wYL - 1;
    EXPECT_NE(rowText(top, 1, 80).find(" Note "), std::string::npos);
    // The bottom border row is wYH + 1; neither arrow character 0x1B nor 0x1A may appear in it.
    const std::string bottom = rowText(messageWindow.wYH + 1, 1, 80);
    EXPECT_EQ(bottom.find('\x1B'), std::string::npos);
    EXPECT_EQ(bottom.find('\x1A'), std::string::npos);
    messageDone();
}

TEST_F(MessageTest, HotSpotsForTheArrowsOnlyWithAMouse) {
    start(true, /*mouse=*/false);
    // Without a mouse displayMessage does not assign the indices, so the values 77 and 78 set here
    // come back unchanged.
    backHotHeaderIndex = 77;
    forwardHotHeaderIndex = 78;
    clearMessage();
    tm[1] = "x";
    displayMessage(10, 10, "");
    EXPECT_EQ(backHotHeaderIndex, 77);
    EXPECT_EQ(forwardHotHeaderIndex, 78);
    messageDone();
}

TEST_F(MessageTest, SeventySixCharactersFitSeventySevenStop) {
    clearMessage();
    tm[1] = std::string(76, 'x');
    displayMessage(0, 0, "");
    // 76 characters plus two blank columns fill columns 2 to 79, leaving the border on columns 1
    // and 80.
    EXPECT_EQ(messageWindow.wXL - 1, 1);
    EXPECT_EQ(messageWindow.wXH + 1, 80);
    messageDone();

    // The threadsafe style runs the death case in a fresh run of the test binary, so its exit with
    // code 1 does not end the suite; 77 characters cannot fit and the program stops with that
    // message.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            clearMessage();
            tm[1] = std::string(77, 'x');
            displayMessage(0, 0, "");
        },
        ::testing::ExitedWithCode(1), "Message window failed  8100");
}

}  // namespace
}  // namespace vellor::testing
