// What the compiler writes: the bytes of a text, the header fields, the character table and a
// BIGGESTTOPIC under which every topic decompresses in place; and the reader reads it all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "compressor.h"
#include "help/helpfile_reader.h"
#include "help_checker.h"
#include "help_image.h"
#include "helpc_test_support.h"
#include "platform/errorcodes.h"

namespace vellor::helpc {
namespace {

using testing::buildFromText;
using testing::joined;

// Loads the compiled bytes into a HelpImage. A load failure is recorded as a failed expectation
// that lists every fault, but the test keeps going and the image is still returned, possibly only
// partly filled.
HelpImage imageOf(const std::vector<uint8_t>& file) {
    HelpImage image;
    std::vector<std::string> faults;
    EXPECT_TRUE(loadHelpImage(file, image, faults)) << joined(faults);
    return image;
}

// Gives topic t's decompressed text. The text runs past the end mark into padding, so callers
// either cut it at the first 0 or compare only a prefix.
std::vector<uint8_t> textOf(const HelpImage& image, uint16_t t) {
    std::vector<uint8_t> text;
    EXPECT_EQ(imageTopicText(image, t, text), TextStatus::ok) << "topic " << t;
    return text;
}

TEST(HelpcBuildTest, MarkupBecomesControlBytes) {
    const auto built = buildFromText(
        "#index 2\n"
        "#topic 1 A\n"
        "{a x}{=2|y} {=B} {=index|i}\n"
        "  z {b {c w}{}} {{}}\n"
        "## hash\n"
        "#topic 2 B\n"
        "q\n");
    // ASSERT rather than EXPECT, because with a failed build there is no file to load.
    ASSERT_TRUE(built.ok) << joined(built.errors);
    const auto image = imageOf(built.file);
    const std::vector<uint8_t> expected = {1,   'x', 1,   4,   2,   0,   5,   'y', 5,   ' ', 4,
                                           2,   0,   5,   'B', 5,   ' ', 4,   0,   0,   5,   'i',
                                           5,   13,  ' ', ' ', 'z', ' ', 2,   3,   'w', 3,   2,
                                           ' ', '{', '}', 13,  '#', ' ', 'h', 'a', 's', 'h', 0};
    auto text = textOf(image, 1);
    // This guarantees the resize below only shortens the text, so no zero bytes are added that
    // could hide a short text.
    ASSERT_GE(text.size(), expected.size());
    text.resize(expected.size());  // what follows the end mark is the padding character
    EXPECT_EQ(text, expected);
}

// Topic 1 starts with a blank line, which survives as a leading "\r". Trailing spaces on "two"
// stay, and the three blank lines after it go. A topic made only of blank lines, such as topic 4,
// ends up with no text at all, which differs from topic 3's empty text.
TEST(HelpcBuildTest, BlankLinesAndIndentationAreKeptTrailingBlankLinesDropped) {
    const auto built = buildFromText(
        "#topic 1 A\n\n  one\n\n\n   two  \n\n\n#topic 2 B\nkeep\n\n#end\n#topic 3 C\n#end\n#topic "
        "4 D\n\n\n");
    ASSERT_TRUE(built.ok) << joined(built.errors);
    const auto image = imageOf(built.file);
    // Cuts each text at its first 0, the end mark, so padding after it is ignored.
    auto upToEnd = [](std::vector<uint8_t> t) {
        t.resize(std::find(t.begin(), t.end(), 0) - t.begin());
        return std::string(t.begin(), t.end());
    };
    EXPECT_EQ(upToEnd(textOf(image, 1)), "\r  one\r\r\r   two  ");
    EXPECT_EQ(upToEnd(textOf(image, 2)), "keep\r");
    EXPECT_EQ(upToEnd(textOf(image, 3)), "");  // a text that is one empty line
    std::vector<uint8_t> none;
    EXPECT_EQ(imageTopicText(image, 4, none), TextStatus::none);
}

TEST(HelpcBuildTest, HeaderFieldsAreComputedFromTheSources) {
    const auto built = buildFromText(
        "#width 30\n"
        "#index 2\n#index Third one\n"
        "#topic 2 Two\nabc\n"
        "#hidden 5 A much longer name\n{a 123456789}\n"
        "#topic 3 Third one\nxy {=2|q}\n"
        "#topic 7\nsome text\n");
    ASSERT_TRUE(built.ok) << joined(built.errors);
    const auto image = imageOf(built.file);
    const HelpHeader& h = image.header;
    // The highest number declared counts, even for topic 7, which has no name.
    EXPECT_EQ(h.highestTopic, 7);
    // Two #index lines. "Third one" is found by its name, so the pick list is 2 then 3.
    EXPECT_EQ(h.pickTopics, 2);
    EXPECT_EQ(image.pickTopics, (std::vector<uint16_t>{2, 3}));
    // "A much longer name" has 18 characters and "Third one" has 9. A hidden name still counts
    // toward the longest name.
    EXPECT_EQ(h.longestName, 18);
    EXPECT_EQ(h.longestPick, 9);
    EXPECT_EQ(h.windowWidth, 30);
    // "some text" and the 123456789 inside {a ...} are both 9 columns, so the markup braces and
    // the letter add nothing to the width.
    EXPECT_EQ(h.maxLineLen, 9);
    // Topics 1, 4 and 6 are never declared, so both their name slot and their index slot hold the
    // sentinels.
    for (uint16_t t : {1, 4, 6}) {
        EXPECT_EQ(image.nameOffsets[t - 1], NOTOPICNAME);
        EXPECT_EQ(image.fileIndex[t - 1].start, NOHELPAVAILABLE);
    }
    HelpName name;
    ASSERT_EQ(imageTopicName(image, 5, name), NameStatus::ok);
    EXPECT_EQ(name.text, "A much longer name");
    EXPECT_FALSE(name.searchable);
    // Topic 7 is declared without a name, so it has text but no name.
    EXPECT_EQ(imageTopicName(image, 7, name), NameStatus::none);
}

TEST(HelpcBuildTest, TableHoldsTheFifteenMostFrequentBytes) {
    const std::vector<std::vector<uint8_t>> texts = {{'a', 'a', 'a', 'b', 'b', 'c', 0},
                                                     {'a', 'c', 'c', 'c', 'c', 0}};
    const XlateArray table = chooseXlateTable(texts);
    // c 5, a 4, b 2, 0 2 (ties by lower byte), then unused slots filled with the lowest free bytes.
    EXPECT_EQ(table[0], 'c');
    EXPECT_EQ(table[1], 'a');
    EXPECT_EQ(table[2], 0);
    EXPECT_EQ(table[3], 'b');
    EXPECT_EQ(table[4], 1);
    // Slots 4 to 14 take the eleven lowest bytes not already used, 1 through 11, because 0 already
    // sits in slot 2.
    EXPECT_EQ(table[14], 11);
    EXPECT_EQ(table[15], 0);
    // 'c' is slot 0 and 'a' is slot 1. 'Z' (0x5A) is not in the table, so it goes out as nibble F
    // followed by its low nibble A, then its high nibble 5. The end mark 0 is slot 2. Nibbles are
    // packed low first, so 0,1 gives 0x10.
    const auto comp = compressText(std::vector<uint8_t>{'c', 'a', 'Z', 0}, table);
    // Nibbles 0 1 F A 5 2, then nothing to pad.
    EXPECT_EQ(comp, (std::vector<uint8_t>{0x10, 0xAF, 0x25}));
}

// Random sources of different character mixes: every topic decompresses in place in a buffer
// of exactly BIGGESTTOPIC bytes (which also holds the compressed bytes), and one topic would not
// in a byte less.
TEST(HelpcBuildTest, BiggestTopicMakesInPlaceDecompressionSafeAndIsTight) {
    // A fixed seed makes a failing round reproducible.
    std::mt19937 rng(1234);
    const std::string common = "eeeeetttaaoin  ";
    const std::string rare = "QZXJKVWYqzxjkvwy0123456789@$%&*+=<>";
    for (int round = 0; round < 12; ++round) {
        std::string src = "#width 70\n";
        // Rounds cycle through 1 to 5 topics, while the share of rare characters rises from 0 to
        // 11/12, pushing ever more bytes outside the table.
        const int topics = 1 + round % 5;
        const double rareShare = round / 12.0;
        for (int t = 1; t <= topics; ++t) {
            src += "#topic " + std::to_string(t) + " T" + std::to_string(t) + "\n";
            const int lines = 1 + static_cast<int>(rng() % 30);
            for (int l = 0; l < lines; ++l) {
                const int len = static_cast<int>(rng() % 70);
                std::string line;
                for (int i = 0; i < len; ++i) {
                    const bool useRare = std::uniform_real_distribution<>(0, 1)(rng) < rareShare;
                    line += useRare ? rare[rng() % rare.size()] : common[rng() % common.size()];
                }
                src += line + "\n";
            }
        }
        const auto built = buildFromText(src);
        ASSERT_TRUE(built.ok) << joined(built.errors);
        EXPECT_TRUE(checkHelpFile(built.file).empty()) << joined(checkHelpFile(built.file));
        const auto image = imageOf(built.file);
        const uint16_t biggest = image.header.biggestTopic;
        size_t most = 0;
        for (uint16_t t = 1; t <= image.header.highestTopic; ++t) {
            const auto& rec = image.fileIndex[t - 1];
            const auto comp = image.file.subspan(static_cast<size_t>(rec.start), rec.compLen);
            // The buffer must hold both the compressed bytes and what in-place decompression
            // needs. Tightness is then checked as this maximum equalling BIGGESTTOPIC.
            most = std::max({most, inPlaceBufferNeeded(comp), comp.size()});
            std::vector<uint8_t> buffer(biggest);
            // The compressed bytes sit at the buffer's tail. Output is written from offset 0
            // upward, so writes must never overtake the unread input.
            std::copy(comp.begin(), comp.end(), buffer.end() - rec.compLen);
            size_t written = 0;
            ASSERT_TRUE(hwDecompress(rec.compLen, buffer, biggest - rec.compLen, 0,
                                     image.header.xlateTable, &written))
                << "round " << round << " topic " << t;
            // written is how many bytes the decompressor produced. Everything after it is leftover
            // input.
            buffer.resize(written);
            EXPECT_EQ(buffer, textOf(image, t));
        }
        EXPECT_EQ(most, biggest) << "round " << round;
    }
}

TEST(HelpcBuildTest, TheReaderLoadsEveryTopicOfACompiledFile) {
    Diagnostics diags;
    HelpSource source;
    readHelpSources({std::string(HELP_FIXTURES) + "/basic.hs"}, source, diags);
    std::vector<uint8_t> file;
    ASSERT_TRUE(buildHelpFile(source, diags, file)) << joined(diags.messages());
    // HelpFileReader opens by path, so the bytes go to a temporary file first.
    const auto path = std::filesystem::temp_directory_path() / "helpc-reader-basic.ovl";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), file.size());
    HelpFileReader reader;
    std::string name = path.string();
    ASSERT_EQ(reader.hwOpenHelp(name), 0);
    // The header is only checked after the open succeeds, since it is read from the opened file.
    ASSERT_EQ(reader.hwCheckHeader(), 0);
    const auto image = imageOf(file);
    int loaded = 0;
    for (uint16_t t = 1; t <= reader.highestTopic(); ++t) {
        // hwLoadTopic loads whichever topic hwCurTopic names, so it is set first.
        reader.hwCurTopic = t;
        if (image.fileIndex[t - 1].start == NOHELPAVAILABLE) {
            // A topic without text is a nonfatal error, not a failure of the reader.
            EXPECT_EQ(reader.hwLoadTopic(), EPNONFATAL + ECNOHELPFORTOPIC) << t;
            continue;
        }
        ASSERT_EQ(reader.hwLoadTopic(), 0) << t;
        const auto expected = textOf(image, t);
        // Compares up to and including the byte at textEnd(), which is an index, hence the +1.
        EXPECT_TRUE(std::equal(expected.begin(),
                               expected.begin() + static_cast<long>(reader.textEnd()) + 1,
                               reader.hwBufp->begin()))
            << t;
        ++loaded;
    }
    EXPECT_EQ(loaded, 7);
    EXPECT_EQ(reader.findTopic("copying FILES", defaultTopicMatch), 2);
    // Topic 4 is named COPY but hidden, so the search finds nothing (0), while hwGetTopicName
    // still returns its name.
    EXPECT_EQ(reader.findTopic("COPY", defaultTopicMatch), 0);  // hidden
    std::string topicName;
    EXPECT_EQ(reader.hwGetTopicName(4, topicName), 0);
    EXPECT_EQ(topicName, "COPY");
    // The reader is closed before its file is removed.
    reader.done();
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace vellor::helpc
