// The processors reading real input through the platform's keyboard and mouse services, on the
// headless console.
#include <gtest/gtest.h>

#include <memory>

#include "command/command_codes.h"
#include "command/command_processor.h"
#include "command/key_tables.h"
#include "platform/console.h"
#include "platform/crt.h"
#include "platform/headless_console.h"
#include "platform/mouse.h"
#include "scripted_keys.h"

namespace vellor {
namespace {

using namespace vellor::testing;

// Runs the shared processors against a HeadlessConsole with queued keys and mouse events instead
// of scripted key procedures.
class CommandReadingTest : public ::testing::Test {
  protected:
    // Resets crt and mouse state before installing the console, then runs initMouse against it
    // (the mouse test expects mouseInstalled afterwards) and restores the shipped tables.
    void start(bool withMouse) {
        console_ = std::make_unique<HeadlessConsole>(true, withMouse);
        resetCrtForTests();
        resetMouseForTests();
        setConsole(console_.get());
        initMouse();
        initCommandTables();
    }
    // The console is detached here, before console_ is destroyed with the fixture, so the global
    // never points at a freed console.
    void TearDown() override {
        initCommandTables();
        setConsole(nullptr);
        resetMouseForTests();
        resetCrtForTests();
    }
    uint16_t next(CommandProcessor& cp, uint16_t* keyOut = nullptr) {
        uint16_t key = 0;
        uint16_t cmd = cp.getCommand(key);
        if (keyOut != nullptr) *keyOut = key;
        return cmd;
    }

    std::unique_ptr<HeadlessConsole> console_;
};

TEST_F(CommandReadingTest, KeyboardOnlyProcessorReadsKeysAndLeavesClicksAlone) {
    start(true);
    // The click is queued ahead of the keys; the shared processors start keyboard-only, so it
    // yields no command, and the queue is empty afterwards.
    console_->pushClick(10, 5, LEFTBUTTON);
    console_->pushKeys({ctrl('Q'), letter('s'), KEY_ESC});
    EXPECT_EQ(next(helpCommands), CCHOME);
    uint16_t key = 0;
    EXPECT_EQ(next(helpCommands, &key), CCQUIT);
    EXPECT_EQ(key, KEY_ESC);
    EXPECT_EQ(console_->pendingEvents(), 0u);
}

TEST_F(CommandReadingTest, MouseEnabledProcessorReadsButtonsAsKeys) {
    start(true);
    ASSERT_TRUE(mouseInstalled);
    helpCommands.cpOptionsOn(CPENABLEMOUSE);
    pickCommands.cpOptionsOn(CPENABLEMOUSE);
    console_->pushClick(30, 12, LEFTBUTTON);
    console_->pushClick(31, 13, RIGHTBUTTON);
    // The four events from here to the release of all buttons produce a single key word.
    console_->pushPress(40, 7, LEFTBUTTON);
    console_->pushPress(40, 7, LEFTBUTTON | RIGHTBUTTON);
    console_->pushRelease(40, 7, RIGHTBUTTON);
    console_->pushRelease(40, 7, 0);
    console_->pushClick(2, 2, LEFTBUTTON | RIGHTBUTTON);
    console_->pushKey(letter('z'));

    uint16_t key = 0;
    EXPECT_EQ(next(helpCommands, &key), CCMOUSESEL);
    EXPECT_EQ(key, MOUSELFT);
    // The click's column and row are left in mouseKeyWordX and mouseKeyWordY.
    EXPECT_EQ(mouseKeyWordX, 30);
    EXPECT_EQ(mouseKeyWordY, 12);
    EXPECT_EQ(next(helpCommands, &key), CCQUIT);
    EXPECT_EQ(key, MOUSERT);
    // A chord is delivered once, after every button is up, as the combination.
    EXPECT_EQ(next(helpCommands, &key), CCINDEX);
    EXPECT_EQ(key, MOUSEBOTH);
    // The both-buttons click at (2, 2) goes to the pick processor, whose table binds that chord to
    // CCHELP.
    EXPECT_EQ(next(pickCommands, &key), CCHELP);
    EXPECT_EQ(key, MOUSEBOTH);
    EXPECT_EQ(next(pickCommands, &key), CCCHAR);
    EXPECT_EQ(key, letter('z'));
    EXPECT_TRUE(waitForButtonRelease);
}

TEST_F(CommandReadingTest, KeyPressedFollowsTheKeyProcedure) {
    start(true);
    helpCommands.cpOptionsOn(CPENABLEMOUSE);
    EXPECT_FALSE(helpCommands.cpKeyPressed());
    console_->pushClick(5, 5, LEFTBUTTON);
    EXPECT_TRUE(helpCommands.cpKeyPressed());
    // The help processor's mouse-aware key-pressed procedure sees the click; pick still uses the
    // keyboard-only one.
    EXPECT_FALSE(pickCommands.cpKeyPressed());  // keyboard only: a click is no key
    EXPECT_EQ(next(helpCommands), CCMOUSESEL);
}

TEST_F(CommandReadingTest, DefaultErrorProcRingsForErrorsOnly) {
    start(false);
    uint16_t code = 0;
    // Code 0 means no error, so nothing rings.
    defaultErrorProc(UINT8_C(12), code, "ignored");
    EXPECT_EQ(console_->bells(), 0);
    code = 18101;
    // A nonzero code rings once at the set bell pitch and duration, and the call leaves the code
    // unchanged.
    defaultErrorProc(UINT8_C(12), code, "ignored");
    EXPECT_EQ(console_->bells(), 1);
    EXPECT_EQ(code, 18101);
    EXPECT_EQ(bellPitch, 700);
    EXPECT_EQ(bellDuration, 100);
}

}  // namespace
}  // namespace vellor
