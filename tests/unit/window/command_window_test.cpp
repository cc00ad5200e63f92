/*
 * Tests a command-driven window: process() runs a descendant's loop, keys and mouse clicks reach
 * it as commands, and errors are handled by their class. LoopWindow is the smallest such
 * descendant. It records each command it gets and what the console state and error store looked
 * like when its loop began. The fixture builds it on a bordered, cleared rectangle with a chosen
 * command processor and unit code. It also resets the shared command tables before and after each
 * test, so a processor changed by one test, for example with the mouse enabled or a help hook
 * installed, is back to normal for the next. The error-procedure tests install recordingErrorProc,
 * which logs each call into namespace-scope state and may rewrite the code it is handed.
 */
#include "window/command_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_codes.h"
#include "command/key_tables.h"
#include "window_test_support.h"

namespace vellor::testing {
namespace {

constexpr uint16_t KEY_ESC = 0x011B;
constexpr uint16_t KEY_UP = 0x4800;
constexpr uint16_t KEY_ALTF1 = 0x6800;
constexpr uint16_t KEY_LETTER_A = 0x1E61;

// The smallest loop a descendant can have: draw, then take commands until Esc's CCQUIT, Enter's
// CCSELECT, a command of the exit set, or a pending error.
class LoopWindow : public CommandWindow {
  public:
    // Commands in the order getNextCommand produced them, including the one that ended the loop; a
    // pending error ends the loop before anything is recorded.
    std::vector<uint16_t> seen;
    int runs = 0;
    // These three are captured once at loop entry, so a test can compare what process() set up for
    // the loop with what it restores afterwards.
    bool mouseShownInLoop = false;
    bool breakCheckInLoop = true;
    // Starts non-zero so a zero reading proves process() cleared the raw window's error before the
    // loop ran.
    uint16_t rawErrorInLoop = 0xFFFF;

    void processSelf() override {
        ++runs;
        mouseShownInLoop = mouseCursorOn;
        breakCheckInLoop = checkBreak;
        rawErrorInLoop = RawWindow::peekLastError();
        // Draws only when not yet shown, so a second process() on a visible window does not redraw
        // it.
        if (!isActive()) draw();
        for (;;) {
            getNextCommand();
            // After this early return the tests expect getLastCommand() to read CCERROR, as with a
            // missing processor.
            if (cwError != 0) return;
            seen.push_back(cwCmd);
            // Three ways out: Esc's CCQUIT, Enter's CCSELECT, or any command in the exit set;
            // every other command keeps the loop going.
            if (cwCmd == CCQUIT || cwCmd == CCSELECT || isExitCommand(cwCmd)) return;
        }
    }
};

// Records what the error procedure was told.
struct ErrorCall {
    uint8_t unit;
    uint16_t code;
    std::string msg;
};
// recordingErrorProc is a free function, so what it records has to live at namespace scope; SetUp
// empties both of these for each test.
std::vector<ErrorCall> errorCalls;
uint16_t replaceCodeWith = 0;

void recordingErrorProc(uint8_t unit, uint16_t& code, const std::string& msg) {
    errorCalls.push_back({unit, code, msg});
    // The code arrives by reference, so a non-zero replaceCodeWith lets a test check that the
    // window acts on the rewritten code rather than the original.
    if (replaceCodeWith != 0) code = replaceCodeWith;
}

class CommandWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Resets helpCommands, pickCommands and the other shared processors that tests change with
        // cpOptionsOn or cpGetHelpProc.
        initCommandTables();
        errorCalls.clear();
        replaceCodeWith = 0;
    }
    void TearDown() override {
        // Takes the window down before the tables are reset and the base fixture releases the
        // console.
        win.done();
        initCommandTables();
        WindowTest::TearDown();
    }

    void build(CommandProcessor& cp = helpCommands, uint8_t unit = UCHELP) {
        // Text area 11..40 by 6..15, so the frame sits one cell outside it at columns 10..41 and
        // rows 5..16. A failing ASSERT here only leaves build(), not the calling test.
        ASSERT_TRUE(win.initCustom(11, 6, 40, 15, testColors(), WBORDERED | WCLEAR, cp, unit));
    }

    LoopWindow win;
};

TEST_F(CommandWindowTest, ConstructionStartsEmptyWithTheDefaultErrorProcedure) {
    build(pickCommands, UCPICK);
    EXPECT_EQ(win.wHelpIndex, 0);
    EXPECT_EQ(win.cwCmd, 0);
    EXPECT_EQ(win.cwKey, 0);
    EXPECT_EQ(win.cwCmdPtr, &pickCommands);
    EXPECT_EQ(win.cwErrorProc, &defaultErrorProc);
    EXPECT_EQ(win.cwError, 0);
    EXPECT_EQ(win.cwUnitCode, UCPICK);
    EXPECT_EQ(win.getExitCommandPtr(), nullptr);
    EXPECT_FALSE(win.isActive());
}

TEST_F(CommandWindowTest, ConstructionOffTheScreenFails) {
    LoopWindow off;
    // X2 = 81 lies past column 80, so construction fails and initStatus records the bad
    // coordinates.
    EXPECT_FALSE(off.initCustom(70, 6, 81, 15, testColors(), 0, helpCommands, UCHELP));
    EXPECT_EQ(initStatus, ECWINCOORDSBAD);
}

TEST_F(CommandWindowTest, ProcessRunsTheLoopUntilACommandEndsIt) {
    build();
    // The help processor turns these three keys into CCUP, CCCHAR and CCQUIT; the loop stops at
    // the third.
    console_.pushKeys({KEY_UP, KEY_LETTER_A, KEY_ESC});
    win.process();
    EXPECT_EQ(win.runs, 1);
    EXPECT_EQ(win.seen, (std::vector<uint16_t>{CCUP, CCCHAR, CCQUIT}));
    EXPECT_EQ(win.getLastCommand(), CCQUIT);
    EXPECT_EQ(win.cwKey, KEY_ESC);
    // The loop drew the window: its frame is on the screen.
    EXPECT_TRUE(win.isActive());
    // charAt takes row then column: row 5, column 10 is the frame's top-left corner, one cell up
    // and left of the text area.
    EXPECT_EQ(static_cast<uint8_t>(charAt(5, 10)), defWindowFrame[FRTL]);
    EXPECT_EQ(charAt(6, 11), ' ');  // cleared text area
    EXPECT_EQ(attrAt(6, 11), 0x1E);
}

TEST_F(CommandWindowTest, ExitSetEndsTheLoopToo) {
    build();
    ByteSet exits;
    // Alt+F1 maps to CCPREVTOPIC, which is not one of the built-in loop endings, so only the exit
    // set can stop the loop on it.
    exits.set(CCPREVTOPIC);
    win.setExitCommands(exits);
    // The window keeps the address of the set, not a copy, so the set must outlive its use by the
    // window.
    EXPECT_EQ(win.getExitCommandPtr(), &exits);
    console_.pushKeys({KEY_UP, KEY_ALTF1});
    win.process();
    EXPECT_EQ(win.getLastCommand(), CCPREVTOPIC);
    EXPECT_TRUE(win.isExitCommand(CCPREVTOPIC));
    EXPECT_FALSE(win.isExitCommand(CCUP));
    // A user command that was never set in the exit set is not reported as an exit either.
    EXPECT_FALSE(win.isExitCommand(CCUSER65335));
    win.setLastCommand(CCUSER9);
    EXPECT_EQ(win.getLastCommand(), CCUSER9);
}

TEST_F(CommandWindowTest, ClassifyError) {
    struct Case {
        uint16_t code;
        uint8_t type;
    };
    // Codes read as a class prefix in the ten-thousands plus a base code. 1..9999 is fatal,
    // 10001..19999 non-fatal, 2xxxx a warning, 30001..39999 a message, and 40001 up fatal. Any
    // exact multiple of 10000 has base code zero and counts as no error.
    const Case cases[] = {
        {0, ETNOERROR},     {10000, ETNOERROR},  {20000, ETNOERROR},  {30000, ETNOERROR},
        {40000, ETNOERROR}, {60000, ETNOERROR},  {8, ETFATAL},        {8108, ETFATAL},
        {9999, ETFATAL},    {10001, ETNONFATAL}, {18104, ETNONFATAL}, {12051, ETNONFATAL},
        {28200, ETWARNING}, {30001, ETMESSAGE},  {35000, ETMESSAGE},  {39999, ETMESSAGE},
        {40001, ETFATAL},   {50123, ETFATAL},    {65535, ETFATAL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandWindow::classifyError(c.code), c.type) << c.code;
    }
}

TEST_F(CommandWindowTest, NonFatalErrorRingsOnceAndIsForgotten) {
    build();
    // 18101 is non-fatal: the bell rings once and cwError is not kept, but the raw window still
    // stores the code in wRes. Meanwhile peekLastError on the command window reads 0.
    win.gotError(18101, "not on the screen");
    EXPECT_EQ(console_.bells(), 1);
    EXPECT_EQ(win.cwError, 0);
    EXPECT_EQ(win.wRes, 18101);  // the raw window keeps its own record
    EXPECT_EQ(win.peekLastError(), 0);
}

TEST_F(CommandWindowTest, FatalErrorRingsAndStaysPending) {
    build();
    // A fatal code is kept in cwError and is seen by every error reader until one of them clears
    // it.
    win.error(ECOUTOFMEMORY);
    EXPECT_EQ(console_.bells(), 1);
    EXPECT_EQ(win.cwError, ECOUTOFMEMORY);
    EXPECT_EQ(win.peekLastError(), ECOUTOFMEMORY);
    EXPECT_EQ(win.cwGetLastError(), ECOUTOFMEMORY);

    // A pending fatal error keeps the window from running; no key is read.
    console_.pushKey(KEY_ESC);
    // Preset to CCQUIT to show that process() overwrites it with CCERROR instead of keeping the
    // old command.
    win.setLastCommand(CCQUIT);
    win.process();
    EXPECT_EQ(win.getLastCommand(), CCERROR);
    EXPECT_EQ(win.runs, 0);
    // The queued Esc is still waiting: with the error pending, process() never got to read a key.
    EXPECT_EQ(console_.pendingEvents(), 1u);

    // Once read, the window runs again.
    EXPECT_EQ(win.getLastError(), ECOUTOFMEMORY);
    // getLastError returns and clears in one call, so the second read finds nothing pending.
    EXPECT_EQ(win.getLastError(), 0);
    win.process();
    EXPECT_EQ(win.runs, 1);
    EXPECT_EQ(win.getLastCommand(), CCQUIT);
}

TEST_F(CommandWindowTest, PrefixWithoutBaseCodeIsNotReported) {
    build();
    win.cwErrorProc = recordingErrorProc;
    // 10000 is a class prefix with base code zero, so it classifies as no error: the procedure is
    // not called and no bell rings.
    win.gotError(10000, "nothing");
    EXPECT_TRUE(errorCalls.empty());
    EXPECT_EQ(console_.bells(), 0);
    // Nothing is left pending that would stop the window from running.
    EXPECT_EQ(win.cwError, 0);
    console_.pushKey(KEY_ESC);
    win.process();
    EXPECT_EQ(win.runs, 1);
    EXPECT_EQ(win.getLastCommand(), CCQUIT);
}

TEST_F(CommandWindowTest, ErrorProcedureGetsUnitCodeAndMessageAndMayChangeTheCode) {
    build(pickCommands, UCPICK);
    win.cwErrorProc = recordingErrorProc;
    // A warning reaches the procedure with the window's unit code and message, and cwError stays
    // clear afterwards.
    win.gotError(28200, "no items");
    ASSERT_EQ(errorCalls.size(), 1u);
    EXPECT_EQ(errorCalls[0].unit, UCPICK);
    EXPECT_EQ(errorCalls[0].code, 28200);
    EXPECT_EQ(errorCalls[0].msg, "no items");
    EXPECT_EQ(win.cwError, 0);

    // The procedure may turn a fatal error into a harmless one...
    replaceCodeWith = 18101;
    // The rewritten 18101 is non-fatal, so the original out-of-memory code is not kept.
    win.gotError(ECOUTOFMEMORY, "");
    EXPECT_EQ(win.cwError, 0);
    // ...or a harmless one into a fatal one, which then stays.
    replaceCodeWith = ECNOPROCESSOR;
    // The rewrite to a fatal code is what stays pending. No bell rang in any of these three calls
    // while recordingErrorProc was installed.
    win.gotError(18101, "");
    EXPECT_EQ(win.cwError, ECNOPROCESSOR);
    EXPECT_EQ(console_.bells(), 0);
}

TEST_F(CommandWindowTest, MissingProcessorIsAFatalError) {
    build();
    // With no processor, the first getNextCommand inside the loop raises ECNOPROCESSOR, so
    // processSelf runs once and ends on the error.
    win.cwCmdPtr = nullptr;
    win.process();
    EXPECT_EQ(win.runs, 1);
    EXPECT_EQ(win.cwError, ECNOPROCESSOR);
    EXPECT_EQ(win.getLastCommand(), CCERROR);
    EXPECT_EQ(console_.bells(), 1);
    // The error is still pending, so this call returns CCERROR without entering processSelf; runs
    // stays 1.
    win.process();
    EXPECT_EQ(win.runs, 1);
    EXPECT_EQ(win.getLastCommand(), CCERROR);

    EXPECT_EQ(win.getLastError(), ECNOPROCESSOR);
    // Once the error is read, asking for help still needs the missing processor and raises
    // ECNOPROCESSOR again.
    win.requestHelp(3);
    EXPECT_EQ(win.cwError, ECNOPROCESSOR);
}

TEST_F(CommandWindowTest, RequestHelpAsksTheProcessorWithUnitWindowAndIndex) {
    struct HelpCall {
        uint8_t unit;
        void* object;
        uint16_t index;
    };
    static std::vector<HelpCall> calls;
    calls.clear();
    build(pickCommands, UCPICK);
    // With no help hook installed, nothing is called and no error is raised.
    win.requestHelp(5);  // no hook installed: nothing happens
    // A lambda with no captures converts to a plain function pointer, which is why the calls it
    // logs go into a static vector.
    pickCommands.cpGetHelpProc = [](uint8_t unit, void* object, uint16_t index) {
        calls.push_back({unit, object, index});
    };
    win.requestHelp(42);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].unit, UCPICK);
    // The object passed to the hook is the window itself, so the hook can find the window that
    // asked.
    EXPECT_EQ(calls[0].object, static_cast<void*>(&win));
    EXPECT_EQ(calls[0].index, 42);
    EXPECT_EQ(win.cwError, 0);
}

TEST_F(CommandWindowTest, ProcessClearsOldErrorsAndSwitchesBreakCheckingOff) {
    build();
    // Leaves an error pending at the RawWindow level, which process() must clear before the loop
    // starts.
    win.RawWindow::error(18103);
    checkBreak = true;
    console_.pushKey(KEY_ESC);
    win.process();
    EXPECT_EQ(win.rawErrorInLoop, 0);
    EXPECT_FALSE(win.breakCheckInLoop);
    // checkBreak is off inside the loop and set back to its earlier value when process() returns.
    EXPECT_TRUE(checkBreak);
}

TEST_F(CommandWindowTest, ClearErrorsEmptiesEveryPlace) {
    build();
    // Fills both places that hold errors, the raw window's store and cwError, so that
    // clearErrors() is checked against each one.
    win.RawWindow::error(18101);
    win.cwError = ECOUTOFMEMORY;
    win.clearErrors();
    EXPECT_EQ(win.RawWindow::peekLastError(), 0);
    EXPECT_EQ(win.cwError, 0);
}

struct MouseCase {
    bool processorMouse;
    bool shownBefore;
};

// gtest calls this to print a MouseCase when a parameterised test fails, instead of dumping raw
// bytes.
void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << "mouse " << (c.processorMouse ? "on" : "off") << ", cursor "
        << (c.shownBefore ? "shown" : "hidden") << " before";
}

class CommandWindowMouseTest : public CommandWindowTest,
                               public ::testing::WithParamInterface<MouseCase> {};

TEST_P(CommandWindowMouseTest, CursorShownDuringProcessOnlyWithMouseEnabled) {
    const MouseCase c = GetParam();
    // Relies on the headless console reporting a mouse; without one, the cursor checks below would
    // not mean anything.
    ASSERT_TRUE(mouseInstalled);
    if (c.processorMouse) helpCommands.cpOptionsOn(CPENABLEMOUSE);
    build();
    mouseCursorOn = c.shownBefore;
    console_.pushKey(KEY_ESC);
    win.process();
    EXPECT_EQ(win.mouseShownInLoop, c.processorMouse);
    // Inside the loop the cursor is shown only when the processor has the mouse enabled; after
    // process() it is back to how it was before, in all four cases.
    EXPECT_EQ(mouseCursorOn, c.shownBefore);
}

INSTANTIATE_TEST_SUITE_P(AllCombinations, CommandWindowMouseTest,
                         ::testing::Values(MouseCase{false, false}, MouseCase{false, true},
                                           MouseCase{true, false}, MouseCase{true, true}),
                         [](const ::testing::TestParamInfo<MouseCase>& info) {
                             // Builds each of the four test names from the two flags, for example
                             // EnabledHiddenBefore; gtest needs these names to be distinct.
                             return std::string(info.param.processorMouse ? "Enabled"
                                                                          : "Disabled") +
                                    (info.param.shownBefore ? "ShownBefore" : "HiddenBefore");
                         });

TEST_F(CommandWindowTest, MouseClickReachesTheLoopWhenEnabled) {
    helpCommands.cpOptionsOn(CPENABLEMOUSE);
    build();
    // Column 20, row 8 lies inside the text area (11..40 by 6..15). The left click becomes
    // CCMOUSESEL, and the right click becomes CCQUIT with cwKey set to MOUSERT.
    console_.pushClick(20, 8, LEFTBUTTON);
    console_.pushClick(20, 8, RIGHTBUTTON);
    win.process();
    EXPECT_EQ(win.seen, (std::vector<uint16_t>{CCMOUSESEL, CCQUIT}));
    EXPECT_EQ(win.cwKey, MOUSERT);
}

}  // namespace
}  // namespace vellor::testing
