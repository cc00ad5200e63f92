// Reading exercises: every keyword and goal kind, the problems reported with their lines, and
// the model solution run in a fresh simulator.
#include "dos/exercise.h"

#include <gtest/gtest.h>

#include "dos/names.h"
#include "dos/practice.h"

namespace vellor::dos {
namespace {

// Builds a vector of strings from a brace list of C strings, so listings and problem cases can be
// written inline; an empty list gives an empty vector.
std::vector<std::string> text(std::initializer_list<const char*> list) {
    return std::vector<std::string>(list.begin(), list.end());
}

const std::vector<std::string> kListing = text({
    "EXERCISE",
    "START C:\\",
    "LABEL C: LESSONS",
    "; the learner's letters",
    "DIR C:\\LETTERS\\OLD",
    "FILE C:\\LETTERS\\MAY.TXT 05-04-93 10:15a R",
    "| Dear Sam,",
    "|",
    "| see you soon.",
    "",
    "TASK List the files in LETTERS.",
    "GOAL TYPED DIR",
    "GOAL CWD C:\\LETTERS",
    "TASK Copy MAY.TXT to the diskette.",
    "GOAL EXISTS A:\\MAY.TXT",
    "GOAL HOLDS A:\\MAY.TXT see you soon",
    "GOAL ATTRIB A:\\MAY.TXT +A -R",
    "GOAL SHOWN 1 file(s) copied",
    "GOAL TYPED copy   may.txt  a:",
    "TASK Go to drive A.",
    "GOAL DRIVE A:",
    "GOAL MISSING A:\\JUNE.TXT",
    "SOLVE CD LETTERS",
    "SOLVE DIR",
    "SOLVE COPY MAY.TXT A:",
    "SOLVE A:",
});

TEST(ParseExercise, ReadsEveryKeywordAndGoalKind) {
    Exercise ex;
    std::vector<ExerciseProblem> problems;
    // On failure the message shows the first problem and its line, so a broken listing points
    // straight at the faulty keyword.
    ASSERT_TRUE(parseExercise(kListing, ex, problems))
        << (problems.empty() ? ""
                             : problems[0].message + " line " + std::to_string(problems[0].line));
    EXPECT_EQ(ex.startDrive, 'C');
    // "START C:\" splits into the drive letter and a directory that keeps its leading backslash.
    EXPECT_EQ(ex.startDirectory, "\\");
    ASSERT_EQ(ex.labels.size(), 1u);
    EXPECT_EQ(ex.labels[0].label, "LESSONS");
    ASSERT_EQ(ex.entries.size(), 2u);
    EXPECT_TRUE(ex.entries[0].directory);
    EXPECT_EQ(ex.entries[0].path, "C:\\LETTERS\\OLD");
    const StartEntry& may = ex.entries[1];
    EXPECT_EQ(may.path, "C:\\LETTERS\\MAY.TXT");
    // Each "|" line adds its text after the "| " prefix plus CR LF. The bare "|" gives the empty
    // middle line, so three content lines end in three CR LF pairs.
    EXPECT_EQ(may.contents, "Dear Sam,\r\n\r\nsee you soon.\r\n");
    // "05-04-93 10:15a" is read month first: May 4, 1993, at 10:15 with zero seconds. The trailing
    // R alone gives ATTR_READONLY.
    EXPECT_EQ(may.date, packDate(1993, 5, 4));
    EXPECT_EQ(may.time, packTime(10, 15, 0));
    EXPECT_EQ(may.attributes, ATTR_READONLY);
    // The entry keeps the line of its FILE keyword, not of its contents, so problems about the
    // file can point there.
    EXPECT_EQ(may.line, 6);
    ASSERT_EQ(ex.tasks.size(), 3u);
    EXPECT_EQ(ex.tasks[0].text, "List the files in LETTERS.");
    EXPECT_EQ(ex.tasks[0].line, 11);
    ASSERT_EQ(ex.tasks[1].goals.size(), 5u);
    const auto& g = ex.tasks[1].goals;
    EXPECT_EQ(g[0].kind, GoalKind::Exists);
    EXPECT_EQ(g[0].path, "A:\\MAY.TXT");
    EXPECT_EQ(g[1].kind, GoalKind::Holds);
    EXPECT_EQ(g[1].text, "see you soon");
    EXPECT_EQ(g[2].kind, GoalKind::Attrib);
    // "+A -R" splits into two masks: the attribute to be present (archive) and the one to be
    // absent (read-only).
    EXPECT_EQ(g[2].attributesSet, ATTR_ARCHIVE);
    EXPECT_EQ(g[2].attributesClear, ATTR_READONLY);
    EXPECT_EQ(g[3].kind, GoalKind::Shown);
    EXPECT_EQ(g[4].kind, GoalKind::Typed);
    // A TYPED goal is stored upper-cased with runs of blanks squeezed to one, so "copy   may.txt
    // a:" becomes "COPY MAY.TXT A:".
    EXPECT_EQ(g[4].text, "COPY MAY.TXT A:");
    EXPECT_EQ(ex.tasks[2].goals[0].kind, GoalKind::Drive);
    EXPECT_EQ(ex.tasks[2].goals[0].drive, 'A');
    EXPECT_EQ(ex.tasks[2].goals[1].kind, GoalKind::Missing);
    EXPECT_EQ(ex.solution.size(), 4u);
}

TEST(ParseExercise, RecognizesExerciseText) {
    // Only an exact first line "EXERCISE" counts. A trailing blank or lower case fails, and an
    // empty list gives false rather than failing.
    EXPECT_TRUE(isExerciseText(text({"EXERCISE", "TASK x"})));
    EXPECT_FALSE(isExerciseText(text({"EXERCISE "})));
    EXPECT_FALSE(isExerciseText(text({"exercise"})));
    EXPECT_FALSE(isExerciseText({}));
}

// One listing that must be rejected. line is the 1-based line the first problem must name, and
// words must appear somewhere in that problem's message.
struct ProblemCase {
    const char* name;
    std::vector<std::string> lines;
    int line;
    const char* words;  // part of the message
};

// Lets gtest print only the case name when a parameterised case fails.
void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseExerciseProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(ParseExerciseProblems, ReportsTheLine) {
    const ProblemCase& c = GetParam();
    Exercise ex;
    std::vector<ExerciseProblem> problems;
    EXPECT_FALSE(parseExercise(c.lines, ex, problems));
    ASSERT_FALSE(problems.empty());
    // Only the first problem is checked, so a listing with several faults must report the expected
    // one first.
    EXPECT_EQ(problems[0].line, c.line) << problems[0].message;
    EXPECT_NE(problems[0].message.find(c.words), std::string::npos) << problems[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseExerciseProblems,
    ::testing::Values(
        ProblemCase{"NotExercise", text({"EXERCISES"}), 1, "EXERCISE"},
        ProblemCase{"UnknownKeyword",
                    text({"EXERCISE", "TAKS Do it.", "TASK x", "GOAL TYPED VER", "SOLVE VER"}), 2,
                    "unknown keyword"},
        ProblemCase{"LowerCaseKeyword",
                    text({"EXERCISE", "task x", "TASK x", "GOAL TYPED VER", "SOLVE VER"}), 2,
                    "unknown keyword"},
        ProblemCase{"TaskWithoutGoal",
                    text({"EXERCISE", "TASK Type VER.", "TASK Clear.", "GOAL TYPED CLS",
                          "SOLVE VER", "SOLVE CLS"}),
                    2, "no GOAL"},
        ProblemCase{"NoTask", text({"EXERCISE", "START C:\\"}), 2, "no TASK"},
        ProblemCase{"GoalBeforeTask", text({"EXERCISE", "GOAL TYPED VER"}), 2, "before any TASK"},
        ProblemCase{"UnknownGoalKind", text({"EXERCISE", "TASK x", "GOAL TYPE VER", "SOLVE VER"}),
                    3, "unknown goal kind"},
        ProblemCase{"UnknownCommand", text({"EXERCISE", "TASK x", "GOAL TYPED DIRR", "SOLVE DIRR"}),
                    3, "no DOS command"},
        ProblemCase{"BadName",
                    text({"EXERCISE", "FILE C:\\A+B.TXT", "TASK x", "GOAL TYPED VER", "SOLVE VER"}),
                    2, "not a valid 8.3"},
        ProblemCase{"NameTooLong",
                    text({"EXERCISE", "DIR C:\\LONGNAME", "DIR C:\\VERYLONGNAME", "TASK x",
                          "GOAL TYPED VER", "SOLVE VER"}),
                    3, "not a valid 8.3"},
        ProblemCase{"NoSuchDrive",
                    text({"EXERCISE", "TASK x", "GOAL EXISTS D:\\X.TXT", "SOLVE VER"}), 3,
                    "does not exist"},
        ProblemCase{"RelativePath", text({"EXERCISE", "TASK x", "GOAL EXISTS X.TXT", "SOLVE VER"}),
                    3, "not a full path"},
        ProblemCase{"BadAttribute",
                    text({"EXERCISE", "TASK x", "GOAL ATTRIB C:\\CONFIG.SYS +Q", "SOLVE VER"}), 3,
                    "+Q"},
        ProblemCase{
            "BadDate",
            text({"EXERCISE", "FILE C:\\A.TXT 13-45-93", "TASK x", "GOAL TYPED VER", "SOLVE VER"}),
            2, "not a date"},
        ProblemCase{"ContentsWithoutFile",
                    text({"EXERCISE", "| stray", "TASK x", "GOAL TYPED VER", "SOLVE VER"}), 2,
                    "after a FILE"},
        ProblemCase{"TaskTooWide",
                    text({"EXERCISE",
                          "TASK This sentence is far too long to fit in the task list of the "
                          "window.",
                          "GOAL TYPED VER", "SOLVE VER"}),
                    2, "60 columns"},
        ProblemCase{"SolutionMissesTask",
                    text({"EXERCISE", "TASK Show the version.", "GOAL TYPED VER", "TASK Make WORK.",
                          "GOAL EXISTS C:\\WORK", "SOLVE VER", "SOLVE MD WROK"}),
                    4, "does not meet"},
        ProblemCase{"SolutionOutOfOrder",
                    text({"EXERCISE", "TASK Clear.", "GOAL TYPED CLS", "TASK Version.",
                          "GOAL TYPED VER", "SOLVE VER", "SOLVE CLS"}),
                    4, "does not meet"},
        ProblemCase{
            "StartMissing",
            text({"EXERCISE", "START C:\\NOWHERE", "TASK x", "GOAL TYPED VER", "SOLVE VER"}), 2,
            "does not exist"}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) { return info.param.name; });

TEST(ParseExercise, BatchFileWrittenBySolutionCountsAsCommand) {
    Exercise ex;
    std::vector<ExerciseProblem> problems;
    EXPECT_TRUE(
        parseExercise(text({"EXERCISE", "TASK Write GO.BAT.", "GOAL HOLDS C:\\GO.BAT ECHO",
                            "TASK Run it.", "GOAL TYPED GO", "GOAL SHOWN Hello",
                            "SOLVE COPY CON GO.BAT", "SOLVE ECHO Hello", "SOLVE ^Z", "SOLVE GO"}),
                      ex, problems))
        << (problems.empty() ? "" : problems[0].message);
}

}  // namespace
}  // namespace vellor::dos

namespace vellor::dos {
namespace {

// A solution that answers DIR /P's pauses holds at the screen size it was written for.
TEST(ParseExercise, SolutionCheckedAtTheGivenScreenSize) {
    // The last two arguments of parseExercise give the screen the solution runs on. At 80x25 the
    // DIR /P listing of C:\DOS completes with no pause. At 76x16 it stops for a key, so the goal
    // is unmet and its TASK line, 2, is reported.
    std::vector<std::string> lines = {"EXERCISE", "TASK List C:\\DOS a page at a time.",
                                      "GOAL SHOWN bytes free", "SOLVE DIR \\DOS /P"};
    Exercise ex;
    std::vector<ExerciseProblem> problems;
    EXPECT_TRUE(parseExercise(lines, ex, problems, 80, 25));
    // Cleared before each call so that the size check sees only that call's problems.
    problems.clear();
    EXPECT_FALSE(parseExercise(lines, ex, problems, 76, 16));  // waits for a key there
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
    // A bare SOLVE line types an empty line, whose Enter answers the /P pause and lets the listing
    // finish.
    lines.push_back("SOLVE");
    problems.clear();
    EXPECT_TRUE(parseExercise(lines, ex, problems, 76, 16));
}

}  // namespace
}  // namespace vellor::dos
