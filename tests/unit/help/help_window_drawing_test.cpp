// Drawing of the topic text, read back cell by cell (character and attribute).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help_window_test_view.h"
#include "help_window_text_builder.h"

namespace vellor {
namespace {

using testing::flexA;
using testing::TestTextView;
using testing::topicBytes;
using testing::xref;

class HelpWindowDrawing : public ::testing::Test {
  protected:
    void SetUp() override { resetCrtForTests(); }
    TestTextView v;

    uint8_t ch(int row, int x) const { return cellChar(*cellAt(v.area.yl + row - 1, x)); }
    uint8_t at(int row, int x) const { return cellAttr(*cellAt(v.area.yl + row - 1, x)); }
    // The characters of a window row across the whole interior.
    std::string rowText(int row) const {
        std::string s;
        for (int x = v.area.xl; x <= v.area.xh; ++x) s += static_cast<char>(ch(row, x));
        return s;
    }
};

TEST_F(HelpWindowDrawing, LongLineIsCutAndShiftedByTheHorizontalScroll) {
    const std::string longLine = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    v.load(topicBytes({longLine}));
    v.drawAll();
    EXPECT_EQ(rowText(1), " " + longLine.substr(0, 18) + " ");
    v.shCurCol = 5;
    v.drawAll();
    EXPECT_EQ(rowText(1), " " + longLine.substr(4, 18) + " ");
    for (int x = v.area.xl; x <= v.area.xh; ++x) EXPECT_EQ(at(1, x), 0x07);
}

TEST_F(HelpWindowDrawing, HorizontalScrollKeepsColumnsAcrossAttributes) {
    // Scrolled to each column in turn, past the attribute's start and into it: every
    // character keeps its column and its attribute.
    const std::string plain = "abcdefghijKLMNopqrstuvwxyz0123456789";
    v.load(topicBytes({"abcdefghij\x01KLMN\x01opqrstuvwxyz0123456789"}));
    for (int first = 1; first <= 16; ++first) {
        SCOPED_TRACE(::testing::Message() << "from column " << first);
        v.shCurCol = first;
        v.drawAll();
        EXPECT_EQ(rowText(1), " " + plain.substr(static_cast<size_t>(first - 1), 18) + " ");
        for (int i = 0; i < 18; ++i) {
            const size_t shown = static_cast<size_t>(first - 1 + i);
            const bool inA = shown >= 10 && shown < 14;
            EXPECT_EQ(at(1, v.area.firstTextCol() + i), inA ? 0x0E : 0x07) << i;
        }
    }
}

TEST_F(HelpWindowDrawing, RowsPastTheEndAreFilledPlainPaddingIncluded) {
    v.load(topicBytes({"one", "two"}));
    v.backChar = 0xB0;
    v.drawAll();
    const std::string blank(20, static_cast<char>(0xB0));
    EXPECT_EQ(rowText(1), "\xB0one" + std::string(16, static_cast<char>(0xB0)));
    for (int row = 3; row <= 5; ++row) {
        EXPECT_EQ(rowText(row), blank);
        for (int x = v.area.xl; x <= v.area.xh; ++x) EXPECT_EQ(at(row, x), 0x07);
    }
    EXPECT_FALSE(v.shLast.isLine());
}

TEST_F(HelpWindowDrawing, AttributeOpenedOnOneLineColoursTheNext) {
    v.load(
        topicBytes({"ab \x01"
                    "cd",
                    "ef\x01 gh", "ij"}));
    v.drawAll();
    const int x0 = v.area.firstTextCol();
    EXPECT_EQ(at(1, x0), 0x07);
    EXPECT_EQ(at(1, x0 + 3), 0x0E);
    EXPECT_EQ(at(1, x0 + 4), 0x0E);
    EXPECT_EQ(at(1, x0 + 5), 0x07);  // the rest of the row is plain
    EXPECT_EQ(at(2, x0), 0x0E);      // the next line starts in attribute A
    EXPECT_EQ(at(2, x0 + 1), 0x0E);
    EXPECT_EQ(at(2, x0 + 2), 0x07);
    EXPECT_EQ(at(3, x0), 0x07);
}

TEST_F(HelpWindowDrawing, LineStartingInsideAReferenceUsesTheReferenceColour) {
    // Written byte by byte: the reference's visible text runs over the line break.
    std::string first = std::string("go \x04\x09\x00\x05", 7) + "ref";
    v.load(topicBytes({first, "erence\x05 done"}));
    v.drawAll();
    const int x0 = v.area.firstTextCol();
    EXPECT_EQ(at(1, x0 + 3), 0x1F);
    EXPECT_EQ(at(2, x0), 0x1F);
    EXPECT_EQ(ch(2, x0), 'e');
    EXPECT_EQ(at(2, x0 + 5), 0x1F);
    EXPECT_EQ(at(2, x0 + 6), 0x07);
    // Scrolled so that the top row starts inside the reference: same colours.
    v.shNextLine(v.shFirst, v.shFirst);
    v.drawAll();
    EXPECT_EQ(at(1, x0), 0x1F);
}

TEST_F(HelpWindowDrawing, TopicBytesOfAReferenceAreNeverDrawn) {
    // Targets 0x0D0C, 0x0500, 0x0102 and 0x000D: bytes that would otherwise end lines,
    // end the text or toggle attributes.
    v.load(topicBytes({"[" + xref(0x0D0C, "a") + "][" + xref(0x0500, "b") + "][" +
                           xref(0x0102, "c") + "][" + xref(0x000D, "d") + "]",
                       "second"}));
    v.drawAll();
    EXPECT_EQ(rowText(1), " [a][b][c][d]       ");
    EXPECT_EQ(rowText(2), " second             ");
    const int x0 = v.area.firstTextCol();
    EXPECT_EQ(at(1, x0), 0x07);
    EXPECT_EQ(at(1, x0 + 1), 0x1F);
    EXPECT_EQ(at(1, x0 + 2), 0x07);
}

TEST_F(HelpWindowDrawing, HorizontalRangeFromTheLongestLine) {
    v.area = HelpTextArea{8, 71, 3, 21, 1};  // 64 columns
    v.load(topicBytes({"x"}));
    v.shCurCol = 50;
    v.setMaxScrollForLineLen(100);
    EXPECT_EQ(v.shMaxCol, 40);
    EXPECT_EQ(v.shCurCol, 40);
    v.setMaxScrollForLineLen(10);
    EXPECT_EQ(v.shMaxCol, 1);
}

TEST_F(HelpWindowDrawing, OneLineScrollRedrawsOneRowOnly) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 9; ++i) lines.push_back("row " + std::to_string(i));
    v.load(topicBytes(lines));
    v.drawAll();
    v.cy = v.area.yh;
    v.resetCellsWritten();
    v.shDownLine();
    v.update();
    EXPECT_EQ(v.cellsWritten(), 20u);  // one row of the interior
    EXPECT_EQ(v.redraws, 0);
    EXPECT_EQ(rowText(5), " row 6              ");
    EXPECT_EQ(rowText(1), " row 2              ");
    v.resetCellsWritten();
    v.cy = v.area.yl;
    v.shUpLine();
    v.update();
    EXPECT_EQ(v.cellsWritten(), 20u);
    EXPECT_EQ(rowText(1), " row 1              ");
    EXPECT_EQ(rowText(5), " row 5              ");
    // A horizontal change redraws everything.
    v.resetCellsWritten();
    v.setMaxScroll(5);
    v.cx = v.area.lastTextCol();
    v.shRight();
    v.update();
    EXPECT_EQ(v.cellsWritten(), 100u);
    EXPECT_EQ(v.redraws, 1);
}

TEST_F(HelpWindowDrawing, OneRowWindowHasItsLastLineEqualToItsFirst) {
    v.area = HelpTextArea{11, 30, 5, 5, 1};
    v.load(topicBytes({"a", "b"}));
    v.shNextLine(v.shFirst, v.shFirst);
    v.drawAll();
    EXPECT_EQ(v.shLast, v.shFirst);
}

TEST_F(HelpWindowDrawing, MarkedBlockIsDrawnInTheBlockColour) {
    v.load(topicBytes({"abcdef", "ghij"}));
    v.blockMarking = true;
    v.cx = v.area.firstTextCol() + 2;
    v.shMarkBlockBegin();  // offset 2
    v.cy = v.area.yl + 1;
    v.cx = v.area.firstTextCol() + 1;
    v.shMarkBlockEnd();  // ends before offset 8 ('h')
    EXPECT_TRUE(v.shBlockOn);
    EXPECT_EQ(v.shBlockBegin, 2);
    EXPECT_EQ(v.shBlockEnd, 7);
    const int x0 = v.area.firstTextCol();
    EXPECT_EQ(at(1, x0 + 1), 0x07);
    EXPECT_EQ(at(1, x0 + 2), 0x4F);
    EXPECT_EQ(at(1, x0 + 5), 0x4F);
    EXPECT_EQ(at(1, x0 + 6), 0x4F);  // the line break lies inside: the rest of the row too
    EXPECT_EQ(at(2, x0), 0x4F);
    EXPECT_EQ(at(2, x0 + 1), 0x07);
    v.shBlockToggle();
    EXPECT_FALSE(v.shBlockOn);
    EXPECT_EQ(at(1, x0 + 2), 0x07);
    // Without the option the block is never shown.
    v.blockMarking = false;
    v.shBlockToggle();
    EXPECT_TRUE(v.shBlockOn);
    EXPECT_EQ(at(1, x0 + 2), 0x07);
}

TEST_F(HelpWindowDrawing, ReferenceTargetsUnderAPlace) {
    v.load(topicBytes({"see " + xref(7, "Disks") + ".", xref(0, "index") + " x"}));
    v.drawAll();
    const int pad = v.area.pad;
    EXPECT_EQ(v.shFindXrefTopic(pad + 4, 0), 7);
    EXPECT_EQ(v.shFindXrefTopic(pad + 8, 0), 7);
    EXPECT_EQ(v.shFindXrefTopic(pad + 9, 0), NOXREF);  // the full stop
    EXPECT_EQ(v.shFindXrefTopic(pad + 3, 0), NOXREF);
    EXPECT_EQ(v.shFindXrefTopic(pad, 1), 0);
    EXPECT_EQ(v.shFindXrefTopic(0, 1), NOXREF);    // padding
    EXPECT_EQ(v.shFindXrefTopic(pad, 3), NOXREF);  // below the text
    // With a horizontal scroll the screen column maps to a later text column.
    v.shCurCol = 3;
    EXPECT_EQ(v.shFindXrefTopic(pad + 2, 0), 7);
    EXPECT_EQ(v.shFindXrefTopic(pad + 1, 0), NOXREF);
}

TEST_F(HelpWindowDrawing, ReferenceThatBeganAboveTheTopRowStillHasItsTarget) {
    // Byte by byte: the reference to topic 0x0123 opens on line 2 and closes on line 4.
    std::string open = std::string("x \x04\x23\x01\x05", 6) + "long";
    v.load(topicBytes({"first line", open, "reference", "text\x05 end", "after"}));
    for (int i = 0; i < 2; ++i) v.shNextLine(v.shFirst, v.shFirst);  // top row: "reference"
    v.drawAll();
    const int pad = v.area.pad;
    EXPECT_EQ(v.shFindXrefTopic(pad, 0), 0x0123);
    EXPECT_EQ(v.shFindXrefTopic(pad + 3, 1), 0x0123);
    EXPECT_EQ(v.shFindXrefTopic(pad + 5, 1), NOXREF);
    // Enter on it through the cursor finds the same target.
    v.cx = v.area.firstTextCol() + 2;
    v.cy = v.area.yl;
    EXPECT_EQ(v.shFindXrefTopic(v.cx - v.area.xl, v.cy - v.area.yl), 0x0123);
    // An opening without a marker gives no target.
    v.load(
        topicBytes({"\x05"
                    "no marker",
                    "still\x05"}));
    v.shNextLine(v.shFirst, v.shFirst);
    EXPECT_EQ(v.shFindXrefTopic(pad, 0), NOXREF);
}

}  // namespace
}  // namespace vellor
