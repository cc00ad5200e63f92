// Redirection with > >> <, pipes, and the filters MORE, SORT and FIND. As in DOS, ECHO text
// > FILE keeps the blank before the ">" in the file.
#include "command_table.h"

namespace vellor::dos::testing {
namespace {

// Same whole-file check as the COPY tables: CR LF pairs and any 0x1A mark must match exactly.
std::function<void(Session&)> holds(const char* path, std::string data) {
    return [path, data](Session& s) { EXPECT_EQ(contents(s, path), data) << path; };
}

// SHOP.TXT of the lessons.
const std::vector<std::string> kShop = {"COPY CON SHOP.TXT", "bread", "milk", "apples",
                                        "Milk powder",       "^Z"};

// Puts further setup lines after the COPY CON that writes SHOP.TXT, for cases that need more files
// before the checked line.
std::vector<std::string> shopThen(std::vector<std::string> more) {
    std::vector<std::string> out = kShop;
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

class FilterTable : public ::testing::TestWithParam<CommandCase> {};
TEST_P(FilterTable, PrintsExactly) {
    runCase(GetParam());
}

// SORT ignores case, so "milk" sorts before "Milk powder", of which it is a prefix. /+2 sorts from
// the second character: "ilk", "ilk powder", "pples", "read". FIND matches case exactly unless /I
// is given, and its text must be in quotes. A file search prints a blank line and a "----------"
// header first, and /C puts the count on that header. /N numbers lines from 1. A "|" inside quotes
// is not a pipe. LIST.TXT lists itself because ">" creates it before DIR runs. ">>" writes after
// the text and drops COPY CON's 0x1A mark.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterTable,
    ::testing::Values(
        CommandCase{"SortFromFile", true, kShop, "SORT < SHOP.TXT",
                    lines({"apples", "bread", "milk", "Milk powder"})},
        CommandCase{"SortReverse", true, kShop, "SORT /R < SHOP.TXT",
                    lines({"Milk powder", "milk", "bread", "apples"})},
        CommandCase{"SortFromColumn", true, kShop, "SORT /+2 < SHOP.TXT",
                    lines({"milk", "Milk powder", "apples", "bread"})},
        CommandCase{"TypeThroughSort", true, kShop, "TYPE SHOP.TXT | SORT",
                    lines({"apples", "bread", "milk", "Milk powder"})},
        CommandCase{"SortIntoFile", true, shopThen({"SORT < SHOP.TXT > SORTED.TXT"}),
                    "TYPE SORTED.TXT", lines({"apples", "bread", "milk", "Milk powder"})},
        CommandCase{"FindInPipe",
                    true,
                    {},
                    "DIR | FIND \"<DIR>\"",
                    lines({".            <DIR>     06-15-93   9:30a",
                           "..           <DIR>     06-15-93   9:30a",
                           "LETTERS      <DIR>     06-15-93   9:30a"})},
        CommandCase{"FindInFile", true, kShop, "FIND \"milk\" SHOP.TXT",
                    lines({"", "---------- SHOP.TXT", "milk"})},
        CommandCase{"FindIgnoringCase", true, kShop, "FIND /I \"milk\" SHOP.TXT",
                    lines({"", "---------- SHOP.TXT", "milk", "Milk powder"})},
        CommandCase{"FindCount", true, kShop, "FIND /C /I \"MILK\" SHOP.TXT",
                    lines({"---------- SHOP.TXT: 2"})},
        CommandCase{"FindNotAndNumbers", true, kShop, "TYPE SHOP.TXT | FIND /V /N \"milk\"",
                    lines({"[1]bread", "[3]apples", "[4]Milk powder"})},
        CommandCase{"FindWithoutQuotes", true, kShop, "FIND milk SHOP.TXT",
                    lines({"FIND: Parameter format not correct"})},
        CommandCase{"FindMissingFile",
                    true,
                    {},
                    "FIND \"x\" NOPE.TXT",
                    lines({"File not found - NOPE.TXT"})},
        CommandCase{"FindWithPipeCharacterInQuotes",
                    true,
                    {"ECHO a|b > BAR.TXT", "ECHO no > NO.TXT"},
                    "FIND \"x|y\" NO.TXT",
                    lines({"", "---------- NO.TXT"})},
        CommandCase{"MoreShortText", true, kShop, "MORE < SHOP.TXT",
                    lines({"bread", "milk", "apples", "Milk powder"})},
        CommandCase{"RedirectCreatesBeforeRunning",
                    true,
                    {"DIR /B > LIST.TXT"},
                    "TYPE LIST.TXT",
                    lines({"LETTERS", "AUNT.TXT", "BANK.TXT", "BANK.BAK", "PLANS.DOC", "PLAN2.DOC",
                           "LIST.TXT"})},
        CommandCase{"RedirectReplaces",
                    true,
                    {"ECHO one > NOTE.TXT"},
                    "ECHO two > NOTE.TXT",
                    {},
                    holds("C:\\WORK\\NOTE.TXT", "two \r\n")},
        CommandCase{"RedirectAppends",
                    true,
                    {"ECHO one > NOTE.TXT"},
                    "ECHO two >> NOTE.TXT",
                    {},
                    holds("C:\\WORK\\NOTE.TXT", "one \r\ntwo \r\n")},
        CommandCase{"AppendAfterCopyConMark",
                    true,
                    {"COPY CON NOTE.TXT", "one", "^Z"},
                    "ECHO two >> NOTE.TXT",
                    {},
                    holds("C:\\WORK\\NOTE.TXT", "one\r\ntwo \r\n")},
        CommandCase{"RedirectToNul", true, {}, "DIR > NUL", {}},
        CommandCase{"RedirectToPrinterIsSwallowed", true, {}, "TYPE AUNT.TXT > PRN", {}},
        CommandCase{"RedirectIntoMissingDirectory",
                    true,
                    {},
                    "DIR > \\NO\\LIST.TXT",
                    lines({"Path not found"})},
        CommandCase{"RedirectOntoReadOnly",
                    true,
                    {"ATTRIB +R BANK.TXT"},
                    "DIR > BANK.TXT",
                    lines({"Access denied"}),
                    holds("C:\\WORK\\BANK.TXT", "balance\r\n")},
        CommandCase{"InputFileMissing", true, {}, "SORT < NOPE.TXT", lines({"File not found"})},
        CommandCase{"PipeToNothing", true, {}, "DIR |", lines({"Syntax error"})},
        CommandCase{
            "PipeIntoUnknownCommand", true, {}, "DIR | SROT", lines({"Bad command or file name"})},
        CommandCase{
            "SortFromKeyboard", false, {"SORT", "pear", "fig"}, "^Z", lines({"fig", "pear"})}),
    caseName);

// MORE fills the screen less one row, shows "-- More --" and goes on with any key.
TEST(MorePaging, WaitsAfterEachScreenful) {
    Session s(80, 6);
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "line " + std::to_string(i) + "\r\n";
    s.file("C:\\LONG.TXT", text);
    s.m.typeLine("CLS");
    s.m.typeLine("MORE < LONG.TXT");
    EXPECT_TRUE(s.m.waitingForKey());
    EXPECT_EQ(s.currentRow(), "-- More --");
    EXPECT_EQ(s.m.screen().rowText(s.m.screen().cursorRow() - 1), "line 5");
    s.m.key(' ');
    EXPECT_TRUE(s.m.waitingForKey());
    // Ctrl-C at the pause ends MORE at once. "^C" sits two rows above the new prompt because a
    // blank row comes before it.
    s.m.key(KEY_CTRL_C);
    EXPECT_TRUE(s.m.atPrompt());
    EXPECT_EQ(s.m.screen().rowText(s.m.screen().cursorRow() - 2), "^C");
}

// Output longer than the screen scrolls: the last lines stay, the first are gone.
TEST(Scrolling, LongOutputScrollsTheScreen) {
    Session s(80, 25);
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "row " + std::to_string(i) + "\r\n";
    s.file("C:\\LONG.TXT", text);
    s.m.typeLine("TYPE LONG.TXT");
    EXPECT_EQ(s.m.screen().rowText(22), "row 100");
    EXPECT_EQ(s.m.screen().rowText(23), "");
    EXPECT_EQ(s.m.screen().rowText(24), "C:\\>");
    EXPECT_EQ(s.m.screen().rowText(0), "row 78");
}

}  // namespace
}  // namespace vellor::dos::testing
