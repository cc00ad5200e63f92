/*
 * Tests the mouse services against a headless console that queues clicks, presses, releases and
 * keys. MouseTest resets everything, installs the console, then calls initMouse and
 * enableEventHandling in that order; the last test shows that without the second call mousePressed
 * reports nothing. A press and its release become one key word naming the buttons held, with its
 * position relative to the mouse window. Keys and mouse events come out of one queue in order, and
 * a key ends a wait for a release that never came.
 */
#include "platform/headless_console.h"
#include "platform_fixture.h"

namespace vellor {
namespace {

class MouseTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        setConsole(&con);
        initMouse();
        enableEventHandling();
    }
    // With the second flag false, as in the keys-only test, initMouse finds no mouse.
    HeadlessConsole con{true, true};
};

TEST_F(MouseTest, DetectsTheMouseWithAFullScreenWindow) {
    EXPECT_TRUE(mouseInstalled);
    EXPECT_EQ(mouseButtons, 3);
    EXPECT_EQ(mouseXLo, 0);
    EXPECT_EQ(mouseYLo, 0);
    // The low bounds are one less than the first column and row, while the high bounds are the
    // last ones, so the full window covers columns 1 to 80 and rows 1 to 25.
    EXPECT_EQ(mouseXHi, 80);
    EXPECT_EQ(mouseYHi, 25);
    EXPECT_TRUE(waitForButtonRelease);
    EXPECT_FALSE(mouseCursorOn);
}

TEST_F(MouseTest, ClickBecomesItsKeyWordWithThePressPosition) {
    con.pushClick(10, 5, LEFTBUTTON);
    EXPECT_TRUE(mousePressed());
    EXPECT_EQ(mouseKeyWord(), MOUSELFT);
    EXPECT_EQ(mouseKeyWordX, 10);
    EXPECT_EQ(mouseKeyWordY, 5);
    uint8_t x = 0, y = 0, b = 9;
    mouseWhereXYAbs(x, y, b);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 5);
    // The button state is 0 because the click's release has already been taken.
    EXPECT_EQ(b, 0);
}

TEST_F(MouseTest, TheCombinationWithTheMostButtonsWins) {
    struct Step {
        bool press;
        uint8_t held;
    };
    struct Case {
        std::vector<Step> steps;
        uint16_t word;
    };
    // Each case ends with all buttons up; the word names the largest set held at once, so left,
    // then left and right, then right alone still gives MOUSEBOTH.
    const Case cases[] = {
        {{{true, RIGHTBUTTON}, {false, 0}}, MOUSERT},
        {{{true, CENTERBUTTON}, {false, 0}}, MOUSECTR},
        {{{true, LEFTBUTTON}, {true, LEFTBUTTON | RIGHTBUTTON}, {false, RIGHTBUTTON}, {false, 0}},
         MOUSEBOTH},
        {{{true, LEFTBUTTON}, {true, LEFTBUTTON | CENTERBUTTON}, {false, 0}}, MOUSELFTCTR},
        {{{true, RIGHTBUTTON}, {true, RIGHTBUTTON | CENTERBUTTON}, {false, 0}}, MOUSERTCTR},
        {{{true, LEFTBUTTON},
          {true, LEFTBUTTON | RIGHTBUTTON},
          {true, LEFTBUTTON | RIGHTBUTTON | CENTERBUTTON},
          {false, 0}},
         MOUSETHREE},
    };
    for (const Case& c : cases) {
        for (const Step& s : c.steps) {
            if (s.press) {
                con.pushPress(3, 4, s.held);
            } else {
                con.pushRelease(3, 4, s.held);
            }
        }
        EXPECT_EQ(mouseKeyWord(), c.word);
        // Every event of a case must be used up, so the next case starts from an empty queue.
        EXPECT_EQ(con.pendingEvents(), 0u);
    }
}

TEST_F(MouseTest, WithoutWaitingForReleaseThePressAloneCounts) {
    waitForButtonRelease = false;
    con.pushPress(7, 8, LEFTBUTTON);
    con.pushPress(7, 8, LEFTBUTTON | RIGHTBUTTON);
    // The first press yields its word at once, so the second press, which adds a button, stays
    // queued.
    EXPECT_EQ(mouseKeyWord(), MOUSELFT);
    EXPECT_EQ(con.pendingEvents(), 1u);
}

TEST_F(MouseTest, PositionsAreRelativeToTheMouseWindow) {
    mouseWindow(11, 6, 30, 15);
    // The given low bounds 11 and 6 are stored one less, as 10 and 5.
    EXPECT_EQ(mouseXLo, 10);
    EXPECT_EQ(mouseYLo, 5);
    EXPECT_EQ(mouseXHi, 30);
    EXPECT_EQ(mouseYHi, 15);
    con.pushClick(15, 8, LEFTBUTTON);
    EXPECT_EQ(mouseKeyWord(), MOUSELFT);
    // The click at 15,8 minus the low bounds 10,5 gives 5,3.
    EXPECT_EQ(mouseKeyWordX, 5);
    EXPECT_EQ(mouseKeyWordY, 3);
    // A click outside is held to the window's edge, as the confined pointer would be.
    con.pushClick(60, 20, RIGHTBUTTON);
    EXPECT_EQ(mouseKeyWord(), MOUSERT);
    // The click at 60,20 is held to the high bounds 30,15.
    EXPECT_EQ(mouseXLo + mouseKeyWordX, 30);
    EXPECT_EQ(mouseYLo + mouseKeyWordY, 15);

    mouseGotoXY(2, 2);
    uint8_t x, y, b;
    mouseWhereXY(x, y, b);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
    mouseWhereXYAbs(x, y, b);
    // Relative 2,2 plus the low bounds 10,5 gives the absolute 12,7.
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 7);
    mouseGotoXY(21, 1);  // outside: ignored
    mouseWhereXY(x, y, b);
    // The window is 20 columns wide, so column 21 left the pointer where it was.
    EXPECT_EQ(x, 2);

    // A left edge beyond the right and a column past 80 are both refused, so the low bound stays
    // 10.
    mouseWindow(30, 1, 20, 5);
    mouseWindow(1, 1, 81, 25);
    EXPECT_EQ(mouseXLo, 10);
    fullMouseWindow();
    EXPECT_EQ(mouseXHi, 80);
}

TEST_F(MouseTest, ReadKeyOrButtonTakesWhicheverComesFirst) {
    con.pushKey(0x3B00);
    con.pushClick(1, 1, RIGHTBUTTON);
    con.pushKey(0x4400);
    EXPECT_EQ(readKeyOrButton(), 0x3B00);
    EXPECT_EQ(readKeyOrButton(), MOUSERT);
    EXPECT_EQ(readKeyOrButton(), 0x4400);
    // All three events have been read, so nothing is left waiting.
    EXPECT_FALSE(keyOrButtonPressed());
}

TEST_F(MouseTest, AKeyEndsTheWaitForAReleaseThatNeverCame) {
    // Pressed at (40,12), then only keys: the click counts as released where it went down, and
    // the keys follow in their order.
    con.pushPress(40, 12, LEFTBUTTON);
    con.pushKey(0x4400);
    con.pushKey(0x3B00);
    EXPECT_EQ(readKeyOrButton(), MOUSELFT);
    EXPECT_EQ(mouseKeyWordX, 40);
    EXPECT_EQ(mouseKeyWordY, 12);
    uint8_t x = 0, y = 0, b = 9;
    mouseWhereXYAbs(x, y, b);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 12);
    EXPECT_EQ(b, 0);
    // The press was taken by the click, so no button counts as still down.
    EXPECT_FALSE(mousePressed());
    EXPECT_EQ(readKeyOrButton(), 0x4400);
    EXPECT_EQ(readKeyOrButton(), 0x3B00);
    EXPECT_EQ(con.pendingEvents(), 0u);
}

TEST_F(MouseTest, AReleaseThatComesLateIsNoClickOfItsOwn) {
    con.pushPress(40, 12, LEFTBUTTON);
    con.pushKey(0x4400);
    con.pushRelease(60, 2, 0);
    con.pushClick(5, 6, RIGHTBUTTON);
    // The release at 60,2 arrives after the key has ended the wait, so it makes no second left
    // click.
    EXPECT_EQ(readKeyOrButton(), MOUSELFT);
    EXPECT_EQ(readKeyOrButton(), 0x4400);
    EXPECT_EQ(readKeyOrButton(), MOUSERT);
    EXPECT_EQ(mouseKeyWordX, 5);
    EXPECT_EQ(mouseKeyWordY, 6);
}

TEST_F(MouseTest, WhileButtonsAreHeldOnlyAKeyOrTheLastReleaseEndsTheWait) {
    // Left, then both, then left let go, then a key: both buttons were seen together.
    con.pushPress(3, 4, LEFTBUTTON);
    con.pushPress(3, 4, LEFTBUTTON | RIGHTBUTTON);
    con.pushRelease(3, 4, RIGHTBUTTON);
    con.pushKey(0x011B);
    EXPECT_EQ(mouseKeyWord(), MOUSEBOTH);
    // keyPressed only looks; the key is still there for readKeyOrButton to return.
    EXPECT_TRUE(keyPressed());
    EXPECT_EQ(readKeyOrButton(), 0x011B);
    // The same with the release arriving: the key is not touched.
    con.pushPress(3, 4, LEFTBUTTON);
    con.pushRelease(3, 4, 0);
    con.pushKey(0x011B);
    EXPECT_EQ(mouseKeyWord(), MOUSELFT);
    // With the release arriving, the click ends there, and the key is the one event still queued.
    EXPECT_EQ(con.pendingEvents(), 1u);
}

TEST_F(MouseTest, ThePointerStandsWhereTheClickWasLetGoWhileLaterClicksWait) {
    // Two slipping clicks arrive before the first is read (keys were looked for meanwhile):
    // each leaves the pointer where its own button came up, the place its click is judged.
    con.pushPress(40, 12, LEFTBUTTON);
    con.pushRelease(60, 2, 0);
    con.pushPress(5, 6, LEFTBUTTON);
    con.pushRelease(7, 8, 0);
    while (con.pendingEvents() > 0) EXPECT_FALSE(keyPressed());
    uint8_t x = 0, y = 0, b = 9;
    mouseWhereXYAbs(x, y, b);
    // Polling with keyPressed moved the pointer through all four events, leaving it at the last
    // release.
    ASSERT_EQ(x, 7);  // the latest event seen
    EXPECT_EQ(mouseKeyWord(), MOUSELFT);
    EXPECT_EQ(mouseKeyWordX, 40);
    mouseWhereXYAbs(x, y, b);
    // Taking the first click moves the pointer to where that click's button came up.
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(mouseKeyWord(), MOUSELFT);
    EXPECT_EQ(mouseKeyWordX, 5);
    mouseWhereXYAbs(x, y, b);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(b, 0);
}

TEST_F(MouseTest, ShowAndHideKeepTheVisibilityFlag) {
    showMouse();
    EXPECT_TRUE(mouseCursorOn);
    bool wasOn = false;
    // hideMousePrim reports through wasOn whether the cursor was shown, so showMousePrim can put
    // the flag back as it found it.
    hideMousePrim(wasOn);
    EXPECT_TRUE(wasOn);
    EXPECT_FALSE(mouseCursorOn);
    showMousePrim(wasOn);
    EXPECT_TRUE(mouseCursorOn);
    // Passing false leaves the cursor hidden rather than showing it.
    showMousePrim(false);
    EXPECT_FALSE(mouseCursorOn);
}

TEST_F(MouseTest, WithoutAMouseEveryServiceDoesNothing) {
    HeadlessConsole keysOnly(true, false);
    keysOnly.pushClick(5, 5, LEFTBUTTON);
    keysOnly.pushKey(0x1C0D);
    setConsole(&keysOnly);
    initMouse();
    enableEventHandling();
    EXPECT_FALSE(mouseInstalled);
    // Without a mouse, showMouse leaves the visibility flag off.
    showMouse();
    EXPECT_FALSE(mouseCursorOn);
    EXPECT_FALSE(mousePressed());
    EXPECT_EQ(mouseKeyWord(), 0);
    EXPECT_EQ(readKeyOrButton(), 0x1C0D);  // the click went nowhere
}

TEST_F(MouseTest, BeforeEventHandlingMousePressedReportsNothing) {
    // This reset undoes the enableEventHandling made in SetUp, so only initMouse runs before the
    // click is queued.
    resetMouseForTests();
    initMouse();
    con.pushClick(2, 2, LEFTBUTTON);
    EXPECT_FALSE(mousePressed());
}

}  // namespace
}  // namespace vellor
