// A learner's run of an exercise: the starting state, tasks met in order, reset, and goals.
#include "dos/practice.h"

#include <gtest/gtest.h>

#include "dos/machine.h"

namespace vellor::dos {
namespace {

// Runs parseExercise and fails the current test if it reports problems, printing the first
// problem's message and line. The Exercise is returned either way.
Exercise parse(std::vector<std::string> lines) {
    Exercise ex;
    std::vector<ExerciseProblem> problems;
    EXPECT_TRUE(parseExercise(lines, ex, problems))
        << (problems.empty()
                ? ""
                : problems[0].message + " at line " + std::to_string(problems[0].line));
    return ex;
}

// Four TASK lines make four tasks, each followed by its GOAL lines. The "| " lines become the text
// of the FILE above them, which the SHOWN goal later finds on screen.
const std::vector<std::string> kLesson = {
    "EXERCISE",
    "START C:\\WORK",
    "DIR C:\\WORK",
    "FILE C:\\WORK\\SHOP.TXT",
    "| bread",
    "| milk",
    "TASK Show the version of DOS.",
    "GOAL TYPED VER",
    "TASK Show what SHOP.TXT holds.",
    "GOAL TYPED TYPE SHOP.TXT",
    "GOAL SHOWN milk",
    "TASK Make a directory OLD.",
    "GOAL EXISTS C:\\WORK\\OLD",
    "TASK Go into it.",
    "GOAL CWD C:\\WORK\\OLD",
    "SOLVE VER",
    "SOLVE TYPE SHOP.TXT",
    "SOLVE MD OLD",
    "SOLVE CD OLD",
};

// Feeds one key per character without Enter; the uint8_t cast keeps bytes above 0x7F from
// sign-extending into the wider key code.
void type(Practice& p, std::string_view text) {
    for (char c : text) p.key(static_cast<uint8_t>(c));
}

TEST(Practice, StartsOnAClearedScreenAtTheStartingDirectory) {
    Practice p(parse(kLesson), 76, 18);
    EXPECT_EQ(p.screen().columns(), 76);
    EXPECT_EQ(p.screen().rows(), 18);
    EXPECT_EQ(p.screen().rowText(0), "C:\\WORK>");
    EXPECT_EQ(p.screen().cursorRow(), 0);
    // Column 8 is just after the 8-character prompt C:\WORK>.
    EXPECT_EQ(p.screen().cursorColumn(), 8);
    EXPECT_EQ(p.taskCount(), 4u);
    EXPECT_EQ(p.taskText(1), "Show what SHOP.TXT holds.");
    EXPECT_EQ(p.currentTask(), 0u);
    EXPECT_FALSE(p.allDone());
}

TEST(Practice, TasksAreMetInOrderAndSaySoOnce) {
    Practice p(parse(kLesson), 80, 25);
    type(p, "VER");
    // Keys typed without Enter never complete a goal.
    EXPECT_FALSE(p.taskJustMet());
    p.key(KEY_ENTER);
    EXPECT_TRUE(p.taskJustMet());
    EXPECT_TRUE(p.taskDone(0));
    EXPECT_EQ(p.currentTask(), 1u);
    type(p, "M");
    EXPECT_FALSE(p.taskJustMet());
    // Backspace removes the M so the next line starts empty.
    p.key(KEY_BACKSPACE);
    // A later task's goal does not count before its turn.
    p.typeLine("MD OLD");
    EXPECT_FALSE(p.taskJustMet());
    EXPECT_EQ(p.currentTask(), 1u);
    // Lower case and extra spaces still meet the TYPED goal for TYPE SHOP.TXT.
    p.typeLine("type   shop.txt");
    EXPECT_TRUE(p.taskJustMet());
    // Task 3 was already met by the earlier MD: it is ticked at once too.
    EXPECT_TRUE(p.taskDone(2));
    EXPECT_EQ(p.currentTask(), 3u);
    p.typeLine("CD OLD");
    EXPECT_TRUE(p.allDone());
    EXPECT_EQ(p.currentTask(), p.taskCount());
}

TEST(Practice, AWrongCommandLeavesTheTaskOpenWithDosMessage) {
    Practice p(parse(kLesson), 80, 25);
    p.typeLine("VRE");
    EXPECT_FALSE(p.taskJustMet());
    EXPECT_EQ(p.currentTask(), 0u);
    EXPECT_EQ(p.screen().rowText(1), "Bad command or file name");
    p.typeLine("VER");
    p.typeLine("TYPE SHOP.TX");
    EXPECT_EQ(p.currentTask(), 1u);
    // The error sits two rows above the cursor, with one row between it and the new prompt.
    EXPECT_EQ(p.screen().rowText(p.screen().cursorRow() - 2), "File not found");
}

// reset brings back the deleted SHOP.TXT, the starting drive and directory after the switch to A:,
// the first task, and a blank screen below the prompt.
TEST(Practice, ResetRestoresTheStartingDisk) {
    Practice p(parse(kLesson), 80, 25);
    p.typeLine("VER");
    p.typeLine("DEL SHOP.TXT");
    p.typeLine("A:");
    p.reset();
    EXPECT_EQ(p.currentTask(), 0u);
    EXPECT_FALSE(p.taskDone(0));
    EXPECT_EQ(p.screen().rowText(0), "C:\\WORK>");
    EXPECT_EQ(p.screen().rowText(1), "");
    EXPECT_NE(p.machine().drive('C')->find({"WORK", "SHOP.TXT"}), nullptr);
}

// bell reflects only the latest key: the key past kMaxLength rings it, and the backspace after it
// clears it.
TEST(Practice, BellWhenTheLineIsFull) {
    Practice p(parse(kLesson), 80, 25);
    type(p, std::string(LineEditor::kMaxLength, 'a'));
    EXPECT_FALSE(p.bell());
    p.key('a');
    EXPECT_TRUE(p.bell());
    p.key(KEY_BACKSPACE);
    EXPECT_FALSE(p.bell());
}

// The TYPED PAUSE goal is met only after PAUSE ends with a key. A key with only a scan code (low
// byte zero) counts as that key. The final bare SOLVE line is accepted by the parser.
TEST(Practice, AnyKeyAnswersPressAnyKey) {
    Practice p(parse({"EXERCISE", "TASK Pause.", "GOAL TYPED PAUSE", "SOLVE PAUSE", "SOLVE"}), 80,
               25);
    p.typeLine("PAUSE");
    EXPECT_FALSE(p.taskJustMet());
    p.key(0x3B00);  // F1 is "any key" here
    EXPECT_TRUE(p.taskJustMet());
    EXPECT_TRUE(p.allDone());
}

// The command word counts even when ".." follows it with no space.
TEST(Practice, TypedGoalWithOneWordMatchesTheCommandWord) {
    Practice p(parse({"EXERCISE", "TASK Go up.", "GOAL TYPED CD", "SOLVE CD.."}), 80, 25);
    p.typeLine("cd..");
    EXPECT_TRUE(p.allDone());
}

// MAP.TXT starts read-only, so the first DEL fails with Access denied. The MISSING goal keeps task
// 1 open until ATTRIB -R clears the flag and the file is deleted.
TEST(Practice, GoalsOnDiskAttributesAndDrive) {
    Practice p(parse({"EXERCISE", "LABEL A: HOLIDAY", "FILE A:\\MAP.TXT 01-02-93 R", "| north",
                      "TASK Go to A.", "GOAL DRIVE A:", "GOAL HOLDS A:\\MAP.TXT north",
                      "GOAL ATTRIB A:\\MAP.TXT +R -H", "TASK Unprotect and delete the map.",
                      "GOAL MISSING A:\\MAP.TXT", "SOLVE A:", "SOLVE ATTRIB -R MAP.TXT",
                      "SOLVE DEL MAP.TXT"}),
               80, 25);
    EXPECT_EQ(p.machine().drive('A')->label(), "HOLIDAY");
    p.typeLine("A:");
    EXPECT_EQ(p.currentTask(), 1u);
    p.typeLine("DEL MAP.TXT");
    EXPECT_EQ(p.screen().rowText(p.screen().cursorRow() - 2), "Access denied");
    EXPECT_EQ(p.currentTask(), 1u);
    p.typeLine("ATTRIB -R MAP.TXT");
    p.typeLine("DEL MAP.TXT");
    EXPECT_TRUE(p.allDone());
}

// The batch itself runs MD and ECHO. Both goals hold once it ends, and the echoed line counts as
// shown even under ECHO OFF.
TEST(Practice, GoalsAreCheckedAfterABatchFileEnds) {
    Practice p(parse({"EXERCISE", "FILE C:\\GO.BAT", "| @ECHO OFF", "| MD NEW", "| ECHO made",
                      "TASK Run GO.", "GOAL EXISTS C:\\NEW", "GOAL SHOWN made", "SOLVE GO"}),
               80, 25);
    p.typeLine("GO");
    EXPECT_TRUE(p.allDone());
}

TEST(Practice, ExercisesCopyTheirInputSoTheCallerMayDropIt) {
    auto ex = std::make_unique<Exercise>(parse(kLesson));
    Practice p(*ex, 80, 25);
    // The Exercise is destroyed before any key is pressed, so Practice must work from its own
    // copy.
    ex.reset();
    p.typeLine("VER");
    EXPECT_EQ(p.currentTask(), 1u);
    EXPECT_EQ(p.taskText(0), "Show the version of DOS.");
}

}  // namespace
}  // namespace vellor::dos

namespace vellor::dos {
namespace {

// NODISK A: leaves drive A without a diskette. The second task is met by answering F, so the
// current drive stays C:.
const std::vector<std::string> kEmptyDrive = {
    "EXERCISE",      "NODISK A:",     "TASK Try drive A.", "GOAL SHOWN Abort, Retry, Fail?",
    "TASK Give up.", "GOAL DRIVE C:", "SOLVE A:",          "SOLVE F",
};

TEST(PracticeEmptyDrive, NotReadyAsksAbortRetryFail) {
    Exercise ex = parse(kEmptyDrive);
    EXPECT_FALSE(ex.diskInA);
    Practice p(ex, 80, 25);
    p.typeLine("A:");
    EXPECT_EQ(p.screen().rowText(1), "");
    EXPECT_EQ(p.screen().rowText(2), "Not ready reading drive A");
    EXPECT_EQ(p.screen().rowText(3), "Abort, Retry, Fail?");
    p.key('r');  // still no diskette: asked again
    EXPECT_EQ(p.screen().rowText(3), "Abort, Retry, Fail?R");
    EXPECT_EQ(p.screen().rowText(5), "Not ready reading drive A");
    p.key('x');  // not an answer
    EXPECT_EQ(p.screen().rowText(6), "Abort, Retry, Fail?");
    p.key('f');
    EXPECT_EQ(p.screen().rowText(6), "Abort, Retry, Fail?F");
    EXPECT_EQ(p.screen().rowText(8), "C:\\>");
    EXPECT_TRUE(p.allDone());
    EXPECT_EQ(p.machine().currentDrive(), 'C');
}

TEST(PracticeEmptyDrive, AbortEndsTheCommandAndFormatInsertsADiskette) {
    Practice p(parse(kEmptyDrive), 80, 25);
    p.typeLine("DIR A:");
    // A aborts the DIR, so the machine is back at its prompt.
    p.key('A');
    EXPECT_TRUE(p.machine().atPrompt());
    p.typeLine("FORMAT A: /V:NEW");
    // Enter answers the insert-diskette prompt and N declines another format; after that, A: can
    // be entered.
    p.key(KEY_ENTER);
    p.typeLine("N");
    p.typeLine("A:");
    EXPECT_EQ(p.machine().currentDrive(), 'A');
}

TEST(PracticeEmptyDrive, StartingOnTheEmptyDriveIsAProblem) {
    Exercise ex;
    std::vector<ExerciseProblem> problems;
    EXPECT_FALSE(parseExercise(
        {"EXERCISE", "START A:\\", "NODISK A:", "TASK x", "GOAL DRIVE A:", "SOLVE A:"}, ex,
        problems));
    ASSERT_FALSE(problems.empty());
    // Problem lines count from 1, so 2 is the START line that names the empty drive.
    EXPECT_EQ(problems[0].line, 2);
    // A NODISK on drive C is rejected too.
    EXPECT_FALSE(parseExercise({"EXERCISE", "NODISK C:", "TASK x", "GOAL TYPED VER", "SOLVE VER"},
                               ex, problems));
}

}  // namespace
}  // namespace vellor::dos
