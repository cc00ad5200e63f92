// DIR: the layout with label, serial number and totals, and each switch.
#include "command_table.h"

namespace vellor::dos::testing {
namespace {

// The five lines DIR prints before the entries of C:\WORK on the work disk: a blank line, the
// label, the serial number, the directory and another blank line. Cases that list another
// directory, or use /S, spell out their own heading because its lines differ.
const char* const kHead[] = {"", " Volume in drive C is WORKDISK",
                             " Volume Serial Number is 1A2B-3C4D", " Directory of C:\\WORK", ""};

// Copies the heading and appends the case's own lines, so most rows state only what follows it.
// WildcardMatchingNothing uses it too, because DIR prints the heading before it reports that
// nothing matched.
std::vector<std::string> withHead(std::vector<std::string> body) {
    std::vector<std::string> out(std::begin(kHead), std::end(kHead));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Each value below becomes one test named by caseName. runCase builds a fresh Session, makes the
// work disk when asked, types the setup lines and compares every screen line the command prints.
class DirTable : public ::testing::TestWithParam<CommandCase> {};
TEST_P(DirTable, PrintsExactly) {
    runCase(GetParam());
}

// In Plain, 8 file(s) counts the ., .. and LETTERS entries along with the five files, and
// 29+9+13+1000+20 give 1071 bytes. BANK matches both BANK files, so 9+13=22. Without /O, entries
// come in the directory's order. *N.TXT still matches AUNT and BANK, because the star takes the
// rest of the name and the N is never compared. The Root case has no work disk, so it shows more
// bytes free than the others. /OE keeps ties in directory order: PLANS.DOC stays before PLAN2.DOC,
// although by name it would follow.
INSTANTIATE_TEST_SUITE_P(
    Dir, DirTable,
    ::testing::Values(
        CommandCase{"Plain",
                    true,
                    {},
                    "DIR",
                    withHead({
                        ".            <DIR>     06-15-93   9:30a",
                        "..           <DIR>     06-15-93   9:30a",
                        "LETTERS      <DIR>     06-15-93   9:30a",
                        "AUNT     TXT        29 05-02-94  10:03a",
                        "BANK     TXT         9 06-15-93   9:30a",
                        "BANK     BAK        13 06-15-93   9:30a",
                        "PLANS    DOC      1000 06-15-93   9:30a",
                        "PLAN2    DOC        20 06-15-93   9:30a",
                        "        8 file(s)       1071 bytes",
                        "                     42137600 bytes free",
                    })},
        CommandCase{
            "Root",
            false,
            {},
            "dir c:\\",
            {"", " Volume in drive C is WORKDISK", " Volume Serial Number is 1A2B-3C4D",
             " Directory of C:\\", "", "COMMAND  COM     47845 04-09-91   5:00a",
             "DOS          <DIR>     06-15-93   9:00a", "CONFIG   SYS        46 06-15-93   9:02a",
             "AUTOEXEC BAT        54 06-15-93   9:02a", "        4 file(s)      47945 bytes",
             "                     42153984 bytes free"}},
        CommandCase{"Wildcard",
                    true,
                    {},
                    "DIR *.TXT",
                    withHead({"AUNT     TXT        29 05-02-94  10:03a",
                              "BANK     TXT         9 06-15-93   9:30a",
                              "        2 file(s)         38 bytes",
                              "                     42137600 bytes free"})},
        CommandCase{"NameWithoutExtensionMeansAnyExtension",
                    true,
                    {},
                    "DIR BANK",
                    withHead({"BANK     TXT         9 06-15-93   9:30a",
                              "BANK     BAK        13 06-15-93   9:30a",
                              "        2 file(s)         22 bytes",
                              "                     42137600 bytes free"})},
        CommandCase{"QuestionMark",
                    true,
                    {},
                    "DIR PLAN?.*",
                    withHead({"PLANS    DOC      1000 06-15-93   9:30a",
                              "PLAN2    DOC        20 06-15-93   9:30a",
                              "        2 file(s)       1020 bytes",
                              "                     42137600 bytes free"})},
        CommandCase{"StarSwallowsRestOfPart",
                    true,
                    {},
                    "DIR *N.TXT",
                    withHead({"AUNT     TXT        29 05-02-94  10:03a",
                              "BANK     TXT         9 06-15-93   9:30a",
                              "        2 file(s)         38 bytes",
                              "                     42137600 bytes free"})},
        CommandCase{"WildcardMatchingNothing", true, {}, "DIR *.XYZ", withHead({"File not found"})},
        CommandCase{"MissingDirectory",
                    true,
                    {},
                    "DIR \\NOWHERE\\*.*",
                    {"", " Volume in drive C is WORKDISK", " Volume Serial Number is 1A2B-3C4D",
                     " Directory of C:\\NOWHERE", "", "File not found"}},
        CommandCase{
            "Subdirectory",
            true,
            {},
            "DIR LETTERS",
            {"", " Volume in drive C is WORKDISK", " Volume Serial Number is 1A2B-3C4D",
             " Directory of C:\\WORK\\LETTERS", "", ".            <DIR>     06-15-93   9:30a",
             "..           <DIR>     06-15-93   9:30a", "MAY      TXT         5 06-15-93   9:30a",
             "        3 file(s)          5 bytes", "                     42137600 bytes free"}},
        CommandCase{"Wide",
                    true,
                    {},
                    "DIR /W",
                    withHead({"[.]             [..]            [LETTERS]       AUNT.TXT        "
                              "BANK.TXT",
                              "BANK.BAK        PLANS.DOC       PLAN2.DOC",
                              "        8 file(s)       1071 bytes",
                              "                     42137600 bytes free"})},
        CommandCase{
            "Bare",
            true,
            {},
            "DIR /B",
            lines({"LETTERS", "AUNT.TXT", "BANK.TXT", "BANK.BAK", "PLANS.DOC", "PLAN2.DOC"})},
        CommandCase{
            "BareSubdirectories",
            true,
            {},
            "DIR /B /S *.TXT",
            lines({"C:\\WORK\\AUNT.TXT", "C:\\WORK\\BANK.TXT", "C:\\WORK\\LETTERS\\MAY.TXT"})},
        CommandCase{
            "SortedByName",
            true,
            {},
            "DIR /O:N /B",
            lines({"AUNT.TXT", "BANK.BAK", "BANK.TXT", "LETTERS", "PLAN2.DOC", "PLANS.DOC"})},
        CommandCase{
            "SortedDirectoriesFirst",
            true,
            {},
            "DIR /O /B",
            lines({"LETTERS", "AUNT.TXT", "BANK.BAK", "BANK.TXT", "PLAN2.DOC", "PLANS.DOC"})},
        CommandCase{
            "SortedBySizeReversed",
            true,
            {},
            "DIR /O-S /B *.*",
            lines({"PLANS.DOC", "AUNT.TXT", "PLAN2.DOC", "BANK.BAK", "BANK.TXT", "LETTERS"})},
        CommandCase{
            "SortedByExtensionJoined",
            true,
            {},
            "DIR/OE/B",
            lines({"LETTERS", "BANK.BAK", "PLANS.DOC", "PLAN2.DOC", "AUNT.TXT", "BANK.TXT"})},
        CommandCase{"LowerCase", true, {}, "DIR /L /B *.TXT", lines({"aunt.txt", "bank.txt"})},
        CommandCase{"OnlyDirectories", true, {}, "DIR /AD /B", lines({"LETTERS"})},
        CommandCase{
            "HiddenOnlyWithA", true, {"ATTRIB +H BANK.BAK"}, "DIR /B BANK.*", lines({"BANK.TXT"})},
        CommandCase{
            "HiddenShownWithAH", true, {"ATTRIB +H BANK.BAK"}, "DIR /A:H /B", lines({"BANK.BAK"})},
        CommandCase{
            "Subdirectories",
            true,
            {},
            "DIR /S *.TXT",
            {"", " Volume in drive C is WORKDISK", " Volume Serial Number is 1A2B-3C4D", "",
             " Directory of C:\\WORK", "", "AUNT     TXT        29 05-02-94  10:03a",
             "BANK     TXT         9 06-15-93   9:30a", "        2 file(s)         38 bytes", "",
             " Directory of C:\\WORK\\LETTERS", "", "MAY      TXT         5 06-15-93   9:30a",
             "        1 file(s)          5 bytes", "", "Total files listed:",
             "        3 file(s)         43 bytes", "                     42137600 bytes free"}},
        CommandCase{
            "OtherDriveNoLabel",
            true,
            {"COPY AUNT.TXT A:"},
            "DIR A:",
            {"", " Volume in drive A has no label", " Volume Serial Number is 2E4F-1A07",
             " Directory of A:\\", "", "AUNT     TXT        29 05-02-94  10:03a",
             "        1 file(s)         29 bytes", "                      1457152 bytes free"}},
        CommandCase{"BadSwitch", true, {}, "DIR /X", lines({"Invalid switch - /X"})},
        CommandCase{"TooManyParameters", true, {}, "DIR A B", lines({"Too many parameters"})},
        CommandCase{"NoSuchDrive", true, {}, "DIR Q:", lines({"Invalid drive"})},
        CommandCase{
            "Usage",
            true,
            {},
            "DIR /?",
            lines({"Lists the files and subdirectories of a directory.", "",
                   "DIR [drive:][path][name] [/P] [/W] [/A[:attributes]] [/O[:order]]",
                   "    [/S] [/B] [/L]", "", "  /P  stop after each screenful",
                   "  /W  wide list, names only",
                   "  /A  with these attributes: D H S R A (- for not)",
                   "  /O  sorted: N name, E extension, S size, D date, G directories",
                   "      first (- reverses)", "  /S  also every subdirectory",
                   "  /B  names only, no heading or totals", "  /L  names in small letters"})}),
    caseName);

// DIR /P stops after each screenful and goes on with a key, naming where it continues.
// The practice window's screen is 76 columns: four cells a row, so that no name wraps; written
// to a file the rows keep their five.
TEST(DirWide, TakesTheColumnsThatFitTheScreen) {
    // Each wide cell takes 16 columns. 76 columns hold only four whole cells (64), so each row
    // holds four names, where the 80-column Wide case holds five. The last cell of a row gets no
    // trailing padding.
    Session s(76);
    s.workDisk();
    EXPECT_EQ(s.run("DIR /W"),
              withHead({"[.]             [..]            [LETTERS]       AUNT.TXT",
                        "BANK.TXT        BANK.BAK        PLANS.DOC       PLAN2.DOC",
                        "        8 file(s)       1071 bytes",
                        "                     42137600 bytes free"}));
    // Redirected output is not fitted to the screen width, so the file gets the five-cell rows.
    s.run("DIR /W > LIST.TXT");
    // Index 5 skips the five heading lines and lands on the first row of names.
    EXPECT_EQ(s.run("TYPE LIST.TXT")[5],
              "[.]             [..]            [LETTERS]       AUNT.TXT        BANK.TXT");
}

// A screen of 80 columns and 10 rows, with twelve more files in the root, makes the listing run
// over several pages.
TEST(DirPaged, WaitsForAKeyEachScreen) {
    Session s(80, 10);
    for (int i = 0; i < 12; ++i) s.file("C:\\F" + std::to_string(i) + ".TXT", "x");
    s.m.typeLine("CLS");
    s.m.typeLine("DIR /P");
    // typeLine returns while DIR waits at its first pause, with the message on the cursor's row.
    EXPECT_TRUE(s.m.waitingForKey());
    EXPECT_EQ(s.currentRow(), "Press any key to continue . . .");
    // The first pause is already counted. Each space key resumes the listing, and any further wait
    // adds one. The cap of 10 ends the loop if the listing keeps waiting, and then the count check
    // fails.
    int pauses = 1;
    while (s.m.waitingForKey() && pauses < 10) {
        s.m.key(' ');
        if (s.m.waitingForKey()) ++pauses;
    }
    EXPECT_EQ(pauses, 3);  // 19 lines and the "(continuing" lines, 8 to a page
    // Once the last page is shown, DIR finishes and the prompt returns without another key.
    EXPECT_TRUE(s.m.atPrompt());
    // After a pause, DIR writes a line naming the directory it goes on with. At least one such
    // line must still be on the screen.
    bool continued = false;
    for (int r = 0; r < s.m.screen().rows(); ++r) {
        if (s.m.screen().rowText(r) == "(continuing C:\\)") continued = true;
    }
    EXPECT_TRUE(continued);
}

TEST(DirPaged, CtrlCStopsTheListing) {
    // The same twelve-file root on a ten-row screen, so DIR /P is waiting at its first pause when
    // Ctrl+C arrives.
    Session s(80, 10);
    for (int i = 0; i < 12; ++i) s.file("C:\\F" + std::to_string(i) + ".TXT", "x");
    s.m.typeLine("DIR /P");
    s.m.key(KEY_CTRL_C);
    EXPECT_TRUE(s.m.atPrompt());
    EXPECT_EQ(s.currentRow(), "C:\\>");
    // The break prints ^C, then a blank line, then the prompt on the cursor's row, so ^C sits two
    // rows above the cursor.
    EXPECT_EQ(s.m.screen().rowText(s.m.screen().cursorRow() - 2), "^C");
}

// A directory of 500 files lists every one and counts them.
TEST(DirLarge, FiveHundredFiles) {
    // A thousand rows leave room for the whole listing of more than 500 lines.
    Session s(80, 1000);
    s.dir("C:\\MANY");
    for (int i = 0; i < 500; ++i) s.file("C:\\MANY\\F" + std::to_string(i) + ".DAT", "12345");
    std::vector<std::string> out = s.run("DIR \\MANY");
    // Five heading lines, 502 entries (the 500 files plus . and ..) and the two total lines.
    ASSERT_EQ(out.size(), 5u + 502u + 2u);
    // The second-to-last line is the file total: 500 files of five bytes make 2500, while . and ..
    // raise the count but add no bytes.
    EXPECT_EQ(out[out.size() - 2], "      502 file(s)       2500 bytes");
}

}  // namespace
}  // namespace vellor::dos::testing
