// Every exercise shipped in VELLOR.OVL, in the real program: go to its lesson, press F2, type
// the model solution kept beside it in the sources, and see all tasks done; and wrong commands
// that leave a task open with the DOS message on the screen.
#include "practice_test_support.h"

namespace vellor::testing {
namespace {

constexpr uint16_t kFirstLesson = 10;
constexpr uint16_t kLastLesson = 23;

class ShippedExercises : public PracticeTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        useHelpFile(VELLOR_OVL_FILE);
    }
    // From the start topic to a lesson of the sequence, then F2.
    void openLesson(uint16_t lesson) {
        for (uint16_t t = kFirstLesson - 1; t < lesson; ++t) con->pushKey(F8);
        con->pushKey(F2);
    }
};

TEST_F(ShippedExercises, EveryLessonHasAnExerciseOfTwoToSixTasks) {
    for (uint16_t lesson = kFirstLesson; lesson <= kLastLesson; ++lesson) {
        SCOPED_TRACE("lesson topic " + std::to_string(lesson));
        dos::Exercise exercise;
        std::string title;
        ASSERT_TRUE(readExercise(VELLOR_OVL_FILE, lesson, exercise, title));
        EXPECT_GE(exercise.tasks.size(), 2u);
        EXPECT_LE(exercise.tasks.size(), 6u);
        EXPECT_FALSE(exercise.solution.empty());
        EXPECT_EQ(title.rfind("Practice: ", 0), 0u) << title;
        for (const auto& task : exercise.tasks) EXPECT_LE(task.text.size(), 60u) << task.text;
    }
}

TEST_F(ShippedExercises, TheModelSolutionMeetsEveryTaskInTheProgram) {
    for (uint16_t lesson = kFirstLesson; lesson <= kLastLesson; ++lesson) {
        SCOPED_TRACE("lesson topic " + std::to_string(lesson));
        dos::Exercise exercise;
        std::string title;
        ASSERT_TRUE(readExercise(VELLOR_OVL_FILE, lesson, exercise, title));
        const size_t tasks = exercise.tasks.size();

        start();
        openLesson(lesson);
        ASSERT_FALSE(run());
        ASSERT_TRUE(practiceShown());
        EXPECT_TRUE(rowHas(kPracticeFrameTop, " " + title + " ")) << row(kPracticeFrameTop);
        EXPECT_EQ(statusText(tasks), " Task 1 of " + std::to_string(tasks) + " ");
        for (size_t t = 0; t < tasks; ++t)
            EXPECT_EQ(taskLine(t).substr(3), std::to_string(t + 1) + ". " + exercise.tasks[t].text);

        start();
        openLesson(lesson);
        for (const std::string& line : exercise.solution) typeLine(line);
        ASSERT_FALSE(run());
        ASSERT_TRUE(practiceShown());
        const std::string all = "All " + std::to_string(tasks) + " tasks done.";
        EXPECT_NE(statusText(tasks).find(all), std::string::npos) << statusText(tasks);
        for (size_t t = 0; t < tasks; ++t)
            EXPECT_EQ(ch(PRACTICEY1 + static_cast<int>(t), PRACTICEX1 + 1), 0xFB)
                << "task " << t + 1;

        // Leaving returns to the lesson.
        start();
        openLesson(lesson);
        con->pushKey(F2);
        ASSERT_FALSE(run());
        EXPECT_FALSE(practiceShown());
        EXPECT_EQ(helpWindow.currentTopic(), lesson);
    }
}

TEST_F(ShippedExercises, AWrongCommandLeavesTheTaskOpenWithTheDosMessage) {
    struct Case {
        uint16_t lesson;
        const char* line;
        const char* message;  // the whole screen line that follows the command
    };
    const Case cases[] = {
        {10, "VRE", "Bad command or file name"},
        {11, "Q:", "Invalid drive"},
        {16, "CD LETERS", "Invalid directory"},
        {19, "REN AUNT.TXT BANK.TXT", "Duplicate file name or file not found"},
        {20, "TYPE SHOPS.TXT", "File not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        dos::Exercise exercise;
        std::string title;
        ASSERT_TRUE(readExercise(VELLOR_OVL_FILE, c.lesson, exercise, title));
        const size_t tasks = exercise.tasks.size();
        start();
        openLesson(c.lesson);
        typeLine(c.line);
        ASSERT_FALSE(run());
        ASSERT_TRUE(practiceShown());
        // The command stands on the prompt's row and the message on the next one.
        EXPECT_EQ(screenLine(tasks, 0).substr(screenLine(tasks, 0).find('>') + 1), c.line);
        EXPECT_EQ(screenLine(tasks, 1), c.message);
        EXPECT_EQ(attr(screenTop(tasks) + 1, PRACTICEX1), 0x07);
        EXPECT_EQ(ch(PRACTICEY1, PRACTICEX1 + 1), 0x10) << "task 1 is still the current one";
        EXPECT_EQ(statusText(tasks), " Task 1 of " + std::to_string(tasks) + " ");
    }
}

}  // namespace
}  // namespace vellor::testing
