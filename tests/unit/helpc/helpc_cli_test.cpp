// The helpc program as a user runs it: exit codes 0, 1 and 2, and messages on standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A status of -1 means the command could not be started or did not exit normally, which keeps it
// apart from helpc's own exit codes.
struct HelpcRun {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Runs HELPC_EXE through the shell with standard error merged into the pipe. It reads until end of
// file, then takes the exit code from the wait status that pclose returns.
HelpcRun runHelpc(const std::string& args) {
    HelpcRun run;
    const std::string command = std::string(HELPC_EXE) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
    // All output is drained first, because pclose waits for the child, and a child blocked on a
    // full pipe would never exit.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class HelpcCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running in parallel from sharing a
        // directory.
        dir_ = fs::temp_directory_path() / ("helpc-cli-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(dir_ / name) << text;
        return path(name);
    }
    fs::path dir_;
    const std::string fixtures_ = HELP_FIXTURES;
};

TEST_F(HelpcCliTest, UsageErrorsExitWith2) {
    // Each list is malformed in its own way: an unknown command, a missing source, a missing -o or
    // output name, an unknown option, or a wrong count of operands.
    for (const char* args :
         {"", "frobnicate", "build", "build x.hs", "build -o out.ovl", "build a.hs -o",
          "build a.hs --bogus -o x", "check", "check a b", "dump"}) {
        const HelpcRun run = runHelpc(args);
        EXPECT_EQ(run.status, 2) << "helpc " << args;
        EXPECT_NE(run.output.find("usage: helpc"), std::string::npos) << args;
    }
}

TEST_F(HelpcCliTest, HelpExitsWith0) {
    for (const char* args : {"--help", "-h"}) {
        const HelpcRun run = runHelpc(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.output.find("helpc build SOURCE... -o FILE"), std::string::npos);
    }
}

// Dumping a built file and building the dump again must give byte-identical output.
TEST_F(HelpcCliTest, BuildCheckDumpOfASoundSource) {
    const std::string out = path("basic.ovl");
    HelpcRun run = runHelpc("build " + fixtures_ + "/basic.hs -o " + out);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(out));
    run = runHelpc("check " + out);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("no faults"), std::string::npos);
    const std::string dumped = path("dump.hs");
    run = runHelpc("dump " + out + " -o " + dumped);
    EXPECT_EQ(run.status, 0) << run.output;
    run = runHelpc("build " + dumped + " -o " + path("again.ovl"));
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream a(out, std::ios::binary);
    std::ifstream b(path("again.ovl"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST_F(HelpcCliTest, SourceErrorsExitWith1AndWriteNoFile) {
    const std::string src = write("bad.hs", "#topic 1 A\nfine\n{=7|nowhere}\n");
    const std::string out = path("bad.ovl");
    const HelpcRun run = runHelpc("build " + src + " -o " + out);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(src + ":3: error: cross-reference to topic 7"), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(HelpcCliTest, SeveralSourcesBuildOneFile) {
    const std::string a = write("a.hs", "#index 2\n#topic 1 One\nsee {=Two}\n");
    const std::string b = write("b.hs", "#topic 2 Two\nback to {=One}\n");
    const HelpcRun run = runHelpc("build " + a + " " + b + " -o " + path("ab.ovl"));
    EXPECT_EQ(run.status, 0) << run.output;
    // Each file starts outside any topic.
    const std::string c = write("c.hs", "stray\n");
    // Adding c alone makes the build fail; a and b together built above.
    const HelpcRun bad = runHelpc("build " + a + " " + b + " " + c + " -o " + path("abc.ovl"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find(c + ":1: error: text outside a topic"), std::string::npos)
        << bad.output;
}

TEST_F(HelpcCliTest, CheckOfADamagedFileExitsWith1) {
    const HelpcRun run = runHelpc("check " + fixtures_ + "/damaged/overtake.ovl");
    EXPECT_EQ(run.status, 1);
    // The damaged fixture's compressed text needs more room for in-place decompression than its
    // header allows.
    EXPECT_NE(run.output.find("decompression in place needs a buffer of 15 bytes"),
              std::string::npos)
        << run.output;
}

TEST_F(HelpcCliTest, MissingFilesExitWith1) {
    // A missing file exits with 1 rather than 2, because the arguments themselves are well formed.
    EXPECT_EQ(runHelpc("check " + path("none.ovl")).status, 1);
    EXPECT_EQ(runHelpc("dump " + path("none.ovl")).status, 1);
    const HelpcRun run = runHelpc("build " + path("none.hs") + " -o " + path("x.ovl"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot read"), std::string::npos);
}

}  // namespace
