// Keyboard moves of the text cursor at the edges of the text, the window and the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help_window_test_view.h"
#include "help_window_text_builder.h"

namespace vellor {
namespace {

using testing::TestTextView;
using testing::topicBytes;
using testing::xref;

std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

class HelpWindowNavigation : public ::testing::Test {
  protected:
    void SetUp() override { resetCrtForTests(); }
    TestTextView v;

    // Line number (1-based) shown on the top row.
    int topLine() const {
        int n = 1;
        ShLineRec r = shFirstLineRec();
        while (r.textOfs != v.shFirst.textOfs) {
            v.shNextLine(r, r);
            ++n;
        }
        return n;
    }
};

TEST_F(HelpWindowNavigation, DownOnTheLastLineInMidWindowDoesNothing) {
    v.load(topicBytes({"one", "two", "three"}));
    v.shDownLine();
    v.shDownLine();
    EXPECT_EQ(v.cursorRow(), 3);
    v.shDownLine();
    v.update();
    EXPECT_EQ(v.cursorRow(), 3);
    EXPECT_EQ(v.shFirst.textOfs, 0);
    EXPECT_EQ(v.scrolls, 0);
}

TEST_F(HelpWindowNavigation, DownOnTheBottomRowScrollsOneLine) {
    v.load(topicBytes(numberedLines(10)));
    v.drawAll();
    for (int i = 0; i < 4; ++i) v.shDownLine();
    EXPECT_EQ(v.cursorRow(), 5);
    v.shDownLine();
    EXPECT_EQ(v.shVertScr, 1);
    v.update();
    EXPECT_EQ(v.cursorRow(), 5);
    EXPECT_EQ(topLine(), 2);
    EXPECT_EQ(v.scrolls, 1);
    // At the very end the request is dropped.
    for (int i = 0; i < 10; ++i) {
        v.shDownLine();
        v.update();
    }
    EXPECT_EQ(topLine(), 6);
    EXPECT_EQ(v.scrolls, 5);
}

TEST_F(HelpWindowNavigation, RightAtTheLastColumnScrollsUntilTheMaximum) {
    v.load(topicBytes({std::string(30, 'x')}));
    v.setMaxScroll(3);
    v.cx = v.area.lastTextCol();
    v.shRight();
    EXPECT_EQ(v.shCurCol, 2);
    v.shRight();
    EXPECT_EQ(v.shCurCol, 3);
    v.shRight();
    EXPECT_EQ(v.shCurCol, 3);
    EXPECT_EQ(v.cx, v.area.lastTextCol());
    // Left from the first column scrolls back.
    v.cx = v.area.firstTextCol();
    v.shLeft();
    EXPECT_EQ(v.shCurCol, 2);
}

TEST_F(HelpWindowNavigation, PageDownNearTheEndAndAtTheEnd) {
    v.load(topicBytes(numberedLines(10)));
    v.shPageDn();  // full page: four lines
    EXPECT_EQ(topLine(), 5);
    EXPECT_EQ(v.cursorRow(), 1);
    EXPECT_EQ(v.shPrvCol, 0);
    v.shPageDn();  // only one more line: moves it and puts the cursor on the last text row
    EXPECT_EQ(topLine(), 6);
    EXPECT_EQ(v.cursorRow(), 5);
    v.cy = v.area.yl + 1;
    v.shPageDn();  // at the end: only the cursor moves
    EXPECT_EQ(topLine(), 6);
    EXPECT_EQ(v.cursorRow(), 5);
}

TEST_F(HelpWindowNavigation, PageDownOnAShortTextOnlyMovesTheCursor) {
    v.load(topicBytes({"a", "b", "c"}));
    v.drawAll();  // the text ends above the bottom row: shLast is no line
    EXPECT_FALSE(v.shLast.isLine());
    v.shPageDn();
    EXPECT_EQ(v.cursorRow(), 3);
    EXPECT_EQ(v.shFirst.textOfs, 0);
}

TEST_F(HelpWindowNavigation, PageUpAtTheStartOnlyMovesTheCursorToTheTopRow) {
    v.load(topicBytes(numberedLines(10)));
    v.cy = v.area.yl + 2;
    v.shPrvCol = 1;
    v.shPageUp();
    EXPECT_EQ(v.cursorRow(), 1);
    EXPECT_EQ(v.shFirst.textOfs, 0);
    EXPECT_EQ(v.shPrvCol, 1);  // no redraw asked for
    // From further down a page up keeps the cursor row when a whole page was moved.
    v.shPageDn();
    v.shPageDn();
    v.cy = v.area.yl + 2;
    v.shPageUp();
    EXPECT_EQ(topLine(), 2);
    EXPECT_EQ(v.cursorRow(), 3);
    v.shPageUp();  // only one line left above
    EXPECT_EQ(topLine(), 1);
    EXPECT_EQ(v.cursorRow(), 1);
}

TEST_F(HelpWindowNavigation, EndOnALineWithTrailingSpaces) {
    v.load(topicBytes({"abc def    ", "x"}));
    v.shEndOfLine();
    EXPECT_EQ(v.cursorTextCol(), 8);
    v.shStartOfLine();
    EXPECT_EQ(v.cursorTextCol(), 1);
}

TEST_F(HelpWindowNavigation, EndOnALongLineScrollsSideways) {
    v.load(topicBytes({std::string(25, 'y')}));
    v.setMaxScroll(20);
    v.shEndOfLine();  // column 26 with 18 text columns: scroll by 8
    EXPECT_EQ(v.shCurCol, 9);
    EXPECT_EQ(v.cx, v.area.lastTextCol());
    EXPECT_EQ(v.cursorTextCol(), 26);
}

TEST_F(HelpWindowNavigation, WordRightAtTheEndOfALine) {
    v.load(topicBytes({"one two  ", "next line", "x", "y", "z", "w"}));
    v.cx = v.area.firstTextCol() + 4;  // on "two"
    v.shWordRight();
    EXPECT_EQ(v.cursorTextCol(), 8);  // just after "two"
    EXPECT_EQ(v.cursorRow(), 1);
    v.shWordRight();
    EXPECT_EQ(v.cursorTextCol(), 1);  // start of the next line
    EXPECT_EQ(v.cursorRow(), 2);
    v.shWordRight();
    EXPECT_EQ(v.cursorTextCol(), 6);  // "line"
    // On the bottom row the move to the next line asks for a scroll.
    v.cy = v.area.yh;
    v.cx = v.area.firstTextCol();
    v.shWordRight();
    v.shWordRight();
    EXPECT_EQ(v.shVertScr, 1);
    EXPECT_EQ(v.cursorRow(), 5);
}

TEST_F(HelpWindowNavigation, WordRightInTheLastWordOfTheTextStays) {
    v.load(topicBytes({"only words"}));
    v.cx = v.area.firstTextCol() + 6;
    v.shWordRight();
    EXPECT_EQ(v.cursorTextCol(), 11);
    v.shWordRight();
    EXPECT_EQ(v.cursorTextCol(), 11);
    EXPECT_EQ(v.cursorRow(), 1);
    EXPECT_EQ(v.shVertScr, 0);
}

TEST_F(HelpWindowNavigation, WordLeftWithinALine) {
    struct Case {
        int fromCol;
        int toCol;
    };
    // "alpha beta  gamma": words at 1, 7, 13.
    const Case cases[] = {{15, 13}, {13, 7}, {12, 7}, {9, 7}, {7, 1}, {3, 1}, {18, 13}, {30, 13}};
    for (const Case& c : cases) {
        v.load(topicBytes({"alpha beta  gamma", "x"}));
        v.cx = v.area.firstTextCol() + c.fromCol - 1;
        v.shWordLeft();
        EXPECT_EQ(v.cursorTextCol(), c.toCol) << "from " << c.fromCol;
    }
}

TEST_F(HelpWindowNavigation, WordLeftAtTheFirstColumnGoesToTheEndOfThePreviousLine) {
    v.load(topicBytes(numberedLines(8)));
    v.cy = v.area.yl + 2;
    v.shWordLeft();
    EXPECT_EQ(v.cursorRow(), 2);
    EXPECT_EQ(v.cursorTextCol(), 7);  // after "line 2"
    // On the top row it scrolls up.
    v.shPageDn();
    v.cy = v.area.yl;
    v.cx = v.area.firstTextCol();
    v.drawAll();
    v.shWordLeft();
    EXPECT_EQ(v.shVertScr, -1);
    v.update();
    EXPECT_EQ(topLine(), 3);
    EXPECT_EQ(v.cursorRow(), 1);
    EXPECT_EQ(v.cursorTextCol(), 7);
    // On the text's first line only the column changes.
    v.load(topicBytes({"  indented", "b"}));
    v.cx = v.area.firstTextCol() + 2;
    v.shWordLeft();
    EXPECT_EQ(v.cursorTextCol(), 1);
    v.shWordLeft();
    EXPECT_EQ(v.cursorTextCol(), 1);
    EXPECT_EQ(v.cursorRow(), 1);
}

TEST_F(HelpWindowNavigation, NextReferenceWhenThereIsNone) {
    v.load(topicBytes({"see " + xref(4, "here") + " then", "nothing more", "at all"}));
    v.cx = v.area.firstTextCol() + 10;
    v.shXrefRight();
    EXPECT_EQ(v.cursorTextCol(), 11);
    EXPECT_EQ(v.cursorRow(), 1);
    EXPECT_EQ(v.shFirst.textOfs, 0);
}

TEST_F(HelpWindowNavigation, NextReferenceThreeLinesBelowTheBottomRowScrolls) {
    std::vector<std::string> lines = numberedLines(7);
    lines.push_back("go to " + xref(12, "twelve") + " now");
    lines.push_back("tail");
    v.load(topicBytes(lines));
    v.drawAll();
    v.cy = v.area.yl + 1;
    v.cx = v.area.firstTextCol() + 3;
    v.shXrefRight();
    EXPECT_EQ(topLine(), 4);  // line 8 is three lines below the bottom row (line 5)
    EXPECT_EQ(v.cursorRow(), 5);
    EXPECT_EQ(v.cursorTextCol(), 7);
    EXPECT_EQ(v.shPrvCol, 0);
    EXPECT_EQ(v.shFindXrefTopic(v.cx - v.area.xl, v.cy - v.area.yl), 12);
}

TEST_F(HelpWindowNavigation, NextReferenceFromInsideOneGoesToTheFollowingOne) {
    v.load(topicBytes({xref(1, "first") + " and " + xref(2, "second"), "x"}));
    v.cx = v.area.firstTextCol() + 2;  // inside "first"
    v.shXrefRight();
    EXPECT_EQ(v.cursorTextCol(), 11);
}

TEST_F(HelpWindowNavigation, PreviousReferenceInsideTheFirstGoesToItsStart) {
    v.load(topicBytes({"text " + xref(3, "only ref") + " tail"}));
    v.cx = v.area.firstTextCol() + 9;  // on "ref"
    v.shXrefLeft();
    EXPECT_EQ(v.cursorTextCol(), 6);
    // From its start nothing earlier: stays.
    v.shXrefLeft();
    EXPECT_EQ(v.cursorTextCol(), 6);
}

TEST_F(HelpWindowNavigation, PreviousReferenceAcrossLinesScrollsUp) {
    std::vector<std::string> lines = {"a " + xref(5, "five") + " b"};
    for (int i = 2; i <= 9; ++i) lines.push_back("plain " + std::to_string(i));
    lines.push_back("c " + xref(6, "six") + " d");
    v.load(topicBytes(lines));
    v.shEndOfFile();
    v.update();
    EXPECT_EQ(topLine(), 6);
    v.shStartOfLine();
    v.shXrefLeft();  // from the start of line 10: nothing before on it, so up to line 1
    EXPECT_EQ(topLine(), 1);
    EXPECT_EQ(v.cursorRow(), 1);
    EXPECT_EQ(v.cursorTextCol(), 3);
    // Beyond the end of line 10, previous reference is the one on that line.
    v.shEndOfFile();
    v.update();
    v.cx = v.area.lastTextCol();
    v.shXrefLeft();
    EXPECT_EQ(v.cursorRow(), 5);
    EXPECT_EQ(v.cursorTextCol(), 3);
}

TEST_F(HelpWindowNavigation, CursorPlacementByClick) {
    v.load(topicBytes({"short", "text"}));
    v.shPositionCursor(v.area.firstTextCol() + 3, v.area.yl + 1);
    EXPECT_EQ(v.cursorRow(), 2);
    EXPECT_EQ(v.cursorTextCol(), 4);
    v.shPositionCursor(v.area.firstTextCol() + 1, v.area.yl + 3);  // below the text
    EXPECT_EQ(v.cursorRow(), 2);
    v.shPositionCursor(v.area.xl, v.area.yl);  // padding column
    EXPECT_EQ(v.cursorRow(), 2);
    EXPECT_EQ(v.cursorTextCol(), 4);
    v.shPositionCursor(v.area.lastTextCol(), v.area.yl);  // beyond the line's text is allowed
    EXPECT_EQ(v.cursorRow(), 1);
    EXPECT_EQ(v.cx, v.area.lastTextCol());
}

TEST_F(HelpWindowNavigation, TopAndEndOfFile) {
    v.load(topicBytes(numberedLines(12)));
    v.shEndOfFile();
    EXPECT_EQ(topLine(), 8);
    EXPECT_EQ(v.cursorRow(), 5);
    EXPECT_EQ(v.cursorTextCol(), 8);  // after "line 12"
    v.shTopOfFile();
    EXPECT_EQ(topLine(), 1);
    EXPECT_EQ(v.cursorRow(), 1);
    EXPECT_EQ(v.cursorTextCol(), 1);
}

TEST_F(HelpWindowNavigation, ScrollKeysKeepTheCursorOnItsLine) {
    v.load(topicBytes(numberedLines(10)));
    v.drawAll();
    v.cy = v.area.yl + 2;
    v.shScrollDown();
    v.update();
    EXPECT_EQ(topLine(), 2);
    EXPECT_EQ(v.cursorRow(), 2);  // still on line 3
    v.shScrollUp();
    v.update();
    EXPECT_EQ(topLine(), 1);
    EXPECT_EQ(v.cursorRow(), 3);
    v.shScrollUp();  // at the start nothing happens
    EXPECT_EQ(v.shVertScr, 0);
    EXPECT_EQ(v.cursorRow(), 3);
}

TEST_F(HelpWindowNavigation, PreviousReferenceFromBeyondALineEndingInOne) {
    // "a one b two": "one" starts in column 3, "two" in column 9.
    struct Case {
        std::string tail;  // what follows "two" on the line
        int cursorCol;     // text column of the cursor before the move
        int expected;
    };
    const Case cases[] = {
        {"", 20, 9},     // beyond the end: "two" lies before the cursor
        {"   ", 20, 9},  // trailing spaces after the reference change nothing
        {"", 12, 9},     // just after its last character
        {"", 11, 3},     // on its last character: inside it, so the one before
    };
    for (const Case& c : cases) {
        v.load(topicBytes({"a " + xref(1, "one") + " b " + xref(2, "two") + c.tail, "x"}));
        v.cx = v.area.firstTextCol() + c.cursorCol - 1;
        v.shXrefLeft();
        EXPECT_EQ(v.cursorTextCol(), c.expected)
            << "tail \"" << c.tail << "\", from column " << c.cursorCol;
        EXPECT_EQ(v.cursorRow(), 1);
    }
}

}  // namespace
}  // namespace vellor
