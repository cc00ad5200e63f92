// Reproducers of faults found by an adversarial check of helpc's inputs: each case failed
// before its mend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "help_checker.h"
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
    static testing::CommandRun helpc(const std::string& args) {
        return runCommand(std::string(HELPC_EXE) + " " + args);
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

}  // namespace
}  // namespace vellor::helpc
