// The help compiler and exercises: `helpc build` reports each problem of an exercise at the
// source line it is about (through includes and comment lines), `helpc check` at the topic and
// line of a compiled file, and exercise lines are read with the markup taken out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "exercise_check.h"
#include "help_checker.h"
#include "practice_test_support.h"

namespace vellor::testing {
namespace {

namespace fs = std::filesystem;

// The result of one helpc run; status stays -1 when the pipe cannot be opened or the process did
// not exit normally, so a test never mistakes either for exit code 0 or 1.
struct HelpcRun {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Runs helpc through the shell with standard error joined to standard output, reads everything
// until the pipe ends, and only then closes it to get the wait status, from which the exit code is
// taken.
HelpcRun runHelpc(const std::string& args) {
    HelpcRun run;
    const std::string command = std::string(HELPC_EXE) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Gives each test process its own scratch directory named by process id, made fresh in SetUp and
// removed with its contents in TearDown.
class PracticeHelpc : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("practice-helpc-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the path is returned and handed to helpc.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    fs::path dir_;
};

// A lesson and the start of its exercise; the test appends the exercise's lines from line 5.
const std::string kHead =
    "#topic 10 Lesson\n"       // 1
    "Text.\n"                  // 2
    "#hidden 1010 Practice\n"  // 3
    "EXERCISE\n";              // 4

TEST_F(PracticeHelpc, BuildNamesTheSourceLineOfEachProblem) {
    struct Case {
        const char* name;
        std::string body;    // from line 5
        std::string expect;  // one whole line of the output, after "<file>:"
    };
    const Case cases[] = {
        {"unknown keyword", "TASK Do it.\nGOAL TYPED VER\nSOLVE VER\nFROB X\n",
         "8: error: unknown keyword \"FROB\""},
        {"unknown goal", "TASK Do it.\nGOAL WHATEVER X\nSOLVE VER\n",
         "6: error: unknown goal kind \"WHATEVER\""},
        {"task without a goal", "TASK Do it.\nSOLVE VER\n", "5: error: this task has no GOAL"},
        {"unknown command in TYPED", "TASK Do it.\nGOAL TYPED FROBNICATE\nSOLVE VER\n",
         "6: error: TYPED names \"FROBNICATE\", which is no DOS command here"},
        {"a solution that leaves a task open",
         "TASK One.\nGOAL TYPED VER\nSOLVE VER\nTASK Two.\nGOAL EXISTS C:\\X\nSOLVE VER\n",
         "8: error: the model solution (SOLVE lines) does not meet this task"},
        {"comment lines do not shift the line",
         "#-- a comment\nTASK Do it.\n#-- another\nGOAL WHATEVER X\nSOLVE VER\n",
         "8: error: unknown goal kind \"WHATEVER\""},
    };
    // All cases reuse ex.hs and ex.ovl; since every case must fail, no earlier case leaves an
    // ex.ovl behind to spoil the later existence check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string src = write("ex.hs", kHead + c.body);
        const HelpcRun run = runHelpc("build " + src + " -o " + (dir_ / "ex.ovl").string());
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(src + ":" + c.expect), std::string::npos) << run.output;
        // A build with errors must write no output file at all.
        EXPECT_FALSE(fs::exists(dir_ / "ex.ovl"));
    }
}

// Two faults in one build: one inside an included file, reported under that file's own path, and a
// stray exercise topic in the top file that breaks two topic rules at once.
TEST_F(PracticeHelpc, BuildNamesTheIncludedFileAndTheTopicRules) {
    write("exercises.hs", "#hidden 1010 Practice\nEXERCISE\nTASK Do it.\nGOAL NOPE\nSOLVE VER\n");
    const std::string top =
        write("top.hs",
              "#topic 10 Lesson\nText.\n#include exercises.hs\n"
              "#topic 1500 Stray\nEXERCISE\nTASK T.\nGOAL TYPED VER\nSOLVE VER\n");
    const HelpcRun run = runHelpc("build " + top + " -o " + (dir_ / "x.ovl").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find((dir_ / "exercises.hs").string() + ":4: error: "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(top + ":4: error: topic 1500 is an exercise, but there is no lesson "
                                    "topic 500 for it to belong to"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(top + ":4: error: exercise topic 1500 must be declared with #hidden"),
              std::string::npos)
        << run.output;
}

TEST_F(PracticeHelpc, ASoundExerciseBuildsAndChecksClean) {
    // Braces in a file's contents and in a goal are written doubled, as in any text.
    const std::string src = write("ok.hs", kHead +
                                               "FILE C:\\B.TXT\n"
                                               "| a {{b}} c\n"
                                               "TASK Show B.TXT.\n"
                                               "GOAL SHOWN {{b}}\n"
                                               "GOAL HOLDS C:\\B.TXT a {{b}} c\n"
                                               "SOLVE TYPE B.TXT\n");
    const std::string out = (dir_ / "ok.ovl").string();
    HelpcRun run = runHelpc("build " + src + " -o " + out);
    ASSERT_EQ(run.status, 0) << run.output;
    run = runHelpc("check " + out);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("no faults"), std::string::npos);
}

// Cuts the guide's example from its "#hidden 1013 " line up to the closing code fence and puts a
// lesson topic 13 before it, so that exercise 1013 has a lesson to belong to.
TEST_F(PracticeHelpc, TheAuthoringGuidesExampleBuilds) {
    std::ifstream in(AUTHORING_GUIDE);
    const std::string guide{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t begin = guide.find("#hidden 1013 ");
    ASSERT_NE(begin, std::string::npos);
    const size_t end = guide.find("```", begin);
    ASSERT_NE(end, std::string::npos);
    const std::string src =
        write("guide.hs", "#topic 13 Listing files\nText.\n" + guide.substr(begin, end - begin));
    const HelpcRun run = runHelpc("build " + src + " -o " + (dir_ / "guide.ovl").string());
    EXPECT_EQ(run.status, 0) << run.output;
}

// The library build skips the exercise checks and yields a file, so the only check that can refuse
// this exercise is the full one run over the compiled file.
TEST_F(PracticeHelpc, CheckNamesTheTopicAndLineOfACompiledFile) {
    // Built by the compiler's library, whose exercise checks run only in the tool.
    const auto file = buildHelp(kHead +
                                    "TASK Do it.\nGOAL TYPED VER\nSOLVE VER\nTASK Two.\n"
                                    "GOAL EXISTS C:\\NOWHERE\nSOLVE VER\n",
                                dir_.string());
    ASSERT_FALSE(file.empty());
    // The format itself is sound; the exercise is what the full check refuses.
    EXPECT_TRUE(helpc::checkHelpFile(file).empty());
    const auto faults = helpc::checkHelpFileReport(file).errors;
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults.front());
    // The line counts within topic 1010's text: EXERCISE is 1, then TASK Do it 2, GOAL 3, SOLVE 4,
    // and TASK Two 5, the task left open.
    EXPECT_EQ(faults[0], "topic 1010:5: the model solution (SOLVE lines) does not meet this task");

    // Writes the same bytes to disk so that the command-line check reports the fault, prefixed
    // with the file's name, and exits with 1.
    std::ofstream(dir_ / "bad.ovl", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    const HelpcRun run = runHelpc("check " + (dir_ / "bad.ovl").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("bad.ovl: topic 1010:5: the model solution"), std::string::npos)
        << run.output;
}

// Markup is taken out: doubled braces become single ones, a brace group keeps only its text after
// the code letter, "{=12|the lesson}" keeps the part after the bar, and an unclosed group such as
// "{a" leaves nothing.
TEST_F(PracticeHelpc, ExerciseLinesAreReadWithoutMarkup) {
    struct Case {
        const char* source;
        const char* plain;
    };
    const Case cases[] = {
        {"GOAL TYPED DIR", "GOAL TYPED DIR"},
        {"| {{x}}", "| {x}"},
        {"| a}}}", "| a}"},
        {"TASK Type {a DIR} now.", "TASK Type DIR now."},
        {"TASK {b one {c two}{}} end", "TASK one two end"},
        {"TASK See {=12|the lesson}.", "TASK See the lesson."},
        {"TASK See {=COPY}.", "TASK See COPY."},
        {"{a", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(helpc::plainSourceLine(c.source), c.plain) << c.source;
}

}  // namespace
}  // namespace vellor::testing
