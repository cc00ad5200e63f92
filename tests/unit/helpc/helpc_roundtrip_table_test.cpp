// Every valid file round-trips: dump, then build, gives the same topics, names, hidden flags,
// texts, index order and layout width, for files made byte by byte here (not by helpc) and for
// the shipped lessons. check accepts them, with warnings where the content is odd.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "help_checker.h"
#include "help_dumper.h"
#include "help_file_maker.h"
#include "help_image.h"
#include "helpc_test_support.h"

namespace vellor::helpc {
namespace {

using testing::joined;
using testing::MadeFile;
using testing::MadeTopic;
using testing::textOfLines;

// Compares two files topic by topic; the table and the exact bytes may differ.
void expectSameTopics(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                      const std::string& what) {
    HelpImage ia;
    HelpImage ib;
    std::vector<std::string> faults;
    ASSERT_TRUE(loadHelpImage(a, ia, faults)) << what;
    ASSERT_TRUE(loadHelpImage(b, ib, faults)) << what;
    ASSERT_EQ(ia.header.highestTopic, ib.header.highestTopic) << what;
    EXPECT_EQ(ia.header.windowWidth, ib.header.windowWidth) << what;
    EXPECT_EQ(ia.pickTopics, ib.pickTopics) << what;
    for (uint32_t t = 1; t <= ia.header.highestTopic; ++t) {
        const auto topic = static_cast<uint16_t>(t);
        HelpName na;
        HelpName nb;
        ASSERT_EQ(imageTopicName(ia, topic, na), imageTopicName(ib, topic, nb)) << what << " " << t;
        EXPECT_EQ(na.text, nb.text) << what << " topic " << t;
        EXPECT_EQ(na.searchable, nb.searchable) << what << " topic " << t;
        std::vector<uint8_t> ta;
        std::vector<uint8_t> tb;
        ASSERT_EQ(imageTopicText(ia, topic, ta), imageTopicText(ib, topic, tb)) << what << " " << t;
        ta.resize(std::find(ta.begin(), ta.end(), 0) - ta.begin());
        tb.resize(std::find(tb.begin(), tb.end(), 0) - tb.begin());
        EXPECT_EQ(ta, tb) << what << " topic " << t;
    }
}

std::vector<uint8_t> rebuiltFromDump(const std::vector<uint8_t>& file, const std::string& what) {
    const DumpResult dump = dumpHelpFile(file, what);
    EXPECT_TRUE(dump.ok) << what << "\n" << joined(dump.problems);
    const auto built = testing::buildFromText(dump.source, "dumped.hs");
    EXPECT_TRUE(built.ok) << what << "\n" << joined(built.errors) << dump.source.substr(0, 3000);
    return built.file;
}

std::vector<uint8_t> xrefLine(const std::string& before, uint16_t target,
                              const std::string& shown) {
    std::vector<uint8_t> out(before.begin(), before.end());
    out.insert(out.end(), {INDEXMARKER, static_cast<uint8_t>(target),
                           static_cast<uint8_t>(target >> 8), XREFTOGGLE});
    out.insert(out.end(), shown.begin(), shown.end());
    out.push_back(XREFTOGGLE);
    out.push_back(SECTENDMARK);
    return out;
}

struct TableCase {
    std::string what;
    MadeFile file;
    std::vector<std::string> warnings;  // a part of each warning check must give, in order
};

std::vector<TableCase> validFiles() {
    std::vector<TableCase> cases;
    const std::string wide(65, 'w');
    {
        MadeFile f;  // lines of 65 columns in a file laid out for 62; the window scrolls
        f.index = {1};
        f.topics = {{1, "Wide", false, textOfLines({"short", wide, "and " + wide.substr(4)})}};
        cases.push_back({"wide lines",
                         f,
                         {"topic 1:2: warning: line is 65 characters wide, more than the layout "
                          "width 62",
                          "topic 1:3: warning: line is 65"}});
    }
    {
        MadeFile f;  // no index at all; topic 30 is where the program starts
        f.topics = {{30, "Start", false, textOfLines({"the start"})}};
        cases.push_back({"an empty index", f, {}});
    }
    {
        MadeFile f;
        f.index = {2, 1};
        f.topics = {{1, "Seen", false, textOfLines({"one"})},
                    {2, "Secret", true, textOfLines({"two"})}};
        cases.push_back({"hidden index names",
                         f,
                         {"index entry 1: warning: the index lists topic 2 \"Secret\", whose name "
                          "is hidden from searches"}});
    }
    {
        MadeFile f;
        f.index = {1};
        f.topics = {{1, std::string(127, 'N'), false, textOfLines({"long name"})},
                    {2, std::string(127, 'h'), true, std::nullopt}};
        cases.push_back({"names of 127 characters", f, {}});
    }
    {
        MadeFile f;
        f.index = {65535};
        f.topics = {{65535, "Last", false, textOfLines({"the very last topic"})}};
        cases.push_back({"topic 65535", f, {"warning: HIGHESTTOPIC 65535 is above 32760"}});
    }
    {
        MadeFile f;  // the rarest characters first, and no line break in the table
        f.table = {0xB0, 0xB1, 0xB2, 0xDB, 0xC9, 0xBB, 0xC8, 0xBC,
                   0xCD, 0xBA, 0x7E, 0x80, 0xFF, 0,    0x20, 0x55};
        f.index = {1};
        f.topics = {{1, "Boxes", false,
                     textOfLines({"\xC9\xCD\xCD\xBB", "\xBA\x82\x80\xBA", "\xC8\xCD\xCD\xBC",
                                  "plain words, then \xB0\xB1\xB2\xDB\xFF"})}};
        cases.push_back({"a table with rare characters first", f, {}});
    }
    {
        MadeFile f;  // a topic with a name but no text, referred to; one with neither in between
        f.index = {1};
        f.topics = {{1, "Refers", false, xrefLine("see ", 3, "the empty one")},
                    {3, "Empty", false, std::nullopt}};
        cases.push_back({"topics without text",
                         f,
                         {"topic 1:1: warning: cross-reference to topic 3, which has no text"}});
    }
    {
        MadeFile f;  // highlights across lines, page break free, references to the index
        f.index = {1, 2};
        std::vector<uint8_t> text = {ATTR1TOGGLE, 'a', '.',         LINEBRKMARK, 'b',
                                     ATTR1TOGGLE, ' ', ATTR2TOGGLE, '{',         '}',
                                     '#',         '.', ATTR2TOGGLE, LINEBRKMARK};
        const auto ref = xrefLine("", 0, "the index");
        text.insert(text.end(), ref.begin(), ref.end());
        f.topics = {{1, "Marks", false, text}, {2, "Plain", false, textOfLines({"#", "", ""})}};
        cases.push_back({"highlights, index references, blank lines", f, {}});
    }
    {
        MadeFile f;  // a reference to a topic that has neither a name nor a text
        f.index = {2};
        f.topics = {{2, "Two", false, xrefLine("to ", 1, "one")}};
        cases.push_back({"a reference to a topic with neither name nor text",
                         f,
                         {"topic 2:1: warning: cross-reference to topic 1, which has no text"}});
    }
    {
        MadeFile f;  // all at once, as another tool might write it
        f.table = {'Z', 0xDB, 'q', 13, 0, 'x', ' ', 'e', 0xB0, 'j', '.', 'k', 0xFF, 'v', 'w', 0};
        f.index = {1, 2};
        auto text = xrefLine(wide + "\x0D", 2, "a name, no text");
        f.topics = {{1, "Odd table", false, text}, {2, "No text", false, std::nullopt}};
        cases.push_back({"an unusual table, wide lines and a reference to a topic without text",
                         f,
                         {"index entry 2: warning: the index lists topic 2 \"No text\", which has "
                          "no text",
                          "topic 1:2: warning: cross-reference to topic 2, which has no text",
                          "topic 1:1: warning: line is 65"}});
    }
    return cases;
}

TEST(HelpcRoundTripTableTest, EveryValidFileRoundTrips) {
    for (const auto& c : validFiles()) {
        const auto file = testing::makeHelpFile(c.file);
        ASSERT_TRUE(checkHelpFile(file).empty()) << c.what << "\n" << joined(checkHelpFile(file));
        const auto rebuilt = rebuiltFromDump(file, c.what);
        expectSameTopics(file, rebuilt, c.what);
    }
}

TEST(HelpcRoundTripTableTest, CheckWarnsWhereTheContentIsOddAndOnlyThere) {
    for (const auto& c : validFiles()) {
        const auto report =
            checkHelpFileReport(testing::makeHelpFile(c.file), {{1, 30, 65535, 0}, ""});
        EXPECT_TRUE(report.errors.empty()) << c.what << "\n" << joined(report.errors);
        ASSERT_EQ(report.warnings.size(), c.warnings.size()) << c.what << "\n"
                                                             << joined(report.warnings);
        for (size_t i = 0; i < c.warnings.size(); ++i)
            EXPECT_NE(report.warnings[i].find(c.warnings[i]), std::string::npos)
                << c.what << "\n"
                << report.warnings[i];
    }
}

// A reference whose text holds another reference's marker is damage, whether the toggle after
// it opens a nested reference (a highlight between them) or closes the outer one: check refuses
// it and dump with it.
TEST(HelpcRoundTripTableTest, AReferenceInsideAReferenceIsAnError) {
    MadeFile f;
    f.index = {1};
    std::vector<uint8_t> text = {INDEXMARKER, 1, 0, XREFTOGGLE, 'a', ATTR2TOGGLE};
    const auto inner = xrefLine("b", 1, "c");
    text.insert(text.end(), inner.begin(), inner.end() - 1);
    text.insert(text.end(), {ATTR2TOGGLE, XREFTOGGLE, SECTENDMARK});
    f.topics = {{1, "Nest", false, text}};
    const auto file = testing::makeHelpFile(f);
    const auto errors = checkHelpFile(file);
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    f.topics[0].text = {INDEXMARKER, 1, 0,          XREFTOGGLE, 'a',        INDEXMARKER,
                        0,           0, XREFTOGGLE, 'b',        SECTENDMARK};
    const auto closing = checkHelpFile(testing::makeHelpFile(f));
    ASSERT_EQ(closing.size(), 1u) << joined(closing);
    EXPECT_NE(closing[0].find("marker inside a cross-reference's text"), std::string::npos);
    EXPECT_EQ(errors[0],
              "topic 1:1: error: a cross-reference marker inside a cross-reference's text");
    EXPECT_FALSE(dumpHelpFile(file, "nest").ok);
}

#ifdef SHIPPED_OVL
TEST(HelpcRoundTripTableTest, TheShippedLessonsRoundTrip) {
    std::ifstream in(SHIPPED_OVL, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(file.size(), 1000u);
    ASSERT_TRUE(checkHelpFile(file).empty()) << joined(checkHelpFile(file));
    expectSameTopics(file, rebuiltFromDump(file, "VELLOR.OVL"), "VELLOR.OVL");
}
#endif

}  // namespace
}  // namespace vellor::helpc
