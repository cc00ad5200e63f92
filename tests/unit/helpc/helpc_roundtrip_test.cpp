// Build, dump and build again gives the same bytes; check accepts every file the compiler
// writes and finds the fault of every damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "help_checker.h"
#include "help_dumper.h"
#include "help_image.h"
#include "helpc_test_support.h"
#include "text_codec.h"

namespace vellor::helpc {
namespace {

namespace fs = std::filesystem;
using testing::buildFromText;
using testing::joined;

// The fixture directory comes from the HELP_FIXTURES macro set at compile time; sources sit at its
// top level and damaged files in its damaged subdirectory.
const fs::path kFixtures = HELP_FIXTURES;

// Reads the whole file as raw bytes; binary mode keeps every byte unchanged, and a file that
// cannot be opened gives an empty vector rather than an error.
std::vector<uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads one fixture from disk through readHelpSources and builds it, so fixtures go through the
// include-aware reader rather than the in-memory parser that buildFromText uses.
std::vector<uint8_t> buildFixture(const std::string& name) {
    Diagnostics diags;
    HelpSource source;
    readHelpSources({(kFixtures / name).string()}, source, diags);
    std::vector<uint8_t> file;
    // EXPECT rather than ASSERT because this function returns a value; a failed build is recorded
    // and whatever bytes were written are still returned, and the caller checks for emptiness
    // itself.
    EXPECT_TRUE(buildHelpFile(source, diags, file)) << name << "\n" << joined(diags.messages());
    return file;
}

// Each fixture must survive both ways: its built bytes come back unchanged after a dump and
// rebuild, and dumping the rebuilt file gives the same text again.
TEST(HelpcRoundTripTest, DumpOfEachFixtureBuildsTheSameBytes) {
    for (const char* name : {"basic.hs", "wide.hs", "minimal.hs"}) {
        const auto file = buildFixture(name);
        ASSERT_FALSE(file.empty()) << name;
        // checkHelpFile returns the list of faults, so empty means a clean file; it is called a
        // second time only to print the faults when the expectation fails.
        EXPECT_TRUE(checkHelpFile(file).empty()) << name << "\n" << joined(checkHelpFile(file));
        const DumpResult dump = dumpHelpFile(file, name);
        ASSERT_TRUE(dump.ok) << name;
        EXPECT_TRUE(dump.problems.empty()) << name << "\n" << joined(dump.problems);
        // The dump is rebuilt under a different file name, so the bytes may not depend on the
        // source file's name.
        const auto rebuilt = buildFromText(dump.source, "dump.hs");
        ASSERT_TRUE(rebuilt.ok) << name << "\n" << joined(rebuilt.errors) << dump.source;
        EXPECT_EQ(rebuilt.file, file) << name;
        // And the dump of the rebuilt file is the same text again.
        EXPECT_EQ(dumpHelpFile(rebuilt.file, name).source, dump.source) << name;
    }
}

// Covers doubled braces that stand for literal braces, highlights nested three deep around a
// reference, a highlight opened at a line end, lines of spaces, trailing spaces, an empty topic
// and a last topic without #end.
TEST(HelpcRoundTripTest, AwkwardTextsSurviveTheRoundTrip) {
    const std::string source =
        "#topic 1 Edges\n"
        "## a hash line\n"
        "##\n"
        "{a x}{}}} close then a literal brace; }} {{ literal pair\n"
        "{a {b {c {=1|deep}{}}{}}{}}\n"
        "{b\n"
        "highlight opened at a line end}\n"
        "   \n"
        "trailing spaces   \n"
        "\n"
        "#end\n"
        "#topic 2 Empty\n"
        "#end\n"
        "#topic 3 Spaces only\n"
        "   \n"
        "#end\n"
        "#topic 4 Box ╔═╗ ║ ╚═╝ é ß µ ε ∙ · ■ ° ⌂\n"
        "◙ ○ ♠ • ◘ ♂ ♫ ☼ ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼ ⌂\n";
    const auto built = buildFromText(source);
    ASSERT_TRUE(built.ok) << joined(built.errors);
    const DumpResult dump = dumpHelpFile(built.file, "edges");
    ASSERT_TRUE(dump.ok);
    EXPECT_TRUE(dump.problems.empty()) << joined(dump.problems);
    const auto rebuilt = buildFromText(dump.source, "dump.hs");
    ASSERT_TRUE(rebuilt.ok) << joined(rebuilt.errors) << dump.source;
    // Only the bytes are compared, so the dump's text may spell the source differently as long as
    // it builds the same file.
    EXPECT_EQ(rebuilt.file, built.file) << dump.source;
}

TEST(HelpcRoundTripTest, EveryDisplayableByteSurvivesTheRoundTrip) {
    // All 248 bytes that are characters in a text, written in UTF-8 as their pictures.
    std::vector<uint8_t> expected;
    std::string utf8;
    // Bytes 1 to 255 less the seven skipped ones (1 to 5, 12, 13) give the 248 characters of the
    // line.
    for (int b = 1; b < 256; ++b) {
        if (b <= 5 || b == 12 || b == 13) continue;
        expected.push_back(static_cast<uint8_t>(b));
        // cp437ToUtf8 turns the single byte into its UTF-8 picture, which the parser maps back to
        // that byte.
        const std::string one = cp437ToUtf8(std::string(1, static_cast<char>(b)));
        utf8 += one;
        // A brace is written twice so that it stands for one literal brace byte rather than
        // markup.
        if (b == '{' || b == '}') utf8 += one;
    }
    // The decoded text must have a 0 right after the 248 characters.
    expected.push_back(0);
    // #width 255 lets the 248-character line fit the text width, which may be at most 255.
    const auto built = buildFromText("#width 255\n#topic 1 All\n" + utf8 + "\n");
    ASSERT_TRUE(built.ok) << joined(built.errors);
    HelpImage image;
    std::vector<std::string> faults;
    ASSERT_TRUE(loadHelpImage(built.file, image, faults));
    std::vector<uint8_t> decoded;
    ASSERT_EQ(imageTopicText(image, 1, decoded), TextStatus::ok);
    // Only the first 249 decoded bytes are compared, so whatever the text holds after that 0 is
    // ignored.
    decoded.resize(expected.size());
    EXPECT_EQ(decoded, expected);
    const DumpResult dump = dumpHelpFile(built.file, "all");
    EXPECT_TRUE(dump.problems.empty()) << joined(dump.problems);
    // The dump must spell every one of these bytes so that it builds the identical file.
    EXPECT_EQ(buildFromText(dump.source).file, built.file);
}

// Files whose names start with "sound" are well formed and must check clean; every other .ovl file
// in the damaged directory must give at least one fault.
TEST(HelpcRoundTripTest, CheckFindsTheFaultOfEveryDamagedFile) {
    int damaged = 0;
    for (const auto& entry : fs::directory_iterator(kFixtures / "damaged")) {
        if (entry.path().extension() != ".ovl") continue;
        const auto bytes = readBytes(entry.path());
        const auto faults = checkHelpFile(bytes);
        const std::string name = entry.path().filename().string();
        if (name.rfind("sound", 0) == 0) {
            EXPECT_TRUE(faults.empty()) << name << "\n" << joined(faults);
        } else {
            EXPECT_FALSE(faults.empty()) << name;
            ++damaged;
        }
    }
    // A floor on the count, so the test cannot pass by finding no damaged files at all.
    EXPECT_GE(damaged, 14);
}

// This valid file is laid out differently from the compiler's output, so the bytes cannot match
// and the test compares the header, the pick topics and each topic's name and text instead.
TEST(HelpcRoundTripTest, ForeignLayoutDumpsToTheSameTopics) {
    const auto original = readBytes(kFixtures / "damaged" / "sound-reordered.ovl");
    const DumpResult dump = dumpHelpFile(original, "sound");
    ASSERT_TRUE(dump.ok);
    // The layout differs from the compiler's, and the dump says so.
    ASSERT_FALSE(dump.problems.empty());
    EXPECT_NE(dump.problems.back().find("not the same bytes"), std::string::npos)
        << joined(dump.problems);
    const auto rebuilt = buildFromText(dump.source, "dump.hs");
    ASSERT_TRUE(rebuilt.ok) << joined(rebuilt.errors) << dump.source;
    HelpImage a;
    HelpImage b;
    std::vector<std::string> faults;
    ASSERT_TRUE(loadHelpImage(original, a, faults));
    ASSERT_TRUE(loadHelpImage(rebuilt.file, b, faults));
    ASSERT_EQ(a.header.highestTopic, b.header.highestTopic);
    EXPECT_EQ(a.pickTopics, b.pickTopics);
    // Topic numbers run from 1 up to highestTopic, and each is looked up in both images.
    for (uint16_t t = 1; t <= a.header.highestTopic; ++t) {
        HelpName na;
        HelpName nb;
        // Statuses are compared as well as names, so a topic missing from one image is caught even
        // when both names are empty.
        EXPECT_EQ(imageTopicName(a, t, na), imageTopicName(b, t, nb)) << t;
        EXPECT_EQ(na.text, nb.text) << t;
        std::vector<uint8_t> ta;
        std::vector<uint8_t> tb;
        EXPECT_EQ(imageTopicText(a, t, ta), imageTopicText(b, t, tb)) << t;
        // Each text is cut at its first 0, so bytes after the terminator do not count.
        ta.resize(std::find(ta.begin(), ta.end(), 0) - ta.begin());
        tb.resize(std::find(tb.begin(), tb.end(), 0) - tb.begin());
        EXPECT_EQ(ta, tb) << t;
    }
}

// These three files are damaged too badly to take apart, so the dump must fail and give at least
// one reason.
TEST(HelpcRoundTripTest, DumpRefusesAFileItCannotTakeApart) {
    for (const char* name : {"short-header.ovl", "bad-signature.ovl", "names-past-end.ovl"}) {
        const DumpResult dump = dumpHelpFile(readBytes(kFixtures / "damaged" / name), name);
        EXPECT_FALSE(dump.ok) << name;
        EXPECT_FALSE(dump.problems.empty()) << name;
    }
}

}  // namespace
}  // namespace vellor::helpc

namespace vellor::helpc {
namespace {

// The complete example of the authoring guide compiles and checks clean.
TEST(HelpcRoundTripTest, AuthoringGuideExampleBuilds) {
    // AUTHORING_GUIDE is a path macro set at compile time; the guide is read whole as text.
    std::ifstream in(AUTHORING_GUIDE);
    const std::string guide{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The example runs from its "#-- tutorial.hs" marker to the next ``` fence; the marker line is
    // part of the text built, so the parser must accept it.
    const size_t begin = guide.find("#-- tutorial.hs");
    ASSERT_NE(begin, std::string::npos);
    const size_t end = guide.find("```", begin);
    ASSERT_NE(end, std::string::npos);
    const auto built = testing::buildFromText(guide.substr(begin, end - begin), "tutorial.hs");
    ASSERT_TRUE(built.ok) << testing::joined(built.errors);
    // The built file must also pass the checker with no faults, not just build.
    EXPECT_TRUE(checkHelpFile(built.file).empty());
}

}  // namespace
}  // namespace vellor::helpc
