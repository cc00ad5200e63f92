// Quitting: the question, the answers that bring the window back and those that end the run,
// the sprite's way out, the restored console and the closing notice.
#include "tutorial_test_support.h"

namespace vellor::testing {
namespace {

class TutorialQuit : public TutorialTest {
  protected:
    // The last places the sprite was presented at, as many as `n`.
    std::vector<Place> lastPlaces(size_t n) const {
        std::vector<Place> path = spritePath();
        if (path.size() > n) path.erase(path.begin(), path.end() - static_cast<long>(n));
        return path;
    }
};

const char* const kQuestion = "Quit?  Are you sure? (Y/n)";

TEST_F(TutorialQuit, QuestionStandsWhereTheWindowWas) {
    start();
    con->pushKey(F10);
    ASSERT_FALSE(run());
    // The tutorial window is gone: its frame rows are blank, the prompt still stands.
    EXPECT_EQ(text(kFrameTop, kFrameLeft, 66), std::string(66, ' '));
    EXPECT_EQ(text(kFrameBottom, kFrameLeft, 66), std::string(66, ' '));
    EXPECT_EQ(text(kFrameBottom + 1, kFrameLeft, 70), std::string(70, ' '));
    EXPECT_EQ(text(1, 1, 3), "C> ");
    // The question: text area columns 28..55 and rows 9..11, the frame one cell outside.
    EXPECT_EQ(ch(8, 27), 0xD5);
    EXPECT_EQ(ch(8, 56), 0xB8);
    EXPECT_EQ(ch(12, 27), 0xD4);
    EXPECT_EQ(ch(12, 56), 0xBE);
    EXPECT_EQ(ch(10, 27), 0xB3);
    EXPECT_EQ(text(9, 28, 28), std::string(28, ' '));
    EXPECT_EQ(text(10, 28, 28), std::string(" ") + kQuestion + " ");
    EXPECT_EQ(text(11, 28, 28), std::string(28, ' '));
    EXPECT_EQ(attr(10, 29), 0x1E);
    EXPECT_EQ(ch(13, 29), 0xB0);
    EXPECT_EQ(ch(10, 57), 0xB0);
    EXPECT_EQ(ch(8, 26), ' ');
    // The sprite showed again at its resting place, then went one cell diagonally and two up.
    const std::vector<Place> expected = {{40, 12}, {41, 11}, {41, 10}};
    EXPECT_EQ(lastPlaces(3), expected);
    EXPECT_EQ(theSprite.soX, 41);
    EXPECT_EQ(theSprite.soY, 9);
    EXPECT_FALSE(spriteOn(con->frames.back()).has_value());
}

TEST_F(TutorialQuit, AnswersThatBringTheWindowBack) {
    struct Answer {
        const char* name;
        uint16_t key;  // 0: the right button
    };
    const Answer answers[] = {{"n", NOLOWER},  {"N", NOUPPER}, {"Enter", ENTER},
                              {"Esc", ESCAPE}, {"x", KEY_X},   {"right button", 0}};
    for (const Answer& a : answers) {
        for (const bool onIndex : {false, true}) {
            SCOPED_TRACE(std::string(a.name) + (onIndex ? " on the index" : " on a lesson"));
            start();
            con->pushKeys({F8, F8});
            if (onIndex) con->pushKey(F1);
            con->pushKey(F10);
            if (a.key != 0) {
                con->pushKey(a.key);
            } else {
                con->pushClick(40, 20, RIGHTBUTTON);
            }
            ASSERT_FALSE(run());
            if (onIndex) {
                expectIndexShown();
            } else {
                expectTopicShown("Lesson 2", "This is lesson 2, topic 11.");
            }
            EXPECT_FALSE(screenHas("Are you sure"));
            EXPECT_FALSE(messageWindow.isActive());
            // The sprite waits beside the question's place, under the window.
            EXPECT_EQ(theSprite.soX, 38);
            EXPECT_EQ(theSprite.soY, 10);
            EXPECT_TRUE(theSprite.soDisplayed);
        }
    }
    // The question can be asked again after a no.
    start();
    con->pushKeys({F10, NOLOWER, F10});
    ASSERT_FALSE(run());
    EXPECT_TRUE(rowHas(10, kQuestion));
}

TEST_F(TutorialQuit, AnswersThatQuitShowTheClosingNotice) {
    struct Answer {
        const char* name;
        uint16_t key;  // 0: the left button
    };
    const Answer answers[] = {{"y", YESLOWER}, {"Y", YESUPPER}, {"left button", 0}};
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        start();
        con->pushKeys({F8, F10});
        if (a.key != 0) {
            con->pushKey(a.key);
        } else {
            con->pushClick(41, 10, LEFTBUTTON);
        }
        ASSERT_FALSE(run());  // waits for the key that ends the program

        // The sprite went from the question to column 1, row 24 (15 cells diagonally, 25 to
        // the left) and was erased there.
        std::vector<Place> expected;
        for (int i = 0; i <= 15; ++i) expected.push_back({41 - i, 9 + i});
        for (int col = 25; col >= 2; --col) expected.push_back({col, 24});
        EXPECT_EQ(lastPlaces(expected.size()), expected);
        EXPECT_EQ(theSprite.soX, 1);
        EXPECT_EQ(theSprite.soY, 24);
        EXPECT_FALSE(theSprite.soDisplayed);
        EXPECT_FALSE(helpWindow.isActive());

        // The closing notice from row 10, thirteen lines, the screen otherwise blank.
        for (int r = 1; r <= 9; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
        EXPECT_EQ(text(10, 1, 6), "vellor");
        EXPECT_TRUE(rowHas(11, "MIT License"));
        EXPECT_TRUE(rowHas(13, "README"));
        for (int r : {14, 18, 21}) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
        EXPECT_TRUE(rowHas(19, "Thank you"));
        EXPECT_EQ(text(22, 1, 21), "Press any key . . .  ");
        for (int r = 23; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
        EXPECT_EQ(attr(10, 1), 0x07);
        EXPECT_FALSE(screenHas("Error"));
    }
}

TEST_F(TutorialQuit, OneKeyOrButtonEndsTheProgram) {
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "button" : "key");
        start();
        con->pushKeys({F10, YESLOWER});
        if (click) {
            con->pushClick(10, 10, LEFTBUTTON);
        } else {
            con->pushKey(KEY_X);
        }
        ASSERT_TRUE(run());
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(con->pendingEvents(), 0u);
        // The console is put back: terminal released, attribute and cursor shape restored,
        // nothing written to standard error after a normal run.
        EXPECT_TRUE(con->shutDown());
        EXPECT_EQ(textAttr, 0x07);
        EXPECT_EQ(currentMode & 0xFF, CO80);
        EXPECT_TRUE(con->cursorVisible());
        EXPECT_EQ(stderrText, "");
        EXPECT_TRUE(rowHas(22, "Press any key"));
    }
    // Only one: a second key stays unread.
    start();
    con->pushKeys({F10, YESLOWER, KEY_X, KEY_X});
    ASSERT_TRUE(run());
    EXPECT_EQ(con->pendingEvents(), 1u);
}

TEST_F(TutorialQuit, WithoutAMouseTheSameKeysQuit) {
    start(/*color=*/true, /*mouse=*/false);
    con->pushKeys({F10, NOLOWER, F10, YESUPPER, KEY_X});
    ASSERT_TRUE(run());
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(rowHas(22, "Press any key"));
}

}  // namespace
}  // namespace vellor::testing
