// Reproducers of faults found by an adversarial check of helpc's inputs: each case failed
// before its mend.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "file_input.h"
#include "help/helpfile_format.h"
#include "help_checker.h"
#include "help_file_maker.h"
#include "help_image.h"
#include "helpc_test_support.h"

namespace vellor::helpc {
namespace {

using testing::buildFromText;
using testing::joined;
using testing::runCommand;
namespace fs = std::filesystem;

// A scratch directory of its own per test process.
class HelpcHardeningCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("helpc-hard-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        const std::string src = write("ok.hs", "#index 1\n#topic 1 One\nA text.\n");
        ovl_ = path("ok.ovl");
        const auto run = helpc("build " + src + " -o " + ovl_ + " 2>&1");
        ASSERT_EQ(run.status, 0) << run.output;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return path(name);
    }
    // Under a time limit, so that a regression that hangs fails instead (status 124).
    static testing::CommandRun helpc(const std::string& args) {
        return runCommand("timeout 30 " + std::string(HELPC_EXE) + " " + args);
    }
    fs::path dir_;
    std::string ovl_;
};

// A text made mostly of characters outside the compression table compresses to more bytes than
// its in-place decompression needs; the buffer must hold the compressed bytes as well.
TEST(HelpcHardeningTest, BufferHoldsATopicThatCompressesToMoreThanItsText) {
    // The plain topic sets the table (each letter more often than any accented one) and is
    // small; the accented topic is the biggest.
    std::string src = "#width 62\n#topic 1 Plain\n";
    for (int l = 0; l < 15; ++l) src += std::string(50, "etaoinshrdlucmf"[l]) + "\n";
    src += "#topic 2 Accents\n";
    const std::string rare[] = {"é", "ü", "ç", "à", "â", "ä", "å", "ê", "ë", "è", "ï",
                                "î", "ì", "Ä", "Å", "É", "æ", "Æ", "ô", "ö", "ò", "û",
                                "ù", "ÿ", "╬", "┼", "╫", "▓", "░", "▒", "█", "║", "═"};
    const size_t kinds = sizeof rare / sizeof rare[0];
    for (size_t l = 0; l < 20; ++l) {
        std::string line;
        for (size_t c = 0; c < 60; ++c) line += rare[(l + c) % kinds];
        src += line + "\n";
    }
    const auto built = buildFromText(src);
    ASSERT_TRUE(built.ok) << joined(built.errors);
    EXPECT_TRUE(checkHelpFile(built.file).empty()) << joined(checkHelpFile(built.file));
    HelpImage image;
    std::vector<std::string> faults;
    ASSERT_TRUE(loadHelpImage(built.file, image, faults));
    EXPECT_GE(image.header.biggestTopic, image.fileIndex[1].compLen);
}

// Output that cannot be written is an error: standard output is checked when it is closed.
TEST_F(HelpcHardeningCliTest, AFullStandardOutputIsAnError) {
    for (const std::string& command :
         std::vector<std::string>{"dump " + ovl_, "check " + ovl_, "--help"}) {
        const auto run = helpc(command + " 2>&1 >/dev/full");
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_NE(run.output.find("helpc: error: cannot write to standard output"),
                  std::string::npos)
            << command << "\n"
            << run.output;
    }
}

// Inputs that never end, or grow without bound, are refused with a message naming them. The
// commands run under a time limit so that a regression fails instead of hanging.
TEST_F(HelpcHardeningCliTest, InputsAreRegularFilesOfBoundedSize) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const std::string big = path("big.ovl");
    std::ofstream(big).close();
    fs::resize_file(big, kMaxHelpFileBytes + 1);  // sparse: takes no room
    const std::string bigSource = path("big.hs");
    std::ofstream(bigSource).close();
    fs::resize_file(bigSource, kMaxSourceFileBytes + 1);
    const std::string includesZero = write("zero.hs", "#topic 1 A\n#include /dev/zero\n");
    const std::string includesBig = write("inc-big.hs", "#include big.hs\n");
    struct Case {
        std::string args;
        std::string expected;
    };
    const Case cases[] = {
        {"check /dev/zero", "cannot read '/dev/zero': it is not a regular file"},
        {"dump /dev/zero", "cannot read '/dev/zero': it is not a regular file"},
        {"check " + path("fifo"), "it is not a regular file"},
        {"check " + dir_.string(), "it is a directory"},
        {"check " + big, "it is larger than " + std::to_string(kMaxHelpFileBytes) + " bytes"},
        {"build " + includesZero + " -o " + path("x.ovl"),
         includesZero + ":2: error: cannot read included file '/dev/zero': it is not a regular"},
        {"build " + path("fifo") + " -o " + path("x.ovl"), "it is not a regular file"},
        {"build " + includesBig + " -o " + path("x.ovl"),
         includesBig + ":1: error: cannot read included file '" + bigSource +
             "': it is larger than " + std::to_string(kMaxSourceFileBytes) + " bytes"},
    };
    for (const auto& c : cases) {
        const auto run = helpc(c.args + " 2>&1 </dev/null");
        EXPECT_EQ(run.status, 1) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.args << "\n" << run.output;
    }
    EXPECT_FALSE(fs::exists(path("x.ovl")));
}

// Each of 31 files includes the next twice: 2^30 readings of the last one unless the tree is
// bounded. The error names the include line where the bound was reached.
TEST_F(HelpcHardeningCliTest, AnIncludeTreeThatExplodesIsStopped) {
    for (int i = 0; i < 31; ++i) {
        const std::string next = "f" + std::to_string(i + 1) + ".hs";
        write("f" + std::to_string(i) + ".hs",
              i == 30 ? std::string("#-- the last one\n")
                      : "#include " + next + "\n#include " + next + "\n");
    }
    const auto run = helpc("build " + path("f0.hs") + " -o " + path("x.ovl") + " 2>&1");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(std::regex_search(
        run.output,
        std::regex(R"(/f\d+\.hs:\d+: error: the include tree reads more than 10000 files)")))
        << run.output.substr(0, 2000);
    // Said once, not once per include line that follows.
    EXPECT_EQ(run.output.find("more than 10000 files"), run.output.rfind("more than 10000 files"));
    EXPECT_FALSE(fs::exists(path("x.ovl")));
}

// A link planted where a fixed temporary name would be is not followed; the output is replaced
// whole and no temporary file is left behind, also when the write fails.
TEST_F(HelpcHardeningCliTest, TheTemporaryFileIsCreatedExclusively) {
    const std::string victim = write("victim.txt", "precious");
    const std::string out = path("out.ovl");
    fs::create_symlink(victim, out + ".tmp");
    const std::string src = write("s.hs", "#topic 1 One\nText.\n");
    for (const std::string& args :
         {"build " + src + " -o " + out, "dump " + ovl_ + " -o " + path("out.hs")}) {
        const auto run = helpc(args + " 2>&1");
        EXPECT_EQ(run.status, 0) << args << "\n" << run.output;
    }
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_EQ(helpc("check " + out + " 2>&1").status, 0);
    EXPECT_TRUE(fs::is_symlink(out + ".tmp"));
    // A write that cannot succeed leaves the old output and no stray file.
    const auto run = helpc("build " + src + " -o " + path("none/out.ovl") + " 2>&1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot create a temporary file in '" + path("none")),
              std::string::npos)
        << run.output;
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    const auto mode = fs::status(out).permissions();
    EXPECT_NE(mode & fs::perms::owner_read, fs::perms::none);
}

// Topic loops counted in 16 bits never ended on a file whose highest topic is 65535.
TEST_F(HelpcHardeningCliTest, CheckAndDumpFinishOnTopic65535) {
    testing::MadeFile made;
    made.topics = {{1, "One", false, testing::textOfLines({"see the last"})},
                   {65535, "Last", false, testing::textOfLines({"the end"})}};
    const auto bytes = testing::makeHelpFile(made);
    const std::string file = path("last.ovl");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    const auto check = helpc("check " + file + " 2>&1");
    EXPECT_NE(check.status, 124) << "check did not finish";
    EXPECT_NE(check.output.find(file), std::string::npos) << check.output;
    const auto dump = helpc("dump " + file + " 2>&1");
    EXPECT_NE(dump.status, 124) << "dump did not finish";
    EXPECT_NE(dump.output.find("#topic 65535 Last\nthe end\n"), std::string::npos)
        << dump.output.substr(0, 2000);
}

// 32760 topics whose texts all lie on the same bytes. Damaged (a buffer above the limit): dump
// refuses with the checker's message before printing anything. Sound: dump streams the source
// out a topic at a time instead of building gigabytes in memory.
TEST_F(HelpcHardeningCliTest, DumpOfSharedTextsIsRefusedOrStreamed) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "32,760 decompressions of 65,535 bytes outlast the command's time limit "
                    "under the sanitizers; the normal build runs this";
#endif
    const auto sharedTextFile = [&](uint16_t biggest, uint16_t compLen, uint8_t fill) {
        std::vector<uint8_t> f(HELPHEADERSIZE);
        f[0] = 'O', f[1] = 'P', f[2] = 'H', f[3] = '1';
        testing::putLe16(f, 4, 32760);
        testing::putLe16(f, 6, biggest);
        f[14] = 62;
        testing::putLe16(f, 16, 255);
        for (int i = 0; i < 13; ++i) f[18 + i] = static_cast<uint8_t>("xabcdefghijkl"[i]);
        f[18 + 13] = LINEBRKMARK;
        f[18 + 14] = SECTENDMARK;
        f.resize(f.size() + 2 * 32760, 0xFF);  // no names
        const size_t textAt = f.size() + 6 * 32760;
        for (int t = 0; t < 32760; ++t) {
            const size_t r = f.size();
            f.resize(r + 6);
            testing::putLe16(f, r, static_cast<uint16_t>(textAt));
            testing::putLe16(f, r + 2, static_cast<uint16_t>(textAt >> 16));
            testing::putLe16(f, r + 4, compLen);
        }
        // Nibble 0 ('x') throughout, a line break every 250 characters, the end mark last.
        std::vector<uint8_t> text(compLen, fill);
        for (size_t i = 125; i + 1 < text.size(); i += 126) text[i] = 0xD0;
        text.back() = 0xEE;
        f.insert(f.end(), text.begin(), text.end());
        return f;
    };
    const auto save = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return path(name);
    };
    const std::string damaged = save("shared-damaged.ovl", sharedTextFile(65535, 65535, 0x00));
    auto run = helpc("dump " + damaged + " 2>&1 >" + path("out.hs"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(damaged + ": error: BIGGESTTOPIC 65535 is above the limit 65521"),
              std::string::npos)
        << run.output.substr(0, 2000);
    EXPECT_EQ(fs::file_size(path("out.hs")), 0u);

    const std::string sound = save("shared-sound.ovl", sharedTextFile(1300, 600, 0x00));
    run = helpc("check " + sound + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);
    run = helpc("dump " + sound + " 2>&1 >/dev/null");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("it was not built again to compare"), std::string::npos)
        << run.output;
    run = helpc("dump " + sound + " 2>/dev/null | wc -c");
    EXPECT_GT(std::stoull(run.output), 32760u * 1190u);
}

// Control characters from the input (a directive, an include name, a file name, invalid UTF-8
// that a terminal may take for a control) are shown escaped, never sent to the terminal.
TEST_F(HelpcHardeningCliTest, ControlCharactersInMessagesAreEscaped) {
    const std::string src = write("esc.hs",
                                  "#topic 1 A\n"
                                  "#\x1b]0;retitled\x07\n"
                                  "#include \x1b[2J\x1b[31m.hs\n"
                                  "#\x9b"
                                  "31m\n");
    const std::string oddName = write("odd\x1b[2Jname.ovl", "not a help file");
    for (const std::string& args :
         {"build " + src + " -o " + path("x.ovl"), "check '" + oddName + "'",
          "dump '" + oddName + "'", std::string("'\x1b[2J'")}) {
        const auto run = helpc(args + " 2>&1");
        EXPECT_NE(run.status, 0) << args;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\x07'), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\x9b'), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("\\x1b"), std::string::npos) << run.output;
    }
    EXPECT_EQ(escapeControls("\x1b[2J\ttab é ╔ \xc2\x9b \xff ok"),
              "\\x1b[2J\\x09tab é ╔ \\xc2\\x9b \\xff ok");
}

}  // namespace
}  // namespace vellor::helpc
