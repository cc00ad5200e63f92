// Every source that would give a file the reader or the window handles wrongly is refused with
// the file and line of the fault and a message that says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "helpc_test_support.h"

namespace vellor::helpc {
namespace {

using testing::buildFromText;
using testing::joined;

// A source that must be refused: a label for failure messages, the source text, the line the error
// must name and a piece of text the message must contain.
struct ErrorCase {
    const char* what;
    std::string source;
    int line;
    const char* message;
};

// Each case must fail, and at least one error must start with "t.hs:<line>: error: " and contain
// the expected text; other errors are allowed alongside it.
TEST(HelpcSourceErrorsTest, EachFaultIsNamedWithFileAndLine) {
    // 128 characters, one more than the 127 a name may have.
    const std::string longName(128, 'n');
    // The escaped bytes give valid UTF-8 with no code page 437 code, a byte that is never valid
    // UTF-8, a source control character, and a character whose code page 437 code is a control
    // code of help texts; duplicate topics are reported at the second definition, naming the
    // first; names match without regard to case, so "Same" and "same" make {=SAME} ambiguous.
    const ErrorCase cases[] = {
        {"tab", "#topic 1 A\n\tindented\n", 2, "tab character"},
        {"character outside code page 437", "#topic 1 A\nprice \xE2\x82\xAC 5\n", 2,
         "has no code in code page 437"},
        {"invalid UTF-8", "#topic 1 A\nbad \xFF byte\n", 2, "not valid UTF-8"},
        {"control character in the source", "#topic 1 A\nbell \x07 here\n", 2,
         "control character U+0007"},
        {"control code of help texts", "#topic 1 A\nsmile \xE2\x98\xBA\n", 2,
         "control code of help texts"},
        {"text before the first topic", "stray text\n#topic 1 A\nx\n", 1, "text outside a topic"},
        {"duplicate topic numbers", "#topic 1 A\nx\n#topic 1 B\ny\n", 3,
         "topic 1 is defined twice (first at t.hs:1)"},
        {"topic number 0", "#topic 0 A\nx\n", 1, "a number from 1 to 65535"},
        {"topic number too high", "#topic 65536 A\nx\n", 1, "a number from 1 to 65535"},
        {"name longer than 127", "#topic 1 " + longName + "\nx\n", 1, "at most 127"},
        {"hidden topic without a name", "#hidden 3\nx\n", 1, "#hidden needs a name"},
        {"unknown directive", "#topic 1 A\n#frobnicate\n", 2, "unknown directive '#frobnicate'"},
        {"second width", "#width 50\n#width 60\n#topic 1 A\nx\n", 2,
         "differs from #width 50 given at t.hs:1"},
        {"width out of range", "#width 300\n#topic 1 A\nx\n", 1,
         "#width needs a number from 1 to 255"},
        {"text after #end", "#topic 1 A\nx\n#end\nmore\n", 4, "text after #end"},
        {"missing include", "#include nothere.hs\n", 1, "cannot read included file"},
        {"reference to a missing topic", "#topic 1 A\nsee {=5|five}\n", 2,
         "topic 5, which does not exist"},
        {"reference to an unknown name", "#topic 1 A\nsee {=Nobody}\n", 2,
         "no topic has that name"},
        {"ambiguous name", "#topic 1 Same\nx\n#topic 2 same\ny\n#topic 3 C\n{=SAME}\n", 6,
         "ambiguous"},
        {"reference showing a missing name", "#topic 1 A\n{=2}\n#topic 2\ny\n", 2, "shows no name"},
        {"reference to the index without an index", "#topic 1 A\n{=index|the index}\n", 2,
         "no #index entry"},
        {"reference to the index without text", "#index 1\n#topic 1 A\n{=index}\n", 3,
         "shows no name"},
        {"reference spanning lines", "#topic 1 A\n{=2|one\ntwo}\n#topic 2 B\nz\n", 2,
         "not closed on the line"},
        {"reference target not ended", "#topic 1 A\n{=2 two\n#topic 2 B\nz\n", 2,
         "does not end on this line"},
        {"reference inside a reference", "#topic 1 A\n{=1|a {=1|b}{}}\n", 2,
         "cross-reference inside a cross-reference"},
        {"highlight never closed", "#topic 1 A\n{a open\nstill open\n", 2,
         "highlight {a is not closed"},
        {"highlight directly inside itself", "#topic 1 A\n{a x {a y}{}}\n", 2, "directly inside"},
        {"five open at once", "#topic 1 A\n{a 1{b 2{c 3{a 4{b 5}{}}{}}{}}{}}\n", 2, "more than 4"},
        {"brace closing nothing", "#topic 1 A\nstray } brace\n", 2, "'}' closes nothing"},
        {"unknown markup", "#topic 1 A\n{x what}\n", 2, "unknown markup '{x'"},
        {"highlight without a space", "#topic 1 A\n{ax}\n", 2, "must be followed by a space"},
        {"line wider than the width", "#width 10\n#topic 1 A\n12345678901\n", 3,
         "11 characters wide, more than the text width 10"},
        {"name widening a line", "#width 10\n#topic 1 A long name\n{=1}\n", 3,
         "11 characters wide"},
        {"index entry without a name", "#topic 1\nx\n#index 1\n", 3, "index entry without a name"},
        {"index entry for a missing topic", "#index 9\n#topic 1 A\nx\n", 1, "#index names topic 9"},
        {"index entry by an unknown name", "#index Nobody\n#topic 1 A\nx\n", 1,
         "no topic has that name"},
        {"#wide outside a topic", "#wide\n#topic 1 A\nx\n", 1, "#wide outside a topic"},
        {"#wide with an argument", "#topic 1 A\n#wide 80\nx\n", 2, "#wide takes nothing"},
    };
    // EXPECT rather than ASSERT, so every case is tried and reported even after one fails.
    for (const auto& c : cases) {
        const auto built = buildFromText(c.source);
        EXPECT_FALSE(built.ok) << c.what;
        // The file name t.hs is buildFromText's default; the prefix must start the message, while
        // the expected text may appear anywhere in it.
        const std::string expected = "t.hs:" + std::to_string(c.line) + ": error: ";
        bool found = false;
        for (const auto& e : built.errors) {
            if (e.rfind(expected, 0) == 0 && e.find(c.message) != std::string::npos) found = true;
        }
        EXPECT_TRUE(found) << c.what << ": wanted " << expected << "..." << c.message << "\ngot:\n"
                           << joined(built.errors);
    }
}

TEST(HelpcSourceErrorsTest, ErrorsAreAllReportedInOneRun) {
    const auto built = buildFromText("#topic 1 A\n\tone\n{=9|two}\n#bogus\n");
    ASSERT_EQ(built.errors.size(), 3u) << joined(built.errors);
    EXPECT_NE(built.errors[0].find("t.hs:2:"), std::string::npos);
    EXPECT_NE(built.errors[1].find("t.hs:4:"), std::string::npos);  // found while reading
    EXPECT_NE(built.errors[2].find("t.hs:3:"), std::string::npos);  // found while encoding
}

TEST(HelpcSourceErrorsTest, SectionsOverTheFormatLimitsAreRefused) {
    // 600 names of 127 characters do not fit in a names section of 65,521 bytes.
    std::string names;
    // Each name is 120 'N's and a four-digit suffix from 1001 to 1600: 124 characters, and 600 ×
    // 124 = 74,400 bytes before any per-name overhead; the suffix keeps every name distinct, so no
    // ambiguity error interferes.
    for (int t = 1; t <= 600; ++t)
        names += "#topic " + std::to_string(t) + " " + std::string(120, 'N') +
                 std::to_string(1000 + t) + "\n";
    auto built = buildFromText(names);
    ASSERT_FALSE(built.ok);
    EXPECT_NE(joined(built.errors).find("the limit of the names section"), std::string::npos)
        << joined(built.errors);

    // A topic of 75,000 mostly escaped characters needs more than 65,521 bytes of buffer.
    std::string big = "#width 250\n#topic 1 Big\n";
    // 300 lines of 250 characters give 75,000 characters, and #width 250 keeps each line within
    // the width, so only the topic's size can be refused.
    for (int line = 0; line < 300; ++line) {
        std::string l;
        for (int i = 0; i < 250; ++i) l += static_cast<char>('!' + (line * 7 + i) % 90);
        for (char& ch : l)
            if (ch == '{' || ch == '}') ch = 'x';
        big += l + "\n";
    }
    built = buildFromText(big);
    ASSERT_FALSE(built.ok);
    EXPECT_NE(joined(built.errors).find("t.hs:2: error: topic 1 is too long"), std::string::npos)
        << joined(built.errors);
}

TEST(HelpcSourceErrorsTest, IncludeCycleIsRefused) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("helpc-cycle-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    // Each ofstream is a temporary, so it is flushed and closed at the end of its statement,
    // before readHelpSources opens the files.
    std::ofstream(dir / "a.hs") << "#topic 1 A\nx\n#include b.hs\n";
    std::ofstream(dir / "b.hs") << "#include a.hs\n";
    Diagnostics diags;
    HelpSource source;
    readHelpSources({(dir / "a.hs").string()}, source, diags);
    ASSERT_TRUE(diags.hasErrors());
    EXPECT_NE(joined(diags.messages()).find("b.hs:1: error: "), std::string::npos)
        << joined(diags.messages());
    EXPECT_NE(joined(diags.messages()).find("includes itself"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vellor::helpc
