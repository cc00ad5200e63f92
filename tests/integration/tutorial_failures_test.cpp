// Runs that end otherwise than by the closing notice: a help file that fails the integrity test,
// help files that cannot be used, too little memory, and the stops at once when a key cannot be
// re-bound or a message or sprite window cannot be built.
#include <cstdlib>

#include "tutorial_test_support.h"

namespace vellor::testing {
namespace {

class TutorialFailures : public TutorialTest {
  protected:
    void TearDown() override {
        if (savedPath_) {
            ::setenv("PATH", savedPath_->c_str(), 1);
            savedPath_.reset();
        }
        TutorialTest::TearDown();
    }
    // No directory of PATH holds a help file either.
    void emptyPath() {
        if (const char* p = std::getenv("PATH")) savedPath_ = p;
        ::setenv("PATH", std::filesystem::current_path().c_str(), 1);
    }
    // The screen shows the error line on row 10, with the line that explains it right below
    // (tutorial_endings_test.cpp holds the explanations); above it nothing.
    void expectErrorScreen(const std::string& line) {
        for (int r = 1; r < 10; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
        EXPECT_EQ(row(10), line + std::string(80 - line.size(), ' '));
        EXPECT_NE(row(11), std::string(80, ' '));
        EXPECT_EQ(attr(10, 1), 0x07);
    }
    // The run ended with status 1 and the error line first on standard error.
    void expectFatalEnd(const std::string& line) {
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(stderrText.substr(0, line.size() + 1), line + "\n") << stderrText;
    }

  private:
    std::optional<std::string> savedPath_;
};

TEST_F(TutorialFailures, IntegrityTopicWithAnotherNumberChangesOnlyTheEnd) {
    useHelpFile(fixture("tutorial_other_id.ovl"));
    // The tutorial runs as ever.
    start();
    con->pushKeys({F8, F8});
    ASSERT_FALSE(run());
    expectTopicShown("Lesson 2", "This is lesson 2, topic 11.");
    EXPECT_EQ(fatalErrorString, "H");

    start();
    con->pushKeys({F10, YESLOWER});
    ASSERT_FALSE(run());
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
    EXPECT_TRUE(rowHas(11, "Error 98"));
    EXPECT_TRUE(rowHas(11, "does not belong to this program"));
    for (int r = 11; r <= 16; ++r) EXPECT_NE(row(r), std::string(80, ' ')) << r;
    EXPECT_TRUE(rowHas(15, "reinstall"));
    EXPECT_TRUE(rowHas(15, "rebuild"));
    for (int r = 17; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
    EXPECT_FALSE(screenHas("Press any key"));

    start();
    con->pushKeys({F10, YESLOWER, KEY_X});
    ASSERT_TRUE(run());
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(con->shutDown());
    EXPECT_NE(stderrText.find("does not belong to this program"), std::string::npos);
    EXPECT_NE(stderrText.find("rebuild the help file"), std::string::npos);
}

TEST_F(TutorialFailures, TheShippedNumberPassesTheIntegrityTest) {
    start();
    con->pushKey(F8);
    ASSERT_FALSE(run());
    EXPECT_EQ(fatalErrorString, "");
}

TEST_F(TutorialFailures, MissingHelpFile) {
    useHelpFile("");
    emptyPath();
    start();
    ASSERT_FALSE(run());
    expectErrorScreen("Help window failed.  2");
    // The sprite was never drawn, no window was.
    for (const Screen& s : con->frames) EXPECT_FALSE(spriteOn(s).has_value());
    EXPECT_FALSE(helpInstalled);

    start();
    con->pushKey(KEY_X);
    ASSERT_TRUE(run());
    EXPECT_TRUE(con->shutDown());
    expectFatalEnd("Help window failed.  2");
}

TEST_F(TutorialFailures, HelpFileWithABadSignature) {
    std::vector<uint8_t> bytes = readFile(fixture("tutorial.ovl"));
    ASSERT_GE(bytes.size(), 4u);
    bytes[3] = '2';
    writeHelpFile(bytes);
    emptyPath();
    start();
    ASSERT_FALSE(run());
    expectErrorScreen("Help window failed.  8220");
    start();
    con->pushClick(3, 3, LEFTBUTTON);  // with a mouse a button ends it as well
    ASSERT_TRUE(run());
    expectFatalEnd("Help window failed.  8220");
}

TEST_F(TutorialFailures, NotEnoughMemoryLeavesTheConsoleAlone) {
    setLargestFreeBlockOverride(5999);
    start();
    setLargestFreeBlockOverride(5999);
    ASSERT_FALSE(run());
    expectErrorScreen("Fatal error:  Not enough memory.");
    EXPECT_FALSE(screenHas("C>"));
    EXPECT_FALSE(helpInstalled);
    start();
    setLargestFreeBlockOverride(5999);
    con->pushKey(KEY_X);
    ASSERT_TRUE(run());
    expectFatalEnd("Fatal error:  Not enough memory.");
}

// --- stops at once ---------------------------------------------------------------------------

// The console of a run that is about to stop at once: at the exit of the process it says on
// standard error whether the program released it first.
RecordingConsole* stoppingConsole = nullptr;
void tellWhetherReleased() {
    if (stoppingConsole != nullptr && stoppingConsole->shutDown())
        std::fputs("\n[console released]\n", stderr);
}

class TutorialStops : public TutorialTest {
  protected:
    void watchRelease() {
        stoppingConsole = con.get();
        std::atexit(tellWhetherReleased);
    }
    void SetUp() override {
        TutorialTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    // What the program does before its driver runs, as runProgram() does it.
    void prepare(bool mouse) {
        start(true, mouse);
        setCommandLine(1);
        setConsole(con.get());
        reinitCrt();
        initMouse();
        initCommandTables();
    }
};

TEST_F(TutorialStops, FailedKeyBindingStopsAtOnce) {
    struct Case {
        uint16_t key;  // a two-key sequence starting with it makes its binding fail
        bool mouse;
        const char* line;
    };
    const Case cases[] = {
        {0, false, "Failed to change Last Topic\\.  12051"},
        {F10, false, "Failed to change Quit key\\.  12050"},
        {F2, false, "Failed to change F2 key\\.  12050"},
        {F9, false, "Failed to change F9 key\\.  12050"},
        {F7, true, "Failed to change F7 key\\.  12050"},
        {F8, true, "Failed to change F8 key\\.  12050"},
        {RIGHTMOUSEBUTTON, true, "Failed to change right mouse button\\.  12050"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EXIT(
            {
                prepare(c.mouse);
                watchRelease();
                if (c.key == 0) {
                    helpCommands.cpError = EPNONFATAL + ECKEYTABLEFULL;
                } else {
                    // A key the table binds already is freed first, so that the longer
                    // sequence can go in.
                    if (c.key == F7 || c.key == F8 || c.key == RIGHTMOUSEBUTTON)
                        helpCommands.addCommand(CCNONE, 1, c.key, 0);
                    helpCommands.addCommand(CCUSER9, 2, c.key, KEY_X);
                    if (helpCommands.getLastError() != 0) std::exit(3);
                }
                runMotor();
                std::exit(4);
            },
            ::testing::ExitedWithCode(1), std::string(c.line) + ".*console released");
    }
}

TEST_F(TutorialStops, WindowsThatCannotBeBuiltStopAtOnce) {
    // The memory runs out when F10 is pressed: the sprite cannot glide to the question.
    EXPECT_EXIT(
        {
            start();
            watchRelease();
            con->pushKeys({F10, YESLOWER, KEY_X});
            con->onEvent = [](const InputEvent& e) {
                if (e.kind == InputEvent::Key && e.key == F10) setMemoryBudget(0);
            };
            runProgram(*con, 1);
            std::exit(4);
        },
        ::testing::ExitedWithCode(1), "Sprite window failed  8.*console released");
    // One block left: the sprite's window gets it, the question's window does not.
    EXPECT_EXIT(
        {
            start();
            watchRelease();
            con->pushKeys({F10, YESLOWER, KEY_X});
            con->onEvent = [](const InputEvent& e) {
                if (e.kind == InputEvent::Key && e.key == F10) setAllocationsAllowed(1);
            };
            runProgram(*con, 1);
            std::exit(4);
        },
        ::testing::ExitedWithCode(1), "Message window failed  8.*console released");
}

}  // namespace
}  // namespace vellor::testing
