// Reproducers of faults found by an adversarial check of helpc's inputs: each case failed
// before its mend.
#include <gtest/gtest.h>

#include <string>

#include "help_checker.h"
#include "help_image.h"
#include "helpc_test_support.h"

namespace vellor::helpc {
namespace {

using testing::buildFromText;
using testing::joined;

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

}  // namespace
}  // namespace vellor::helpc
