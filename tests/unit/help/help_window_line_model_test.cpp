// The line model: forward and backward walks carry the attribute stack exactly, topic bytes are
// never taken for codes, and line lengths ignore trailing spaces.
#include <gtest/gtest.h>

#include <vector>

#include "help/help_line_model.h"
#include "help_window_text_builder.h"

namespace vellor {
namespace {

using testing::flexA;
using testing::flexB;
using testing::topicBytes;
using testing::xref;

TopicText view(const std::vector<uint8_t>& bytes) {
    return TopicText{bytes.data(), bytes.size()};
}

std::vector<ShLineRec> forwardLines(const TopicText& t) {
    std::vector<ShLineRec> lines;
    ShLineRec line = shFirstLineRec();
    while (line.isLine()) {
        lines.push_back(line);
        shNextLine(t, line, line);
    }
    return lines;
}

// Walking back from the last line must give exactly the records the forward walk gave.
void expectBackwardMatchesForward(const std::vector<uint8_t>& bytes) {
    const TopicText t = view(bytes);
    std::vector<ShLineRec> fwd = forwardLines(t);
    ASSERT_FALSE(fwd.empty());
    ShLineRec line = fwd.back();
    for (size_t i = fwd.size() - 1; i > 0; --i) {
        shPrevLine(t, line, line);
        ASSERT_TRUE(line.isLine()) << "line " << i - 1;
        EXPECT_EQ(line.textOfs, fwd[i - 1].textOfs) << "line " << i - 1;
        EXPECT_EQ(line.flexSp, fwd[i - 1].flexSp) << "line " << i - 1;
        for (int k = 1; k <= line.flexSp; ++k)
            EXPECT_EQ(line.flexStk[k], fwd[i - 1].flexStk[k]) << "line " << i - 1 << " level " << k;
    }
    ShLineRec before = line;
    shPrevLine(t, line, line);
    EXPECT_EQ(line.textOfs, NOLINE);
    EXPECT_EQ(line.flexSp, before.flexSp);  // other fields left as they were
}

TEST(HelpWindowLineModel, AttributesOpenAcrossLinesCarryForwardAndBack) {
    // A opens on line 1 and closes on line 4; B opens inside it on line 2 and closes on line 3.
    auto bytes = topicBytes({"plain \x01open A",
                             "still A \x02"
                             "and B",
                             "B ends\x02 here", "A ends\x01 now", "plain"});
    const TopicText t = view(bytes);
    std::vector<ShLineRec> lines = forwardLines(t);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].flexSp, 0);
    EXPECT_EQ(lines[1].flexSp, 1);
    EXPECT_EQ(lines[1].topCode(), ATTR1TOGGLE);
    EXPECT_EQ(lines[2].flexSp, 2);
    EXPECT_EQ(lines[2].topCode(), ATTR2TOGGLE);
    EXPECT_EQ(lines[3].flexSp, 1);
    EXPECT_EQ(lines[4].flexSp, 0);
    expectBackwardMatchesForward(bytes);
}

TEST(HelpWindowLineModel, TopicBytesThatLookLikeCodesAreSkippedBothWays) {
    // Targets whose bytes are a line break, a page break, the end mark and toggle codes.
    auto bytes = topicBytes({"a " + xref(0x0D0C, "ref one") + " b", xref(0x0500, "two"),
                             "x " + xref(0x0301, "three") + xref(0x000D, "four"),
                             xref(0x0005, "five") + " end"});
    const TopicText t = view(bytes);
    std::vector<ShLineRec> lines = forwardLines(t);
    ASSERT_EQ(lines.size(), 4u);
    for (const ShLineRec& l : lines) EXPECT_EQ(l.flexSp, 0);
    EXPECT_EQ(shLineLen(t, lines[0]), 11);  // "a ref one b"
    EXPECT_EQ(shLineLen(t, lines[2]), 11);  // "x threefour"
    expectBackwardMatchesForward(bytes);
}

TEST(HelpWindowLineModel, ReferenceAndHighlightSpanningLinesWalkBack) {
    // Malformed but readable: a reference whose text runs onto the next line, with a highlight
    // inside it.
    std::string open = std::string("see \x04\x07\x00\x05", 8);
    auto bytes = topicBytes({open + "first " + "\x01hi", "gh\x01 part\x05 after", "last"});
    const TopicText t = view(bytes);
    std::vector<ShLineRec> lines = forwardLines(t);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].flexSp, 2);
    EXPECT_EQ(lines[1].flexStk[1], XREFTOGGLE);
    EXPECT_EQ(lines[1].flexStk[2], ATTR1TOGGLE);
    EXPECT_TRUE(lines[1].insideXref());
    EXPECT_EQ(lines[2].flexSp, 0);
    expectBackwardMatchesForward(bytes);
}

TEST(HelpWindowLineModel, FifthAttributeIsIgnored) {
    ShLineRec r;
    for (uint8_t c : {1, 2, 3, 5}) EXPECT_TRUE(shToggle(r, c));
    EXPECT_EQ(r.flexSp, 4);
    EXPECT_FALSE(shToggle(r, 1));  // a fifth opening: nothing
    EXPECT_EQ(r.flexSp, 4);
    EXPECT_TRUE(shToggle(r, 5));  // closes the innermost
    EXPECT_EQ(r.flexSp, 3);
    EXPECT_EQ(r.topCode(), 3);
}

TEST(HelpWindowLineModel, LineLengthTable) {
    struct Case {
        std::string line;
        uint16_t len;
    };
    const Case cases[] = {
        {"hello", 5},
        {"hello   ", 5},
        {"     ", 0},
        {"", 0},
        {"ab  \x01", 4},  // a toggle after the spaces stops the trimming
        {"\x01"
         "ab\x01  ",
         2},
        {xref(9, "Disk") + "  ", 4},
        {flexA("x") + " " + flexB("y") + " ", 3},
    };
    for (const Case& c : cases) {
        auto bytes = topicBytes({c.line});
        EXPECT_EQ(shLineLen(view(bytes), shFirstLineRec()), c.len) << c.line;
    }
}

TEST(HelpWindowLineModel, EmptyTextIsOneEmptyLine) {
    std::vector<uint8_t> bytes = {0};
    const TopicText t = view(bytes);
    ShLineRec first = shFirstLineRec();
    ShLineRec next;
    shNextLine(t, first, next);
    EXPECT_EQ(next.textOfs, NOLINE);
    EXPECT_EQ(shLineLen(t, first), 0);
}

TEST(HelpWindowLineModel, PageBreakEndsALineLikeALineBreak) {
    std::vector<uint8_t> bytes = {'a', 12, 'b', 13, 'c', 0};
    std::vector<ShLineRec> lines = forwardLines(view(bytes));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].textOfs, 2);
    EXPECT_EQ(lines[2].textOfs, 4);
    expectBackwardMatchesForward(bytes);
}

TEST(HelpWindowLineModel, TextWithoutEndMarkEndsAtTheBufferEnd) {
    std::vector<uint8_t> bytes = {'a', 'b', 13, 'c', 4, 7};  // damaged: cut inside a marker
    const TopicText t = view(bytes);
    std::vector<ShLineRec> lines = forwardLines(t);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(shLineLen(t, lines[1]), 1);
    ShLineRec prev;
    shPrevLine(t, lines[1], prev);
    EXPECT_EQ(prev.textOfs, 0);
}

// Every byte value in the middle of a line: breaks end it, the end mark ends the text, a marker
// takes the next two bytes as its topic, toggles change the stack, and all else is text.
TEST(HelpWindowLineModel, EveryByteValueInsideALine) {
    for (int b = 0; b < 256; ++b) {
        const std::vector<uint8_t> bytes = {'a', static_cast<uint8_t>(b), 'c', 13, 'd', 0};
        const std::vector<ShLineRec> lines = forwardLines(view(bytes));
        const bool toggle = b == 1 || b == 2 || b == 3 || b == 5;
        if (b == 12 || b == 13) {
            ASSERT_EQ(lines.size(), 3u) << "byte " << b;
            EXPECT_EQ(lines[1].textOfs, 2) << "byte " << b;
        } else if (b == 0 || b == 4) {
            EXPECT_EQ(lines.size(), 1u) << "byte " << b;
        } else {
            ASSERT_EQ(lines.size(), 2u) << "byte " << b;
            EXPECT_EQ(lines[1].textOfs, 4) << "byte " << b;
            EXPECT_EQ(lines[1].flexSp, toggle ? 1 : 0) << "byte " << b;
            if (toggle) {
                EXPECT_EQ(lines[1].flexStk[1], b);
            }
        }
    }
}

TEST(HelpWindowLineModel, SameVariableForLineAndResult) {
    auto bytes = topicBytes({"one", "two", "three"});
    const TopicText t = view(bytes);
    ShLineRec r = shFirstLineRec();
    shNextLine(t, r, r);
    shNextLine(t, r, r);
    EXPECT_EQ(r.textOfs, 8);
    shPrevLine(t, r, r);
    EXPECT_EQ(r.textOfs, 4);
}

}  // namespace
}  // namespace vellor
