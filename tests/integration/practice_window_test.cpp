// The practice window on F2: its frame and headers, the task list and the status line as tasks
// are met, the keys that stay with the prompt, leaving and coming back, starting again, the
// mouse, and the topics that have no exercise.
#include <algorithm>

#include "practice_test_support.h"

namespace vellor::testing {
namespace {

constexpr size_t kTasks = 3;  // the exercise of lesson 2 in the fixture

class PracticeWindowTest : public PracticeTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        writeHelpFile(buildHelp(fixtureSource("practice.hs"), PRACTICE_FIXTURE_SRC));
    }
    static std::string fixtureSource(const std::string& name) {
        const auto bytes = readFile(std::string(PRACTICE_FIXTURE_SRC) + "/" + name);
        return std::string(bytes.begin(), bytes.end());
    }
    // From the start topic to lesson 2, then F2.
    void openLesson2() { con->pushKeys({F8, F8, F2}); }
};

TEST_F(PracticeWindowTest, OpensFramedWithHeadersTasksAndThePrompt) {
    start();
    openLesson2();
    ASSERT_FALSE(run());
    ASSERT_TRUE(practiceShown()) << row(kPracticeFrameTop);
    // The lesson window is gone; the practice window's frame runs from column 1 to 78.
    EXPECT_EQ(ch(kPracticeFrameTop, kPracticeFrameRight), 0xB8);
    EXPECT_EQ(ch(kPracticeFrameBottom, kPracticeFrameLeft), 0xD4);
    EXPECT_EQ(ch(12, kPracticeFrameLeft), 0xB3);
    EXPECT_EQ(text(kPracticeFrameTop, 2, 11), " F2 = Back ");
    EXPECT_TRUE(rowHas(kPracticeFrameTop, " Practice: Fixture ")) << row(kPracticeFrameTop);
    EXPECT_EQ(text(kPracticeFrameTop, 66, 12), " F10 = Back ");
    EXPECT_EQ(text(kPracticeFrameBottom, 2, 18), " F5 = Start again ");
    EXPECT_EQ(attr(kPracticeFrameTop, 4), 0x30);  // headers as in the lesson window
    // The medium shadow below and to the right; the screen's last row stays as it was.
    EXPECT_EQ(ch(24, 3), 0xB1);
    EXPECT_EQ(ch(24, 80), 0xB1);
    EXPECT_EQ(ch(3, 79), 0xB1);
    EXPECT_EQ(ch(23, 80), 0xB1);
    EXPECT_EQ(ch(24, 2), ' ');
    EXPECT_EQ(ch(2, 79), ' ');
    EXPECT_EQ(row(25), std::string(80, ' '));
    // The first row keeps the prompt that the program wrote at start.
    EXPECT_EQ(text(1, 1, 2), "C>");

    // The task list: the first task marked, the others waiting.
    EXPECT_EQ(taskLine(0), " \x10 1. Show the version with VER.");
    EXPECT_EQ(taskLine(1), "   2. Go into WORK.");
    EXPECT_EQ(taskLine(2), "   3. Show NOTE.TXT with TYPE.");
    EXPECT_EQ(attr(PRACTICEY1, PRACTICEX1 + 5), 0x1F);
    EXPECT_EQ(attr(PRACTICEY1 + 1, PRACTICEX1 + 5), 0x17);
    // The status line joins the frame.
    EXPECT_EQ(ch(statusRow(kTasks), kPracticeFrameLeft), 0xC3);
    EXPECT_EQ(ch(statusRow(kTasks), kPracticeFrameRight), 0xB4);
    EXPECT_EQ(statusText(kTasks), " Task 1 of 3 ");
    EXPECT_EQ(attr(statusRow(kTasks), PRACTICEX1 + 3), 0x30);

    // The simulated screen: light grey on black, the prompt, the cursor after it.
    EXPECT_EQ(screenLine(kTasks, 0), "C:\\>");
    EXPECT_EQ(attr(screenTop(kTasks), PRACTICEX1), 0x07);
    EXPECT_EQ(attr(PRACTICEY2, PRACTICEX2), 0x07);
    EXPECT_TRUE(con->cursorVisible());
    EXPECT_EQ(con->cursorRow(), screenTop(kTasks));
    EXPECT_EQ(con->cursorCol(), PRACTICEX1 + 4);
}

TEST_F(PracticeWindowTest, ATaskMetIsTickedAtOnceAndTheNextIsMarked) {
    start();
    openLesson2();
    typeLine("ver");
    ASSERT_FALSE(run());
    EXPECT_EQ(taskLine(0), " \xFB 1. Show the version with VER.");
    EXPECT_EQ(attr(PRACTICEY1, PRACTICEX1 + 1), 0x1A);
    EXPECT_EQ(taskLine(1), " \x10 2. Go into WORK.");
    EXPECT_EQ(attr(PRACTICEY1 + 1, PRACTICEX1 + 5), 0x1F);
    EXPECT_EQ(statusText(kTasks), " Task 1 done! Now task 2 of 3. ");
    EXPECT_EQ(attr(statusRow(kTasks), PRACTICEX1 + 3), 0x2F);
    EXPECT_EQ(screenLine(kTasks, 0), "C:\\>ver");

    // The news stays while the learner types on, until the next task is met.
    start();
    openLesson2();
    typeLine("ver");
    con->pushText("cd wo");
    ASSERT_FALSE(run());
    EXPECT_EQ(statusText(kTasks), " Task 1 done! Now task 2 of 3. ");
}

TEST_F(PracticeWindowTest, AWrongCommandLeavesTheTaskOpenWithTheDosMessage) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"vre", "Bad command or file name"},
        {"cd work2", "Invalid directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        start();
        openLesson2();
        typeLine("ver");
        typeLine(c.line);
        ASSERT_FALSE(run());
        // Task 2 is still the one marked, and the message stands on the screen.
        EXPECT_EQ(taskLine(1), " \x10 2. Go into WORK.");
        EXPECT_EQ(statusText(kTasks), " Task 1 done! Now task 2 of 3. ");
        bool found = false;
        for (int r = 0; r < practiceScreenRows(kTasks); ++r)
            if (screenLine(kTasks, r) == c.message) found = true;
        EXPECT_TRUE(found) << c.message;
    }
}

TEST_F(PracticeWindowTest, AllTasksDoneIsSaid) {
    start();
    openLesson2();
    typeLine("VER");
    typeLine("CD WORK");
    typeLine("TYPE NOTE.TXT");
    ASSERT_FALSE(run());
    for (size_t t = 0; t < kTasks; ++t)
        EXPECT_EQ(ch(PRACTICEY1 + static_cast<int>(t), PRACTICEX1 + 1), 0xFB);
    EXPECT_EQ(statusText(kTasks), " Task 3 done! All 3 tasks done. F5 starts again. ");
    EXPECT_EQ(attr(statusRow(kTasks), PRACTICEX1 + 3), 0x2F);
}

TEST_F(PracticeWindowTest, LeavingReturnsToTheSameLessonAndPlace) {
    for (const uint16_t leave : {F2, KEY_F10}) {
        SCOPED_TRACE(leave == F2 ? "F2" : "F10");
        // The lesson scrolled a little, as the learner left it.
        start();
        con->pushKeys({F8, F8, DOWNARROW, DOWNARROW, PAGEDOWN});
        ASSERT_FALSE(run());
        const std::vector<std::string> before = [&] {
            std::vector<std::string> rows;
            for (int r = kFrameTop; r <= kFrameBottom; ++r) rows.push_back(row(r));
            return rows;
        }();
        start();
        con->pushKeys({F8, F8, DOWNARROW, DOWNARROW, PAGEDOWN, F2});
        typeLine("ver");
        con->pushKey(leave);
        ASSERT_FALSE(run());
        EXPECT_FALSE(practiceShown());
        EXPECT_EQ(helpWindow.currentTopic(), 11);
        for (int r = kFrameTop; r <= kFrameBottom; ++r)
            EXPECT_EQ(row(r), before[static_cast<size_t>(r - kFrameTop)]) << "row " << r;
    }
}

TEST_F(PracticeWindowTest, ProgressLastsUntilTheProgramEnds) {
    start();
    openLesson2();
    typeLine("ver");
    con->pushKeys({F2, F8, F7, F2});
    ASSERT_FALSE(run());
    ASSERT_TRUE(practiceShown());
    EXPECT_EQ(taskLine(0), " \xFB 1. Show the version with VER.");
    EXPECT_EQ(taskLine(1), " \x10 2. Go into WORK.");
    EXPECT_EQ(statusText(kTasks), " Task 2 of 3 ");
    EXPECT_EQ(screenLine(kTasks, 0), "C:\\>ver");

    // All done and back again: still all done.
    start();
    openLesson2();
    typeLine("VER");
    typeLine("CD WORK");
    typeLine("TYPE NOTE.TXT");
    con->pushKeys({F2, F2});
    ASSERT_FALSE(run());
    EXPECT_EQ(statusText(kTasks), " All 3 tasks done. F5 starts again. ");
}

TEST_F(PracticeWindowTest, F5StartsAgain) {
    start();
    openLesson2();
    typeLine("VER");
    typeLine("CD WORK");
    con->pushKey(KEY_F5);
    ASSERT_FALSE(run());
    EXPECT_EQ(taskLine(0), " \x10 1. Show the version with VER.");
    EXPECT_EQ(taskLine(1), "   2. Go into WORK.");
    EXPECT_EQ(statusText(kTasks), " Task 1 of 3 ");
    EXPECT_EQ(screenLine(kTasks, 0), "C:\\>");
    EXPECT_EQ(screenLine(kTasks, 1), "");
    // The disk is back as it started: the prompt is at the root again.
    start();
    openLesson2();
    typeLine("CD WORK");
    con->pushKey(KEY_F5);
    typeLine("VER");
    ASSERT_FALSE(run());
    bool rootPrompt = false;
    for (int r = 0; r < practiceScreenRows(kTasks); ++r)
        if (screenLine(kTasks, r) == "C:\\>") rootPrompt = true;
    EXPECT_TRUE(rootPrompt);
}

TEST_F(PracticeWindowTest, LineEditingKeysStayWithThePrompt) {
    // Esc cancels the line, F3 brings back the last one, F1 one character of it; the window
    // stays open through all of them.
    start();
    openLesson2();
    con->pushText("vre");
    con->pushKey(ESCAPE);
    ASSERT_FALSE(run());
    ASSERT_TRUE(practiceShown());
    EXPECT_EQ(screenLine(kTasks, 0), "C:\\>vre\\");

    start();
    openLesson2();
    typeLine("ver");
    con->pushKey(F3);
    ASSERT_FALSE(run());
    ASSERT_TRUE(practiceShown());
    bool repeated = false;
    for (int r = 1; r < practiceScreenRows(kTasks); ++r)
        if (screenLine(kTasks, r) == "C:\\>ver") repeated = true;
    EXPECT_TRUE(repeated);

    start();
    openLesson2();
    typeLine("ver");
    con->pushKeys({F1, KEY_F6});
    ASSERT_FALSE(run());
    ASSERT_TRUE(practiceShown());
    bool oneAndMark = false;
    for (int r = 1; r < practiceScreenRows(kTasks); ++r)
        if (screenLine(kTasks, r) == "C:\\>v^Z") oneAndMark = true;
    EXPECT_TRUE(oneAndMark);
}

TEST_F(PracticeWindowTest, AQuestionWaitingAtThePromptWaitsThroughLeavingAndComingBack) {
    // PAUSE waits for a key; F2 leaves and comes back without answering it, then x does.
    start();
    openLesson2();
    typeLine("pause");
    con->pushKeys({F2, F2});
    ASSERT_FALSE(run());
    ASSERT_TRUE(practiceShown());
    EXPECT_EQ(screenLine(kTasks, 1), "Press any key to continue . . .");
    start();
    openLesson2();
    typeLine("pause");
    con->pushKeys({F2, F2, KEY_X});
    typeLine("ver");
    ASSERT_FALSE(run());
    EXPECT_EQ(taskLine(0), " \xFB 1. Show the version with VER.");

    // F5 in the middle of COPY CON: the file is not made, the prompt stands alone.
    start();
    openLesson2();
    typeLine("copy con x.txt");
    con->pushText("half a line");
    con->pushKey(KEY_F5);
    typeLine("dir x.txt");
    ASSERT_FALSE(run());
    EXPECT_EQ(screenLine(kTasks, 0), "C:\\>dir x.txt");
    bool notFound = false;
    for (int r = 1; r < practiceScreenRows(kTasks); ++r)
        if (screenLine(kTasks, r) == "File not found") notFound = true;
    EXPECT_TRUE(notFound);
}

TEST_F(PracticeWindowTest, TheMouseLeavesOnlyThroughTheExitHotSpots) {
    struct Click {
        const char* name;
        int col, row;
        uint8_t buttons;
        bool leaves;
    };
    const Click clicks[] = {
        {"F2 = Back", 5, kPracticeFrameTop, LEFTBUTTON, true},
        {"F10 = Back", 70, kPracticeFrameTop, LEFTBUTTON, true},
        {"the title", 40, kPracticeFrameTop, LEFTBUTTON, false},
        {"F5 = Start again", 8, kPracticeFrameBottom, LEFTBUTTON, false},
        {"a task", 10, PRACTICEY1, LEFTBUTTON, false},
        {"the screen", 30, 15, LEFTBUTTON, false},
        {"the right button on F2 = Back", 5, kPracticeFrameTop, RIGHTBUTTON, false},
        {"outside the window", 80, 25, LEFTBUTTON, false},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        start();
        openLesson2();
        con->pushClick(c.col, c.row, c.buttons);
        ASSERT_FALSE(run());
        EXPECT_EQ(practiceShown(), !c.leaves);
        if (c.leaves) {
            EXPECT_EQ(helpWindow.currentTopic(), 11);
            expectTopicShown("Lesson 2", "This is lesson 2, topic 11.");
        } else {
            // Nothing changed: no task met, the prompt untouched.
            EXPECT_EQ(statusText(kTasks), " Task 1 of 3 ");
            EXPECT_EQ(screenLine(kTasks, 0), "C:\\>");
        }
    }
}

TEST_F(PracticeWindowTest, MoreTasksThanLinesFollowTheCurrentTask) {
    constexpr size_t kMany = 8;
    start();
    con->pushKeys({F8, F8, F8, F2});
    ASSERT_FALSE(run());
    ASSERT_TRUE(practiceShown());
    EXPECT_EQ(statusRow(kMany), PRACTICEY1 + 6);
    EXPECT_EQ(taskLine(0), " \x10 1. Make ONE.");
    EXPECT_EQ(taskLine(5), "   6. Make SIX.");
    EXPECT_EQ(statusText(kMany), " Task 1 of 8 ");

    start();
    con->pushKeys({F8, F8, F8, F2});
    for (const char* d : {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"})
        typeLine(std::string("MD ") + d);
    ASSERT_FALSE(run());
    // Task 7 is current: the lines show tasks 3 to 8, the one done before it on top.
    EXPECT_EQ(taskLine(0), " \xFB 3. Make THREE.");
    EXPECT_EQ(taskLine(3), " \xFB 6. Make SIX.");
    EXPECT_EQ(taskLine(4), " \x10 7. Make SEVEN.");
    EXPECT_EQ(taskLine(5), "   8. Stay in the root directory.");
    EXPECT_EQ(statusText(kMany), " Task 6 done! Now task 7 of 8. ");

    // One command meets the last two: both are ticked, and said so together.
    start();
    con->pushKeys({F8, F8, F8, F2});
    for (const char* d : {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN"})
        typeLine(std::string("MD ") + d);
    ASSERT_FALSE(run());
    EXPECT_EQ(taskLine(4), " \xFB 7. Make SEVEN.");
    EXPECT_EQ(taskLine(5), " \xFB 8. Stay in the root directory.");
    EXPECT_EQ(statusText(kMany), " Tasks 7 to 8 done! All 8 tasks done. F5 starts again. ");
}

TEST_F(PracticeWindowTest, TopicsWithoutAnExerciseShowTheNoExerciseNotice) {
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        uint16_t topic;
    };
    const Case cases[] = {
        {"a lesson without an exercise topic", {F8, F2}, 10},
        {"a lesson whose topic 1000 above is no exercise", {F8, F8, F8, F8, F2}, 13},
        {"the start topic", {F2}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        for (uint16_t k : c.keys) con->pushKey(k);
        ASSERT_FALSE(run());
        EXPECT_FALSE(practiceShown());
        EXPECT_EQ(text(11, 21, 41), " No exercise is available for this topic ");
        EXPECT_EQ(text(12, 21, 41), " Press any key when ready." + std::string(15, ' '));
        EXPECT_EQ(text(13, 21, 41), std::string(41, ' '));
        EXPECT_EQ(ch(14, 20), 0xD4);
        start();
        for (uint16_t k : c.keys) con->pushKey(k);
        con->pushKey(KEY_X);
        ASSERT_FALSE(run());
        EXPECT_EQ(helpWindow.currentTopic(), c.topic);
    }
}

TEST_F(PracticeWindowTest, ADamagedExerciseIsNamedNotRun) {
    // A file the help compiler's checks never saw: the notice names the line at fault.
    writeHelpFile(
        buildHelp("#include tutorial_lessons.hs\n"
                  "#topic 98 ID\nIntegrity topic.\n"
                  "#hidden 1011 Broken\nEXERCISE\nTASK Do it.\nGOAL WHATEVER X\n",
                  PRACTICE_FIXTURE_SRC));
    start();
    openLesson2();
    ASSERT_FALSE(run());
    EXPECT_FALSE(practiceShown());
    EXPECT_TRUE(screenHas(" The exercise for this topic cannot be used:")) << row(10);
    EXPECT_TRUE(screenHas(" line 3: ")) << row(11);
    EXPECT_TRUE(screenHas(" Press any key when ready."));
    start();
    con->pushKeys({F8, F8, F2, KEY_X});
    ASSERT_FALSE(run());
    expectTopicShown("Lesson 2", "This is lesson 2, topic 11.");
}

TEST_F(PracticeWindowTest, WithoutAMouseTheKeysStillLeave) {
    for (const uint16_t leave : {F2, KEY_F10}) {
        start(/*color=*/true, /*mouse=*/false);
        openLesson2();
        typeLine("ver");
        con->pushKey(leave);
        ASSERT_FALSE(run());
        EXPECT_FALSE(practiceShown());
        expectTopicShown("Lesson 2", "This is lesson 2, topic 11.");
    }
}

TEST_F(PracticeWindowTest, AFullLineRingsTheBell) {
    start();
    openLesson2();
    con->pushText(std::string(200, 'x'));
    ASSERT_FALSE(run());
    ASSERT_TRUE(practiceShown());
    EXPECT_GT(con->bells(), 0);
    EXPECT_EQ(statusText(kTasks), " Task 1 of 3 ");
}

TEST_F(PracticeWindowTest, MonochromeUsesTheMonoAttributes) {
    start(/*color=*/false);
    openLesson2();
    typeLine("ver");
    ASSERT_FALSE(run());
    ASSERT_TRUE(practiceShown());
    EXPECT_EQ(attr(PRACTICEY1, PRACTICEX1 + 5), 0x07);      // done
    EXPECT_EQ(attr(PRACTICEY1 + 1, PRACTICEX1 + 5), 0x0F);  // current
    EXPECT_EQ(attr(statusRow(kTasks), PRACTICEX1 + 3), 0x70);
    EXPECT_EQ(attr(screenTop(kTasks), PRACTICEX1), 0x07);
}

}  // namespace
}  // namespace vellor::testing
