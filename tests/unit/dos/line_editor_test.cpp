// Editing at the prompt: echo, Backspace, Esc, F1, F3, ^Z, Ctrl-C, a full line, ignored keys.
#include <gtest/gtest.h>

#include "dos_test_support.h"

namespace vellor::dos::testing {
namespace {

// Sends each character as its key code with no Enter and no ^Z handling, unlike Session::run, so
// the line stays unfinished for the test to inspect.
void type(Session& s, std::string_view text) {
    for (char c : text) s.m.key(static_cast<uint8_t>(c));
}

TEST(LineEditing, TypedCharactersEchoAfterThePrompt) {
    Session s;
    type(s, "dir a:");
    EXPECT_EQ(s.currentRow(), "C:\\>dir a:");
    // The prompt "C:\>" takes 4 columns, plus 6 typed characters gives column 10.
    EXPECT_EQ(s.m.screen().cursorColumn(), 10);
}

TEST(LineEditing, BackspaceErasesAndRingsOnEmptyLine) {
    Session s;
    type(s, "VRE");
    s.m.key(KEY_BACKSPACE);
    s.m.key(KEY_BACKSPACE);
    EXPECT_EQ(s.currentRow(), "C:\\>V");
    EXPECT_FALSE(s.m.bell());
    type(s, "ER");
    s.m.key(KEY_ENTER);
    EXPECT_EQ(s.m.lastLine(), "VER");
    // After Enter the line is empty, so this Backspace has nothing to erase and rings the bell.
    s.m.key(KEY_BACKSPACE);
    EXPECT_TRUE(s.m.bell());
}

TEST(LineEditing, EscCancelsTheLineWithABackslash) {
    Session s;
    int row = s.m.screen().cursorRow();
    type(s, "DEL *.*");
    s.m.key(KEY_ESC);
    EXPECT_EQ(s.m.screen().rowText(row), "C:\\>DEL *.*\\");
    EXPECT_EQ(s.m.screen().cursorRow(), row + 1);
    EXPECT_EQ(s.m.screen().cursorColumn(), 0);
    type(s, "VER");
    s.m.key(KEY_ENTER);
    EXPECT_EQ(s.m.lastLine(), "VER");
    // VER is typed on row+1, and its output comes after one blank row.
    EXPECT_EQ(s.m.screen().rowText(row + 3), "DOS Version 5.00");
}

TEST(LineEditing, F3RepeatsTheLastLineAndF1OneCharacter) {
    Session s;
    s.m.typeLine("DIR /W");
    s.m.key(KEY_F3);
    EXPECT_EQ(s.currentRow(), "C:\\>DIR /W");
    s.m.key(KEY_ESC);
    // After Esc no prompt is shown, so each F1 copies one character of "DIR /W" to the start of
    // the row.
    s.m.key(KEY_F1);
    s.m.key(KEY_F1);
    EXPECT_EQ(s.currentRow(), "DI");
    s.m.key('X');  // typing over the template moves along it as well
    s.m.key(KEY_F3);
    EXPECT_EQ(s.currentRow(), "DIX /W");
    s.m.key(KEY_F1);  // nothing left to copy
    EXPECT_EQ(s.currentRow(), "DIX /W");
}

TEST(LineEditing, CtrlZShowsCaretZAndErasesAsOne) {
    Session s;
    type(s, "ab");
    // F6 gives the same two-column ^Z as Ctrl-Z, and one Backspace erases both columns.
    s.m.key(KEY_F6);
    EXPECT_EQ(s.currentRow(), "C:\\>ab^Z");
    s.m.key(KEY_BACKSPACE);
    EXPECT_EQ(s.currentRow(), "C:\\>ab");
    s.m.key(KEY_CTRL_Z);
    EXPECT_EQ(s.currentRow(), "C:\\>ab^Z");
}

TEST(LineEditing, CtrlCAbandonsTheLine) {
    Session s;
    int row = s.m.screen().cursorRow();
    type(s, "FORMAT C:");
    s.m.key(KEY_CTRL_C);
    EXPECT_EQ(s.m.screen().rowText(row), "C:\\>FORMAT C:^C");
    EXPECT_EQ(s.currentRow(), "C:\\>");
    EXPECT_EQ(s.m.screen().cursorRow(), row + 1);
    // An abandoned line is not run, so the count of lines run stays 0.
    EXPECT_EQ(s.m.linesRun(), 0u);
}

TEST(LineEditing, FullLineRingsAndKeepsItsLength) {
    Session s;
    // Exactly kMaxLength characters are taken silently. The next one rings and is dropped, so
    // Enter runs the full-length line unchanged.
    type(s, std::string(LineEditor::kMaxLength, 'x'));
    EXPECT_FALSE(s.m.bell());
    s.m.key('y');
    EXPECT_TRUE(s.m.bell());
    s.m.key(KEY_ENTER);
    EXPECT_EQ(s.m.lastLine(), std::string(LineEditor::kMaxLength, 'x'));
}

TEST(LineEditing, BackspaceReturnsAcrossAWrappedRow) {
    Session s(20, 10);
    // On 20 columns, 22 columns wrap with the cursor at column 2. Three Backspaces go 2 to 1 to 0,
    // then back to column 19 of the row above, erasing its 20th character.
    type(s, "ECHO 1234567890123");  // 4 + 18 = 22 columns: wraps onto the next row
    int row = s.m.screen().cursorRow();
    EXPECT_EQ(s.m.screen().cursorColumn(), 2);
    s.m.key(KEY_BACKSPACE);
    s.m.key(KEY_BACKSPACE);
    s.m.key(KEY_BACKSPACE);
    EXPECT_EQ(s.m.screen().cursorRow(), row - 1);
    EXPECT_EQ(s.m.screen().cursorColumn(), 19);
    EXPECT_EQ(s.m.screen().rowText(row - 1), "C:\\>ECHO 1234567890");
    EXPECT_EQ(s.m.screen().rowText(row), "");
}

TEST(LineEditing, KeysOfTheWindowAreIgnored) {
    Session s;
    type(s, "VER");
    // None of these key codes changes the typed line.
    for (uint16_t k : {0x4800, 0x5000, 0x3C00, 0x3F00, 0x4400, 0x2D00, 0x4BE0, 0x0F09}) {
        s.m.key(k);
    }
    EXPECT_EQ(s.currentRow(), "C:\\>VER");
}

TEST(LineEditing, CharactersOfTheUpperHalfAreTyped) {
    Session s;
    s.m.key(0x0082);  // e acute, entered by its code
    // The byte lands in the screen cell at column 4, right after the 4-column prompt.
    EXPECT_EQ(s.m.screen().at(s.m.screen().cursorRow(), 4), 0x82);
}

}  // namespace
}  // namespace vellor::dos::testing
