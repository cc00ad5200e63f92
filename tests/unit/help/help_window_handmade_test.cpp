// A help file written byte by byte, without the help compiler: a reference to a topic without
// text, and a reference that runs over line breaks (which the compiler refuses to write).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "help_file_bytes.h"
#include "help_window_test_support.h"
#include "help_window_text_builder.h"

namespace vellor {
namespace {

using namespace vellor::testing;

std::string joinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) s += '\r';
        s += lines[i];
    }
    s += '\0';
    return s;
}

class HelpWindowHandmade : public HelpWindowTest {
  protected:
    std::string path_;

    void SetUp() override {
        HelpWindowTest::SetUp();
        tutorialKeys();
        // The index names topic 2, which has a name but no text.
        writeHand({1, 2, 9});
        ASSERT_TRUE(build(path_));
    }
    void writeHand(const std::vector<uint16_t>& index) {
        std::vector<std::string> lines = {
            "See " + xref(2, "Void") + " now.",
            "plain line",
            std::string("go \x04\x09\x00\x05", 7) + "spanning",  // opens a reference to 9
            "reference",
            "ends\x05 here.",
        };
        for (int i = 6; i <= 30; ++i) lines.push_back("fill " + std::to_string(i));
        HandFile f;
        f.header.maxLineLen = 100;
        f.header.longestPick = 4;
        const std::string text = joinLines(lines);
        f.add("Hand", escapedStream(text));
        f.add("Void", {});
        for (int t = 3; t <= 8; ++t) f.add("", {});
        f.add("Nine", escapedStream(std::string("Target nine.", 12) + '\0'));
        f.pick = index;
        const std::vector<uint8_t> bytes = f.bytes(static_cast<uint16_t>(2 * text.size() + 16));
        // One file per process: ctest runs the tests of this fixture side by side.
        path_ = ::testing::TempDir() + "helpwindow_handmade_" + std::to_string(::getpid()) + ".hlp";
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override {
        HelpWindowTest::TearDown();
        std::remove(path_.c_str());
    }
};

TEST_F(HelpWindowHandmade, HorizontalRangeFromTheLongestLine) {
    // MAXLINELEN 100, 64 columns, one padding column each side.
    EXPECT_EQ(w.width(), 64);
    EXPECT_EQ(w.shMaxCol, 40);
}

TEST_F(HelpWindowHandmade, ReferenceToATopicWithoutTextKeepsTheOldTopic) {
    w.setTopic(1);
    run({kTab, kEnter});
    EXPECT_EQ(w.getLastCommand(), CCSELECT);
    EXPECT_EQ(reportedCodes(), std::vector<uint16_t>{EPNONFATAL + ECNOHELPFORTOPIC});
    EXPECT_EQ(w.currentTopic(), 1);
    ShStackRec top;
    ASSERT_TRUE(w.hwStack.peekTail(top));
    EXPECT_EQ(top.sTopic, 1);
    EXPECT_EQ(top.cursX, 1 + 1 + 4);  // padding, then "See "
    EXPECT_EQ(top.cursY, 1);
    // The next process shows the old topic again (reloaded) at that place.
    run({kF10});
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(cursorTextCol(), 5);
    EXPECT_EQ(textRow(1).substr(0, 13), "See Void now.");
}

TEST_F(HelpWindowHandmade, ReferenceBegunAboveTheTopRowIsDrawnAndFollowed) {
    w.setTopic(1);
    // Cursor to the bottom row, three lines further so "reference" is on the top row, back up.
    std::vector<uint16_t> keys(18 + 3, kDown);
    for (uint16_t k : keys) console_.pushKey(k);
    console_.pushKey(0x7700);  // Ctrl-Home: top of the window
    console_.pushKey(kF10);
    runScript();
    ASSERT_EQ(textRow(1).substr(0, 9), "reference");
    const uint8_t xrefAttr = w.hwSetAttr(XREFTOGGLE);
    EXPECT_NE(xrefAttr, w.hwSetAttr(0));
    for (int c = 0; c < 9; ++c) EXPECT_EQ(attrAt(kX1 + 1 + c, kY1), xrefAttr) << c;
    EXPECT_EQ(attrAt(kX1 + 1 + 9, kY1), w.hwSetAttr(0));
    EXPECT_EQ(attrAt(kX1 + 1, kY1 + 1), xrefAttr);  // "ends"
    EXPECT_EQ(attrAt(kX1 + 1 + 4, kY1 + 1), w.hwSetAttr(0));
    // Its marker lies above the top row; Enter still finds the target.
    EXPECT_EQ(w.currentXrefTopic(), 9);
    run({kEnter, kF10});
    EXPECT_EQ(w.currentTopic(), 9);
    EXPECT_EQ(textRow(1).substr(0, 12), "Target nine.");
    // Back to the same place.
    run({kEsc, kF10});
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(textRow(1).substr(0, 9), "reference");
}

TEST_F(HelpWindowHandmade, TopicLoadErrorAsksWithoutTouchingWhatIsShown) {
    w.setTopic(1);
    run({kDown, kF10});
    const std::vector<uint8_t> buffer = *w.hwBufp;
    const size_t end = w.textEnd();
    const std::vector<CellWord> screen(videoSegment, videoSegment + 80 * 25);
    const size_t places = w.hwStack.elements();
    const struct {
        uint16_t topic, code;
    } cases[] = {
        {2, EPNONFATAL + ECNOHELPFORTOPIC},   // a name, no text
        {5, EPNONFATAL + ECNOHELPFORTOPIC},   // neither
        {10, EPNONFATAL + ECNOHELPFORTOPIC},  // above the highest topic
        {9, 0},
        {1, 0},
        {0, 0},  // the index
    };
    for (const auto& c : cases) EXPECT_EQ(w.topicLoadError(c.topic), c.code) << c.topic;
    EXPECT_EQ(*w.hwBufp, buffer);
    EXPECT_EQ(w.textEnd(), end);
    EXPECT_EQ(std::vector<CellWord>(videoSegment, videoSegment + 80 * 25), screen);
    EXPECT_EQ(w.hwStack.elements(), places);
    EXPECT_FALSE(w.hwOfsp.has_value());  // the names it loaded to look are gone again
    EXPECT_TRUE(reportedCodes().empty());
    // The text is the one shown before, and the place too.
    run({kF10});
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(cursorRow(), 2);
    EXPECT_EQ(textRow(1).substr(0, 13), "See Void now.");
}

TEST_F(HelpWindowHandmade, AnIndexEntryWithoutTextIsRefusedAndTheIndexStays) {
    w.setTopic(1);
    // F1, the entry "Void", Enter: refused; the entry "Nine", Enter: shown.
    run({kF1, kDown, kEnter, kDown, kEnter, kF10});
    EXPECT_EQ(reportedCodes(), std::vector<uint16_t>{EPNONFATAL + ECNOHELPFORTOPIC});
    EXPECT_EQ(w.currentTopic(), 9);
    EXPECT_EQ(textRow(1).substr(0, 12), "Target nine.");
    // Esc from there goes back to where the index was opened.
    run({kEsc, kF10});
    EXPECT_EQ(w.currentTopic(), 1);
    // A refusal leaves nothing pending: the index opens again at once.
    reportedCodes().clear();
    run({kF1, kHome, kDown, kEnter, kEsc, kF1, kEsc, kF10});
    EXPECT_EQ(reportedCodes(), std::vector<uint16_t>{EPNONFATAL + ECNOHELPFORTOPIC});
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_TRUE(w.helpModeActive());
}

TEST_F(HelpWindowHandmade, WithoutAnIndexF1RingsTheBellAndTheTopicStays) {
    w.done();
    writeHand({});
    ASSERT_TRUE(build(path_));
    EXPECT_EQ(w.hwFlags & HWPICKINDEX, 0);
    EXPECT_EQ(w.topicLoadError(0), EPWARNING + ECNOPICKITEMS);
    w.setTopic(1);
    run({kDown, kF1, kF10});
    EXPECT_EQ(reportedCodes(), std::vector<uint16_t>{EPWARNING + ECNOPICKITEMS});
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_TRUE(w.helpModeActive());
    EXPECT_EQ(cursorRow(), 2);
}

TEST_F(HelpWindowHandmade, AReferenceAfterTheFileLostItsTextsKeepsTheShownTopic) {
    w.setTopic(1);
    run({kDown, kF10});
    // The file loses everything from the first text on while the topic is shown.
    std::ifstream in(path_, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const HelpHeader h = HelpHeader::fromBytes(
        std::span<const uint8_t, HELPHEADERSIZE>(bytes.data(), HELPHEADERSIZE));
    const size_t rec = helpSectionInfo(h, HWFILEINDEX).offset;
    const HelpIndexRec first = HelpIndexRec::fromBytes(
        std::span<const uint8_t, HELPINDEXRECSIZE>(bytes.data() + rec, HELPINDEXRECSIZE));
    ASSERT_GT(first.start, 0);
    std::filesystem::resize_file(path_, static_cast<uintmax_t>(first.start));
    EXPECT_NE(w.topicLoadError(1), 0);
    // The reference on line 3 leads to topic 9, which cannot be read now: the bell, and the
    // topic on the screen stays, at its place, although its own text could not be read again.
    run({kDown, kTab, kEnter});
    EXPECT_EQ(reportedCodes().size(), 1u);
    EXPECT_EQ(w.currentTopic(), 1);
    run({kF10});
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(textRow(1).substr(0, 13), "See Void now.");
    EXPECT_EQ(reportedCodes().size(), 1u);
    // Esc has nowhere older to go; the topic stays.
    run({kEsc, kF10});
    EXPECT_EQ(w.currentTopic(), 1);
}

}  // namespace
}  // namespace vellor
