/*
 * Checks the keyboard layer. stuffKey puts key words in a fixed buffer that is read before the
 * console's own keys, and reading with no console gives Esc. Under a HeadlessConsole, delay moves
 * a virtual clock, and running out of scripted input throws HeadlessInputExhausted instead of
 * hanging. The bell rings at most once within a short gap.
 */
#include "platform/headless_console.h"
#include "platform_fixture.h"

namespace vellor {
namespace {

using KeyboardTest = PlatformTest;

// The keys are stuffed before any console is set. Of 16 only the first 15 are kept, and they come
// out in order.
TEST_F(KeyboardTest, StuffKeyHoldsFifteenWordsInOrder) {
    for (uint16_t k = 1; k <= 16; ++k) stuffKey(k);
    HeadlessConsole con;
    setConsole(&con);
    for (uint16_t k = 1; k <= 15; ++k) {
        ASSERT_TRUE(keyPressed());
        EXPECT_EQ(readKeyWord(), k);
    }
    EXPECT_FALSE(keyPressed());  // the sixteenth was dropped
}

TEST_F(KeyboardTest, WithoutAConsoleReadingGivesEscInsteadOfWaiting) {
    EXPECT_FALSE(keyPressed());
    EXPECT_EQ(readKeyWord(), 0x011B);
    EXPECT_EQ(readKeyOrButton(), 0x011B);
    stuffKey(0x1C0D);
    EXPECT_EQ(readKeyWord(), 0x1C0D);
    delay(1000);  // returns at once, nothing to show
    terminalBell();
}

TEST_F(KeyboardTest, StuffedKeysComeBeforeTheConsolesKeys) {
    HeadlessConsole con;
    con.pushKeys({0x3B00, 0x1579});
    setConsole(&con);
    stuffKey(0x4900);
    EXPECT_EQ(readKeyWord(), 0x4900);
    EXPECT_EQ(readKeyWord(), 0x3B00);
    EXPECT_EQ(readKeyWord(), 0x1579);
}

TEST_F(KeyboardTest, ScriptedInputRunningOutIsAFailureNotAHang) {
    HeadlessConsole con;
    con.pushKey(0x011B);
    setConsole(&con);
    EXPECT_EQ(readKeyWord(), 0x011B);
    EXPECT_FALSE(keyPressed());
    EXPECT_THROW(readKeyWord(), HeadlessInputExhausted);
}

// The loop has no exit but the exception, so the test passes only if keyPressed or delay throws
// HeadlessInputExhausted when nothing is scripted.
TEST_F(KeyboardTest, PollingForeverWithoutInputIsAFailureToo) {
    HeadlessConsole con;
    setConsole(&con);
    EXPECT_THROW(
        {
            for (;;) {
                if (keyPressed()) break;
                delay(20);
            }
        },
        HeadlessInputExhausted);
}

// delay presents any changed cells, then moves the virtual clock on by the given milliseconds. It
// presents nothing when no cell has changed.
TEST_F(KeyboardTest, DelayPresentsThenAdvancesTheVirtualClock) {
    HeadlessConsole con;
    setConsole(&con);
    fastWrite("x", 1, 1, 0x1E);
    delay(20);
    EXPECT_EQ(con.nowMs(), 20u);
    EXPECT_EQ(con.presentations(), 1);
    EXPECT_EQ(con.shownCell(1, 1), makeCell('x', 0x1E));
    delay(20);  // nothing changed: no new presentation
    EXPECT_EQ(con.presentations(), 1);
    EXPECT_EQ(con.nowMs(), 40u);
}

// sound followed by noSound rings once. terminalBell 100 ms later falls within the gap and is
// skipped, while a bell character written 300 ms after that rings again.
TEST_F(KeyboardTest, BellIsRateLimited) {
    HeadlessConsole con;
    setConsole(&con);
    sound(700);
    delay(100);
    noSound();
    terminalBell();  // within the gap: not rung again
    EXPECT_EQ(con.bells(), 1);
    delay(300);
    writeText("\a");
    EXPECT_EQ(con.bells(), 2);
}

}  // namespace
}  // namespace vellor
