// Content warnings: the ragged-wrapping rule, where readers can get to, the warnings build
// gives at source lines, and --strict, --from and `helpc links` as a user runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content_warnings.h"
#include "helpc_test_support.h"

namespace vellor::helpc {
namespace {

using testing::buildFromText;
using testing::joined;
namespace fs = std::filesystem;

// The lines of one text and the line numbers raggedLines should flag, counted from 1; the number
// given is that of the short line, not of the line whose first word would have fitted.
struct RaggedCase {
    const char* what;
    std::vector<std::string> lines;
    std::vector<int> ragged;
};

TEST(HelpcWarningsTest, RaggedWrappingRule) {
    // A line long enough that it is not itself short, so it sets the paragraph's context for the
    // cases below.
    const std::string full = "Every line of this paragraph runs close to the width of sixty";
    const RaggedCase cases[] = {
        {"a short line whose next word fits",
         {"Type the name of the command and", "press Enter to run it."},
         {1}},
        {"mid-paragraph, the next line starting with a capital",
         {full, "and this one stops early while", "DIR would have fitted."},
         {2}},
        {"a first line with a comma, the next starting with a capital",
         {"The device CON is the keyboard, so", "COPY CON lets you type a file."},
         {1}},
        {"a heading above a paragraph", {"Copying files", "COPY makes a copy of a file."}, {}},
        {"a sentence that ends", {"This is short.", "then more follows here."}, {}},
        {"a line that introduces an example", {"Type this", "  dir /w", "and see."}, {}},
        {"an indented screen example", {"  C:\\> dir", "  volume in drive"}, {}},
        {"list items", {"- first item", "- second item", "1. one", "2. two"}, {}},
        {"blank-line separated", {"Short line", "", "next paragraph here"}, {}},
        {"aligned columns", {"DIR    lists", "files  of a directory"}, {}},
        {"box drawing", {"\xC9\xCD\xCD\xBB a box", "and text"}, {}},
        {"the next word does not fit",
         {"A line of forty-five characters, ending here",
          "incomprehensibilities-and-more-words-than-fit"},
         {}},
        {"long enough (three quarters of the width)",
         {"This line is about fifty columns long, so it stays", "as is."},
         {}},
    };
    // Every case is measured against a width of 62; three quarters of that is 46.5, so the
    // 50-column line counts as long enough, while the 44-character line is short but its
    // 45-character next word would make 90 columns.
    for (const auto& c : cases) EXPECT_EQ(raggedLines(c.lines, 62), c.ragged) << c.what;
}

// True when some line starts with the given prefix and also contains the given text anywhere.
bool hasLine(const std::vector<std::string>& lines, const std::string& start,
             const std::string& part) {
    for (const auto& l : lines)
        if (l.rfind(start, 0) == 0 && l.find(part) != std::string::npos) return true;
    return false;
}

TEST(HelpcWarningsTest, BuildWarnsAtTheSourceLineAndStillBuilds) {
    const std::string src =
        "#index 1\n"                                   // 1
        "#index 4\n"                                   // 2
        "#index 2\n"                                   // 3
        "#topic 1 Start\n"                             // 4
        "See {=3|three}, which has no text yet.\n"     // 5
        "#topic 2 Two\n"                               // 6
        "Two.\n"                                       // 7
        "#hidden 4 Four\n"                             // 8
        "Hidden.\n"                                    // 9
        "#topic 3 Three\n"                             // 10
        "#topic 5 Lost\n"                              // 11
        "Nothing leads here and this line is short\n"  // 12
        "enough for the next word.\n"                  // 13
        "#topic 40000 High\n"                          // 14
        "High.\n";                                     // 15
    const auto built = buildFromText(src);
    // Warnings do not fail the build: ok stays true and the file is still produced.
    ASSERT_TRUE(built.ok) << joined(built.errors);
    const auto& w = built.warnings;
    EXPECT_TRUE(hasLine(w, "t.hs:5: warning: ", "cross-reference to topic 3, which has no text"))
        << joined(w);
    EXPECT_TRUE(hasLine(w, "t.hs:2: warning: ",
                        "the index lists topic 4 \"Four\", whose name is "
                        "hidden"))
        << joined(w);
    EXPECT_TRUE(hasLine(w, "t.hs:11: warning: ",
                        "topic 5 \"Lost\" cannot be reached from the "
                        "program's start topics and the index"))
        << joined(w);
    EXPECT_TRUE(hasLine(w, "t.hs:12: warning: ", "ragged wrapping")) << joined(w);
    EXPECT_TRUE(hasLine(w, "t.hs:14: warning: ", "topic number 40000 is above 32760")) << joined(w);
    EXPECT_TRUE(hasLine(w, "t.hs:14: warning: ", "topic 40000 \"High\" cannot be reached"))
        << joined(w);
    // Exactly six warnings, so no other topic is reported; topic 3 counts as reached through topic
    // 1's reference even though it is empty.
    EXPECT_EQ(w.size(), 6u) << joined(w);
}

TEST(HelpcWarningsTest, ReachabilityFollowsTheRootsReferencesIndexAndExercises) {
    const std::string src =
        "#index 2\n"
        "#topic 1 One\nGo to {=3|three}.\n"
        "#topic 2 Two\nBack to {=index|the index}.\n"
        "#topic 3 Three\nThree.\n"
        "#topic 10 Lesson\nA lesson.\n"
        "#hidden 1010 Exercise\nEXERCISE\nDo it.\n"
        "#hidden 1011 Practice\nEXERCISE\nNo lesson 11 leads here.\n"
        "#topic 7 Alone\nAlone.\n";
    // Collects the topic number of every "cannot be reached" warning; "warning: topic " is 15
    // characters long, and stoi stops at the first character after the digits.
    const auto unreachable = [&](const BuildOptions& options) {
        std::vector<int> out;
        for (const auto& w : buildFromText(src, "t.hs", options).warnings) {
            const auto at = w.find("warning: topic ");
            if (at != std::string::npos && w.find("cannot be reached") != std::string::npos)
                out.push_back(std::stoi(w.substr(at + 15)));
        }
        return out;
    };
    // The program's topics (lesson 10 and its exercise) and the index (2, and 2 back to it).
    EXPECT_EQ(unreachable({}), (std::vector<int>{1, 3, 7, 1011}));
    // Roots given by options replace the defaults: with root 1 alone, 1 reaches 3, and the index
    // is no longer a root, so 2 falls out of reach along with 10 and its exercise.
    EXPECT_EQ(unreachable({{1}, "topic 1"}), (std::vector<int>{2, 7, 10, 1010, 1011}));
    // Here 0 stands for the index, as the roots' description says: 7 and the index with its topic
    // 2 are reached, and everything else is not.
    EXPECT_EQ(unreachable({{7, 0}, "topic 7 and the index"}),
              (std::vector<int>{1, 3, 10, 1010, 1011}));
}

// Runs the real helpc executable against files in a temporary directory that is made before each
// test and removed after it.
class HelpcWarningsCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps the directory apart from those of other test processes running at
        // the same time.
        dir_ = fs::temp_directory_path() / ("helpc-warn-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return path(name);
    }
    static testing::CommandRun helpc(const std::string& args) {
        // HELPC_EXE is the executable's path, set at compile time; timeout bounds each run to 30
        // seconds so a hung command cannot stall the suite.
        return testing::runCommand("timeout 30 " + std::string(HELPC_EXE) + " " + args);
    }
    fs::path dir_;
};

TEST_F(HelpcWarningsCliTest, WarningsPassUnlessStrict) {
    const std::string src =
        write("w.hs", "#index 1\n#topic 1 One\nSee {=2|two}.\n#topic 2 Two\n#topic 3 Three\n3.\n");
    const std::string out = path("w.ovl");
    // 2>&1 sends standard error into the captured output, since runCommand reads only standard
    // output.
    auto run = helpc("build " + src + " -o " + out + " --strict 2>&1");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(src + ":3: warning: cross-reference to topic 2, which has no text"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("2 warnings and --strict: no file written"), std::string::npos)
        << run.output;
    // --strict refuses before writing, so no output file may exist after the refused build.
    EXPECT_FALSE(fs::exists(out));
    run = helpc("build " + src + " -o " + out + " 2>&1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(src + ":5: warning: topic 3 \"Three\" cannot be reached"),
              std::string::npos)
        << run.output;
    run = helpc("check " + out + " 2>&1");
    EXPECT_EQ(run.status, 0) << run.output;
    // check reports warnings by topic and by line within the topic, because the built file has no
    // source lines.
    EXPECT_NE(run.output.find(out + ": topic 1:1: warning: cross-reference to topic 2"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(out + ": no faults, 2 warnings"), std::string::npos) << run.output;
    run = helpc("check --strict " + out + " 2>&1");
    EXPECT_EQ(run.status, 1) << run.output;
    // From topic 3 only topic 1 is out of reach; the reference to the empty topic stays.
    run = helpc("check " + out + " --from 3 --strict 2>&1");
    EXPECT_NE(run.output.find("topic 1 \"One\" cannot be reached from topic 3"), std::string::npos)
        << run.output;
    // Each of these is a usage error and exits with 2: --from with no number, 0, a non-number or a
    // number above 65535, and --dot, which only links takes.
    for (const char* bad : {"--from", "--from 0", "--from x", "--from 65536", "--dot"}) {
        run = helpc("check " + out + " " + bad + " 2>&1");
        EXPECT_EQ(run.status, 2) << bad << "\n" << run.output;
    }
}

// Unlike the in-process test, this one counts the sound files too, so its floor is 15.
TEST_F(HelpcWarningsCliTest, CheckOfEveryDamagedFixtureExitsWith1) {
    int damaged = 0;
    for (const auto& e : fs::directory_iterator(fs::path(HELP_FIXTURES) / "damaged")) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".ovl") continue;
        const auto run = helpc("check " + e.path().string() + " 2>&1");
        // Sound files must exit with 0 and print "no faults"; every other file must exit with 1
        // and print an error line.
        EXPECT_EQ(run.status, name.rfind("sound", 0) == 0 ? 0 : 1) << name << "\n" << run.output;
        EXPECT_NE(run.output.find(name.rfind("sound", 0) == 0 ? ": no faults" : ": error: "),
                  std::string::npos)
            << name << "\n"
            << run.output;
        ++damaged;
    }
    EXPECT_GE(damaged, 15);
}

// Topic 3 refers to 2, but nothing refers to 3 and the index does not list it, so 3 is the only
// topic out of reach from topic 1.
TEST_F(HelpcWarningsCliTest, LinksPrintsTheGraph) {
    const std::string src = write("l.hs",
                                  "#index 1\n"
                                  "#topic 1 One\nTo {=2|two} and {=index|the index}.\n"
                                  "#topic 2 Two\nBack to {=1|one}.\n"
                                  "#topic 3 Three\nTo {=2|two}.\n");
    const std::string out = path("l.ovl");
    // The build warns that topic 3 cannot be reached; standard error is thrown away and only the
    // exit status matters here.
    ASSERT_EQ(helpc("build " + src + " -o " + out + " 2>/dev/null").status, 0);
    auto run = helpc("links " + out + " --from 1");
    EXPECT_EQ(run.status, 0) << run.output;
    // The expected output fixes the order: the index first, then topics in ascending number, and
    // within each list the index before any topic.
    EXPECT_EQ(run.output,
              "index\n"
              "  lists: 1 \"One\"\n"
              "  referred to by: 1 \"One\"\n"
              "topic 1 \"One\"\n"
              "  refers to: index, 2 \"Two\"\n"
              "  referred to by: index, 2 \"Two\"\n"
              "topic 2 \"Two\"\n"
              "  refers to: 1 \"One\"\n"
              "  referred to by: 1 \"One\", 3 \"Three\"\n"
              "topic 3 \"Three\"\n"
              "  refers to: 2 \"Two\"\n"
              "  referred to by: nothing\n"
              "unreachable from topic 1: 3 \"Three\"\n");
    // --dot prints the graph in Graphviz DOT form, with nodes index and t<number>; quotes inside
    // labels are escaped, and the unreachable topic 3 carries style=filled.
    run = helpc("links --dot " + out + " --from 1");
    EXPECT_EQ(run.status, 0);
    for (const char* part : {"digraph links {", "index -> t1;", "t1 -> index;", "t1 -> t2;",
                             "t3 -> t2;", "t3 [label=\"3 \\\"Three\\\"\", style=filled"})
        EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
    // A file that does not exist makes links exit with 1.
    run = helpc("links " + path("none.ovl") + " 2>&1");
    EXPECT_EQ(run.status, 1);
}

// HELPC_PROJECT_VERSION comes from the build; the output must match exactly, including its one
// newline.
TEST_F(HelpcWarningsCliTest, VersionIsTheProjectVersion) {
    const auto run = helpc("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::string("helpc ") + HELPC_PROJECT_VERSION + "\n");
}

}  // namespace
}  // namespace vellor::helpc
