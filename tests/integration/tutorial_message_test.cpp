// Placement of message windows, automatic and given, at the edges of the screen: where the text
// area lands, where the sprite goes first, and which windows cannot be shown at all.
#include "tutorial_test_support.h"

namespace vellor::testing {
namespace {

class TutorialMessage : public TutorialTest {
  protected:
    // The console as the program has it when the tutorial runs, the sprite at its resting place.
    void prepare() {
        start();
        setConsole(con.get());
        reinitCrt();
        initMouse();
        getSystemInfo();
        changeSystem();
        initProgram();
        theSprite.init();
        theSprite.soX = 40;
        theSprite.soY = 12;
        theSprite.draw();
    }
};

struct Lines {
    int count;  // lines 1..count are filled
    int width;  // each of that many characters
};

void fill(const Lines& l) {
    clearMessage();
    for (int i = 1; i <= l.count; ++i)
        tm[i] = std::string(static_cast<size_t>(l.width), 'a' + (i % 26));
}

TEST_F(TutorialMessage, PlacementTable) {
    struct Case {
        const char* name;
        Lines lines;
        uint16_t x, y;
        int xl, yl, xh, yh;  // the text area
        Place sprite;
    };
    const Case cases[] = {
        {"automatic, centred", {1, 10}, 0, 0, 35, 11, 46, 13, {40, 11}},
        {"automatic, Y 1 shifts right", {1, 10}, 0, 1, 55, 11, 66, 13, {60, 11}},
        {"automatic, 76 wide", {1, 76}, 0, 0, 2, 11, 79, 13, {40, 11}},
        {"automatic, 20 lines", {20, 5}, 0, 0, 38, 2, 44, 23, {40, 12}},
        {"automatic, 21 lines", {21, 5}, 0, 0, 38, 2, 44, 24, {40, 12}},
        {"given, row 2 stays", {2, 4}, 10, 2, 10, 2, 15, 5, {12, 3}},
        {"given, row 3 moves up", {2, 4}, 10, 3, 10, 2, 15, 5, {12, 3}},
        {"given, bottom right corner", {1, 3}, 75, 23, 75, 22, 79, 24, {76, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        fill(c.lines);
        displayMessage(c.x, c.y, "");
        EXPECT_EQ(messageWindow.wXL, c.xl);
        EXPECT_EQ(messageWindow.wYL, c.yl);
        EXPECT_EQ(messageWindow.wXH, c.xh);
        EXPECT_EQ(messageWindow.wYH, c.yh);
        EXPECT_EQ((Place{theSprite.soX, theSprite.soY}), c.sprite);
        // The frame one cell outside, the text one cell in, nothing of the sprite showing.
        EXPECT_EQ(*cellAt(c.yl - 1, c.xl - 1) & 0xFF, 0xD5);
        EXPECT_EQ(*cellAt(c.yh + 1, c.xh + 1) & 0xFF, 0xBE);
        std::string first;
        fastRead(c.lines.width, c.yl + 1, c.xl + 1, first);
        EXPECT_EQ(first, tm[1]);
        std::string last;
        fastRead(c.lines.width, c.yl + c.lines.count, c.xl + 1, last);
        EXPECT_EQ(last, tm[static_cast<size_t>(c.lines.count)]);
        EXPECT_EQ(cellAttr(*cellAt(c.yl + 1, c.xl + 1)), 0x1E);
        messageDone();
        EXPECT_FALSE(messageWindow.isActive());
        // The screen under it is back, the sprite included.
        EXPECT_EQ(cellChar(*cellAt(c.sprite.row, c.sprite.col)), 0xD5);
    }
}

TEST_F(TutorialMessage, LinesBetweenFilledOnesCountAndAnEmptyMessageHasAWindowToo) {
    prepare();
    clearMessage();
    tm[2] = "second";
    tm[5] = "fifth";
    displayMessage(0, 0, "");
    // Five lines, six wide: X 40 - 3, Y 12 - 2 and then one up.
    EXPECT_EQ(messageWindow.wXL, 37);
    EXPECT_EQ(messageWindow.wYL, 9);
    EXPECT_EQ(messageWindow.wYH - messageWindow.wYL + 1, 5 + 2);
    std::string s;
    fastRead(8, 10, 37, s);
    EXPECT_EQ(s, std::string(8, ' '));
    fastRead(6, 11, 38, s);
    EXPECT_EQ(s, "second");
    fastRead(5, 14, 38, s);
    EXPECT_EQ(s, "fifth");
    messageDone();

    prepare();
    clearMessage();
    displayMessage(0, 0, "");
    EXPECT_EQ(messageWindow.wXH - messageWindow.wXL + 1, 2);
    EXPECT_EQ(messageWindow.wYH - messageWindow.wYL + 1, 3);
    EXPECT_EQ(messageWindow.wXL, 40);
    EXPECT_EQ(messageWindow.wYL, 11);
    messageDone();
}

TEST_F(TutorialMessage, WindowsThatWouldLeaveTheScreenStopTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        Lines lines;
        uint16_t x, y;
    };
    const Case cases[] = {
        {"automatic, 77 wide", {1, 77}, 0, 0},
        {"automatic, 80 wide", {1, 80}, 0, 0},
        {"automatic, 22 lines", {22, 5}, 0, 0},
        {"given, row 1 (frame above the screen)", {1, 5}, 10, 1},
        {"given, too far right", {1, 10}, 70, 10},
        {"given, too far down", {3, 5}, 10, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                prepare();
                fill(c.lines);
                displayMessage(c.x, c.y, "");
                std::exit(4);
            },
            ::testing::ExitedWithCode(1), "Message window failed  8100");
    }
}

}  // namespace
}  // namespace vellor::testing
