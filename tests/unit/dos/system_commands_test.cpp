// VER, CLS, VOL, LABEL, DATE, TIME, PATH, PROMPT, SET, ECHO, REM, PAUSE, HELP, FORMAT, CHKDSK,
// XCOPY and ATTRIB: exact screen lines and the state afterwards.
#include "command_table.h"
#include "dos/commands.h"

namespace vellor::dos::testing {
namespace {

// Builds a check for a CommandCase: a null value demands that the variable be unset, and any other
// value must match exactly. value_or supplies "<unset>" so a missing variable shows up as a
// mismatch instead of throwing from value(). The pointers are captured as they are, and every
// caller passes string literals.
std::function<void(Session&)> envIs(const char* name, const char* value) {
    return [name, value](Session& s) {
        auto v = s.m.env(name);
        if (value == nullptr) {
            EXPECT_FALSE(v.has_value()) << name;
        } else {
            EXPECT_EQ(v.value_or("<unset>"), value) << name;
        }
    };
}

// An empty expected label means the drive has no label, as after a rejected LABEL.
std::function<void(Session&)> labelIs(char drive, const char* label) {
    return [drive, label](Session& s) { EXPECT_EQ(s.m.drive(drive)->label(), label); };
}

// Paths in there must exist and paths in gone must not. Both lists are copied into the closure, so
// the check outlives this call.
std::function<void(Session&)> present(std::vector<std::string> there,
                                      std::vector<std::string> gone = {}) {
    return [there, gone](Session& s) {
        for (const auto& p : there) EXPECT_TRUE(exists(s, p)) << p;
        for (const auto& p : gone) EXPECT_FALSE(exists(s, p)) << p;
    };
}

// A CommandCase holds a name, a flag, setup lines, the command line, the expected output and an
// optional check. Cases with the flag set work among the C:\WORK files (AUNT.TXT, BANK.TXT and the
// rest). Setup lines run first, so a case can begin inside a question: LabelAnswered types SPARE
// after a bare LABEL has asked for the label.
class SystemTable : public ::testing::TestWithParam<CommandCase> {};
// Labels are upper-cased and cut to 11 characters, so HOLIDAYSNAPS1993 becomes HOLIDAYSNAP. A bad
// character leaves the label empty. The session clock reads Tue 06-15-1993 9:30, and an invalid
// DATE or TIME prints its error and then asks again.
TEST_P(SystemTable, PrintsExactly) {
    // After "PATH ;" an external command such as TREE or LABEL is found only by its full name or
    // from its own directory, while VER still runs. In PROMPT, "$$ $q $l$b$g" gives "$ = <|>" and
    // $_ starts a new row. $H erases the preceding character, so "ab$Hc$G" shows "ac>". A bare
    // PROMPT gives "C>".
    runCase(GetParam());
}

// The CHKDSK figures add up: 20687 units of 2048 bytes make 42366976 bytes. The 2048 directory
// bytes plus 210944 file bytes fill 104 units, which leaves 20583 units, or 42153984 bytes. Hiding
// COMMAND.COM moves 49152 bytes and one file out of the user count (161792 bytes in 14 files), and
// free space stays the same. The diskette is 2847 units of 512 bytes, or 1457664 bytes.
INSTANTIATE_TEST_SUITE_P(
    System, SystemTable,
    ::testing::Values(
        CommandCase{"Ver", false, {}, "VER", lines({"", "DOS Version 5.00"})},
        CommandCase{
            "VerSwitchUsage", false, {}, "VER /?", lines({"Shows the version of DOS.", "", "VER"})},
        CommandCase{"Mistyped", false, {}, "VRE", lines({"Bad command or file name"})},
        CommandCase{
            "MistypedWithArguments", false, {}, "DIRR /W", lines({"Bad command or file name"})},
        CommandCase{
            "Vol",
            false,
            {},
            "VOL",
            lines({"", " Volume in drive C is WORKDISK", " Volume Serial Number is 1A2B-3C4D"})},
        CommandCase{
            "VolNoLabel",
            false,
            {},
            "VOL A:",
            lines({"", " Volume in drive A has no label", " Volume Serial Number is 2E4F-1A07"})},
        CommandCase{"VolNoDrive", false, {}, "VOL Q:", lines({"Invalid drive"})},
        CommandCase{"LabelGiven", false, {}, "LABEL A:holiday", {}, labelIs('A', "HOLIDAY")},
        CommandCase{"LabelCutTo11",
                    false,
                    {},
                    "LABEL A: HOLIDAYSNAPS1993",
                    {},
                    labelIs('A', "HOLIDAYSNAP")},
        CommandCase{"LabelBadCharacter",
                    false,
                    {},
                    "LABEL A: A*B",
                    lines({"Invalid characters in volume label"}),
                    labelIs('A', "")},
        CommandCase{"LabelAsks",
                    false,
                    {},
                    "LABEL",
                    lines({" Volume in drive C is WORKDISK", " Volume Serial Number is 1A2B-3C4D",
                           "", "Volume label (11 characters, ENTER for none)?"})},
        CommandCase{"LabelAnswered", false, {"LABEL"}, "SPARE", {}, labelIs('C', "SPARE")},
        CommandCase{"LabelEmptyAsksToDelete",
                    false,
                    {"LABEL"},
                    "",
                    lines({"", "Delete current volume label (Y/N)?"})},
        CommandCase{"LabelDeleted", false, {"LABEL", ""}, "Y", {}, labelIs('C', "")},
        CommandCase{"DateShowsAndAsks",
                    false,
                    {},
                    "DATE",
                    lines({"Current date is Tue 06-15-1993", "Enter new date (mm-dd-yy):"})},
        CommandCase{"DateKept",
                    false,
                    {"DATE"},
                    "",
                    {},
                    [](Session& s) { EXPECT_EQ(s.m.date(), packDate(1993, 6, 15)); }},
        CommandCase{"DateSet",
                    false,
                    {},
                    "DATE 12-24-93",
                    {},
                    [](Session& s) { EXPECT_EQ(s.m.date(), packDate(1993, 12, 24)); }},
        CommandCase{"DateInvalid",
                    false,
                    {},
                    "DATE 02-30-93",
                    lines({"Invalid date", "Current date is Tue 06-15-1993",
                           "Enter new date (mm-dd-yy):"})},
        CommandCase{"TimeShowsAndAsks",
                    false,
                    {},
                    "TIME",
                    lines({"Current time is  9:30:00.00a", "Enter new time:"})},
        CommandCase{"TimeSet",
                    false,
                    {},
                    "TIME 16:45",
                    {},
                    [](Session& s) { EXPECT_EQ(s.m.time(), packTime(16, 45, 0)); }},
        CommandCase{"TimeInvalid",
                    false,
                    {},
                    "TIME 25:00",
                    lines({"Invalid time", "Current time is  9:30:00.00a", "Enter new time:"})},
        CommandCase{"PathShows", false, {}, "PATH", lines({"PATH=C:\\DOS"})},
        CommandCase{
            "PathSet", false, {}, "PATH c:\\dos;c:\\work", {}, envIs("PATH", "C:\\DOS;C:\\WORK")},
        CommandCase{"PathCleared", false, {"PATH ;"}, "PATH", lines({"No Path"})},
        CommandCase{"ExternalCommandNeedsPath",
                    false,
                    {"PATH ;"},
                    "TREE",
                    lines({"Bad command or file name"})},
        CommandCase{"ExternalCommandByFullName",
                    false,
                    {"PATH ;"},
                    "C:\\DOS\\LABEL A:DISK",
                    {},
                    labelIs('A', "DISK")},
        CommandCase{"ExternalCommandFromItsDirectory",
                    false,
                    {"PATH ;", "CD DOS"},
                    "LABEL A:X",
                    {},
                    labelIs('A', "X")},
        CommandCase{"InternalCommandNeedsNoPath",
                    false,
                    {"PATH ;"},
                    "VER",
                    lines({"", "DOS Version 5.00"})},
        CommandCase{"PromptChanges",
                    false,
                    {"PROMPT $N$G"},
                    "CD DOS",
                    {},
                    [](Session& s) { EXPECT_EQ(s.currentRow(), "C>"); }},
        CommandCase{"PromptCodes",
                    false,
                    {"PROMPT $$ $q $l$b$g $d $t $v$_next"},
                    "REM",
                    lines({"", "$ = <|> Tue 06-15-1993  9:30:00.00 DOS Version 5.00"}),
                    [](Session& s) { EXPECT_EQ(s.currentRow(), "next"); }},
        CommandCase{"PromptBackspaceCode",
                    false,
                    {"PROMPT ab$Hc$G"},
                    "REM",
                    {},
                    [](Session& s) { EXPECT_EQ(s.currentRow(), "ac>"); }},
        CommandCase{"PromptAloneIsPlain",
                    false,
                    {"PROMPT"},
                    "REM",
                    {},
                    [](Session& s) { EXPECT_EQ(s.currentRow(), "C>"); }},
        CommandCase{
            "SetLists",
            false,
            {},
            "SET",
            lines({"COMSPEC=C:\\COMMAND.COM", "PROMPT=$P$G", "PATH=C:\\DOS", "TEMP=C:\\DOS"})},
        CommandCase{"SetAdds", false, {}, "set colour=blue", {}, envIs("COLOUR", "blue")},
        CommandCase{"SetRemoves", false, {}, "SET TEMP=", {}, envIs("TEMP", nullptr)},
        CommandCase{"SetWithoutEquals", false, {}, "SET COLOUR", lines({"Syntax error"})},
        CommandCase{"EchoMessage", false, {}, "ECHO Hello,  world", lines({"Hello,  world"})},
        CommandCase{"EchoState", false, {}, "ECHO", lines({"ECHO is on"})},
        CommandCase{"EchoBlankLine", false, {}, "ECHO.", lines({""})},
        CommandCase{"EchoOffHidesPrompt",
                    false,
                    {"ECHO OFF"},
                    "ECHO",
                    lines({"ECHO is off"}),
                    [](Session& s) { EXPECT_EQ(s.currentRow(), ""); }},
        CommandCase{"Rem", false, {}, "REM nothing happens", {}},
        CommandCase{"PauseWaits", false, {}, "PAUSE", lines({"Press any key to continue . . ."})},
        CommandCase{"PauseGoesOn", false, {"PAUSE"}, "", {}},
        CommandCase{"HelpOnCommand",
                    false,
                    {},
                    "HELP TYPE",
                    lines({"Shows what a text file holds.", "", "TYPE [drive:][path]name"})},
        CommandCase{
            "HelpUnknown", false, {}, "HELP FROB", lines({"Help not available for this command."})},
        CommandCase{
            "ChkdskReport",
            false,
            {},
            "CHKDSK",
            lines({"", "Volume WORKDISK    created 06-15-1993  9:30a",
                   "Volume Serial Number is 1A2B-3C4D", "", "    42366976 bytes total disk space",
                   "        2048 bytes in 1 directories", "      210944 bytes in 15 user files",
                   "    42153984 bytes available on disk", "",
                   "        2048 bytes in each allocation unit",
                   "       20687 total allocation units on disk",
                   "       20583 available allocation units on disk", "",
                   "      655360 total bytes memory", "      581632 bytes free"})},
        CommandCase{
            "ChkdskEmptyDiskette",
            false,
            {},
            "CHKDSK A:",
            lines({"", "Volume Serial Number is 2E4F-1A07", "",
                   "     1457664 bytes total disk space", "     1457664 bytes available on disk",
                   "", "         512 bytes in each allocation unit",
                   "        2847 total allocation units on disk",
                   "        2847 available allocation units on disk", "",
                   "      655360 total bytes memory", "      581632 bytes free"})},
        CommandCase{
            "ChkdskHiddenFiles",
            false,
            {"ATTRIB +H COMMAND.COM"},
            "CHKDSK",
            lines({"", "Volume WORKDISK    created 06-15-1993  9:30a",
                   "Volume Serial Number is 1A2B-3C4D", "", "    42366976 bytes total disk space",
                   "       49152 bytes in 1 hidden files", "        2048 bytes in 1 directories",
                   "      161792 bytes in 14 user files", "    42153984 bytes available on disk",
                   "", "        2048 bytes in each allocation unit",
                   "       20687 total allocation units on disk",
                   "       20583 available allocation units on disk", "",
                   "      655360 total bytes memory", "      581632 bytes free"})},
        CommandCase{"ChkdskBadSwitch", false, {}, "CHKDSK /X", lines({"Invalid switch - /X"})},
        CommandCase{"FormatAsksForDiskette",
                    false,
                    {},
                    "FORMAT A:",
                    lines({"Insert new diskette for drive A:", "and press ENTER when ready..."})},
        CommandCase{
            "FormatRuns",
            false,
            {"COPY CONFIG.SYS A:", "FORMAT A:"},
            "",
            lines({"", "Checking existing disk format.", "Verifying 1.44M", "Format complete.", "",
                   "Volume label (11 characters, ENTER for none)?"})},
        CommandCase{"FormatFinishes",
                    false,
                    {"COPY CONFIG.SYS A:", "FORMAT A:", ""},
                    "holiday",
                    lines({"", "     1457664 bytes total disk space",
                           "     1457664 bytes available on disk", "",
                           "         512 bytes in each allocation unit.",
                           "        2847 allocation units available on disk.", "",
                           " Volume Serial Number is 33B2-329C", "", "Format another (Y/N)?"}),
                    [](Session& s) {
                        // Formatting wipes the CONFIG.SYS copied there earlier, and the typed
                        // label is stored upper-cased.
                        EXPECT_EQ(s.m.drive('A')->label(), "HOLIDAY");
                        EXPECT_FALSE(exists(s, "A:\\CONFIG.SYS"));
                    }},
        CommandCase{"FormatWithLabelSwitch",
                    false,
                    {"FORMAT A: /V:GAMES", ""},
                    "N",
                    {},
                    labelIs('A', "GAMES")},
        CommandCase{"FormatNoDrive", false, {}, "FORMAT", lines({"Required parameter missing"})},
        CommandCase{
            "FormatBadDrive", false, {}, "FORMAT Q:", lines({"Invalid drive"})},
        CommandCase{"FormatHardDiskAsks",
                    false,
                    {},
                    "FORMAT C:",
                    lines({"", "WARNING, ALL DATA ON NON-REMOVABLE DISK", "DRIVE C: WILL BE LOST!",
                           "Proceed with Format (Y/N)?"})},
        CommandCase{"FormatHardDiskAgreed",
                    true,
                    {"FORMAT C:", "Y", ""},
                    "CD",
                    lines({"C:\\"}),
                    [](Session& s) {
                        // Formatting C: removes everything, the DOS directory included. The root
                        // is then empty, DIR /B finds nothing, and FORMAT itself can no longer be
                        // found.
                        EXPECT_TRUE(s.m.drive('C')->root().children.empty());
                        EXPECT_EQ(s.run("DIR /B"), lines({"File not found"}));
                        EXPECT_EQ(s.run("FORMAT A:"), lines({"Bad command or file name"}));
                    }},
        CommandCase{
            "FormatHardDiskRefused", false, {"FORMAT C:"}, "N", {}, present({"C:\\AUTOEXEC.BAT"})}),
    caseName);

// XCOPY /S copies subdirectories that hold files but skips the empty one unless /E is also given.
// A target ending in a backslash is taken as a directory, while A:\NEW without one makes XCOPY ask
// F or D. Copying \WORK into its own LETTERS subdirectory with /S is refused as cyclic.
class XcopyAttribTable : public ::testing::TestWithParam<CommandCase> {};
TEST_P(XcopyAttribTable, PrintsExactly) {
    runCase(GetParam());
}

// ATTRIB puts A in column 0, S in column 3, H in column 4 and R in column 5, with the full path
// starting at column 11. After +H +S -A, BANK.TXT shows "   SH". A copy of a read-only file
// carries only A.
INSTANTIATE_TEST_SUITE_P(
    XcopyAttrib, XcopyAttribTable,
    ::testing::Values(
        CommandCase{"XcopyFiles",
                    true,
                    {},
                    "XCOPY *.TXT A:",
                    lines({"Reading source file(s)...", "AUNT.TXT", "BANK.TXT",
                           "        2 File(s) copied"}),
                    present({"A:\\AUNT.TXT", "A:\\BANK.TXT"})},
        CommandCase{
            "XcopySubdirectories",
            true,
            {"MD EMPTY"},
            "XCOPY \\WORK A:\\SAVE\\ /S",
            lines({"Reading source file(s)...", "AUNT.TXT", "BANK.TXT", "BANK.BAK", "PLANS.DOC",
                   "PLAN2.DOC", "LETTERS\\MAY.TXT", "        6 File(s) copied"}),
            present({"A:\\SAVE\\LETTERS\\MAY.TXT"}, {"A:\\SAVE\\EMPTY"})},
        CommandCase{
            "XcopyEmptyDirectoriesToo",
            true,
            {"MD EMPTY"},
            "XCOPY \\WORK A:\\SAVE\\ /S /E",
            lines({"Reading source file(s)...", "AUNT.TXT", "BANK.TXT", "BANK.BAK", "PLANS.DOC",
                   "PLAN2.DOC", "LETTERS\\MAY.TXT", "        6 File(s) copied"}),
            present({"A:\\SAVE\\EMPTY"})},
        CommandCase{"XcopyAsksFileOrDirectory",
                    true,
                    {},
                    "XCOPY *.TXT A:\\NEW",
                    lines({"Does NEW specify a file name", "or directory name on the target",
                           "(F = file, D = directory)?"})},
        CommandCase{"XcopyCyclic",
                    true,
                    {},
                    "XCOPY \\WORK LETTERS /S",
                    lines({"Cannot perform a cyclic copy"})},
        CommandCase{"XcopyNothingMatches",
                    true,
                    {},
                    "XCOPY *.XYZ A:",
                    lines({"Reading source file(s)...", "File not found - *.XYZ",
                           "        0 File(s) copied"})},
        CommandCase{"XcopyNoSource", true, {}, "XCOPY", lines({"Required parameter missing"})},
        CommandCase{"AttribShowsAll",
                    true,
                    {"ATTRIB +R BANK.TXT"},
                    "ATTRIB",
                    lines({"A          C:\\WORK\\AUNT.TXT", "A    R     C:\\WORK\\BANK.TXT",
                           "A          C:\\WORK\\BANK.BAK", "A          C:\\WORK\\PLANS.DOC",
                           "A          C:\\WORK\\PLAN2.DOC"})},
        CommandCase{"AttribSetsSeveral",
                    true,
                    {"ATTRIB +H +S -A BANK.TXT"},
                    "ATTRIB BANK.TXT",
                    lines({"   SH      C:\\WORK\\BANK.TXT"})},
        CommandCase{"AttribClears",
                    true,
                    {"ATTRIB +R BANK.TXT", "ATTRIB -R BANK.TXT"},
                    "ATTRIB BANK.TXT",
                    lines({"A          C:\\WORK\\BANK.TXT"})},
        CommandCase{"AttribSubdirectories",
                    true,
                    {},
                    "ATTRIB MAY.TXT /S",
                    lines({"A          C:\\WORK\\LETTERS\\MAY.TXT"})},
        CommandCase{
            "AttribMissing", true, {}, "ATTRIB +R NOPE.TXT", lines({"File not found - NOPE.TXT"})},
        CommandCase{
            "AttribBadLetter", true, {}, "ATTRIB +Q BANK.TXT", lines({"Invalid switch - +Q"})},
        CommandCase{"CopyOfReadOnlyIsNotReadOnly",
                    true,
                    {"ATTRIB +R BANK.TXT", "COPY BANK.TXT COPY.TXT"},
                    "ATTRIB COPY.TXT",
                    lines({"A          C:\\WORK\\COPY.TXT"})}),
    caseName);

// CLS leaves only C:\> on row 0 with the cursor at column 4, right after it; rows 1 to 24 are
// blank.
TEST(ClsCommand, ClearsAndPromptsAtTheTop) {
    Session s(80, 25);
    s.m.typeLine("VER");
    s.m.typeLine("CLS");
    EXPECT_EQ(s.m.screen().rowText(0), "C:\\>");
    EXPECT_EQ(s.m.screen().cursorRow(), 0);
    EXPECT_EQ(s.m.screen().cursorColumn(), 4);
    for (int r = 1; r < 25; ++r) EXPECT_EQ(s.m.screen().rowText(r), "");
}

// out[0] is not checked. The list starts at index 1 with ATTRIB, its name padded to nine columns
// before the description.
TEST(HelpCommand, ListsEveryCommandOnALine) {
    Session s;
    std::vector<std::string> out = s.run("HELP");
    ASSERT_GT(out.size(), 30u);
    EXPECT_EQ(out[1], "ATTRIB   Shows or changes the attributes of files.");
    // A line of at most 79 characters never fills an 80-column row.
    for (const auto& line : out) EXPECT_LE(line.size(), 79u) << line;
}

}  // namespace
}  // namespace vellor::dos::testing

namespace vellor::dos::testing {
namespace {

// The default COMSPEC, PROMPT, PATH and TEMP entries take at least 55 characters. With LONG's 105
// added, another 105-character MORE goes past 256 and is refused without being stored.
TEST(Environment, RoomRunsOutAt256Bytes) {
    Session s;
    EXPECT_EQ(s.run("SET LONG=" + std::string(100, 'x')), lines({}));
    EXPECT_EQ(s.run("SET MORE=" + std::string(100, 'y')), lines({"Out of environment space"}));
    EXPECT_FALSE(s.m.env("MORE").has_value());
    // A 120-character PROMPT does not fit either, and the old $P$G stays.
    EXPECT_EQ(s.run("PROMPT " + std::string(120, '$')), lines({"Out of environment space"}));
    EXPECT_EQ(s.m.env("PROMPT").value_or(""), "$P$G");
    // Clearing LONG frees its room, so the same MORE then fits.
    EXPECT_EQ(s.run("SET LONG="), lines({}));
    EXPECT_EQ(s.run("SET MORE=" + std::string(100, 'y')), lines({}));
}

}  // namespace
}  // namespace vellor::dos::testing

namespace vellor::dos::testing {
namespace {

class MoreDiskTable : public ::testing::TestWithParam<CommandCase> {};
TEST_P(MoreDiskTable, PrintsExactly) {
    runCase(GetParam());
}

// Clearing the archive bit everywhere and setting it only on BANK.* makes /A and /M pick exactly
// BANK.TXT and BANK.BAK.
const std::vector<std::string> kArchiveSetup = {"ATTRIB -A *.*", "ATTRIB +A BANK.*"};

// /D:06-01-94 copies no .TXT file and /D:01-01-94 copies only AUNT.TXT. DISKCOPY rejects C: and a
// missing drive argument with the same three lines. SORT reading and writing BANK.TXT leaves the
// file empty.
INSTANTIATE_TEST_SUITE_P(
    MoreDisk, MoreDiskTable,
    ::testing::Values(
        CommandCase{"DiskcopyAsksForSource",
                    false,
                    {"A:"},
                    "DISKCOPY A: A:",
                    lines({"", "Insert SOURCE diskette in drive A:", "",
                           "Press any key to continue . . ."})},
        CommandCase{
            "DiskcopyAsksForTarget",
            false,
            {"A:", "DISKCOPY"},
            "",
            lines({"", "Copying 80 tracks", "18 sectors per track, 2 side(s)", "",
                   "Insert TARGET diskette in drive A:", "", "Press any key to continue . . ."})},
        CommandCase{
            "DiskcopyFinishes",
            false,
            {"LABEL A:HOLIDAY", "COPY CONFIG.SYS A:", "DISKCOPY A: A:", ""},
            "",
            lines({"", "Volume Serial Number is 33B2-329C", "", "Copy another diskette (Y/N)?"}),
            [](Session& s) {
                // Declining another copy returns to the prompt. With A: as both source and target,
                // the diskette keeps its CONFIG.SYS and its label.
                s.m.key('n');
                EXPECT_TRUE(s.m.atPrompt());
                EXPECT_TRUE(exists(s, "A:\\CONFIG.SYS"));
                EXPECT_EQ(s.m.drive('A')->label(), "HOLIDAY");
            }},
        CommandCase{"DiskcopyHardDisk",
                    false,
                    {},
                    "DISKCOPY C: A:",
                    lines({"Invalid drive", "Specified drive does not exist",
                           "or is non-removable"})},
        CommandCase{"DiskcopyNeedsTheDiskette",
                    false,
                    {},
                    "DISKCOPY",
                    lines({"Invalid drive", "Specified drive does not exist",
                           "or is non-removable"})},
        CommandCase{"XcopyArchivedOnly", true, kArchiveSetup, "XCOPY *.* A: /A",
                    lines({"Reading source file(s)...", "BANK.TXT", "BANK.BAK",
                           "        2 File(s) copied"}),
                    [](Session& s) {
                        // /A leaves BANK.TXT's archive flag set.
                        EXPECT_EQ(s.run("ATTRIB BANK.TXT"),
                                  lines({"A          C:\\WORK\\BANK.TXT"}));
                    }},
        CommandCase{"XcopyArchivedAndClear", true, kArchiveSetup, "XCOPY *.* A: /M",
                    lines({"Reading source file(s)...", "BANK.TXT", "BANK.BAK",
                           "        2 File(s) copied"}),
                    [](Session& s) {
                        // /M clears the archive flag, so the A column is blank.
                        EXPECT_EQ(s.run("ATTRIB BANK.TXT"),
                                  lines({"           C:\\WORK\\BANK.TXT"}));
                    }},
        CommandCase{"XcopySinceDate",
                    true,
                    {},
                    "XCOPY *.TXT A: /D:06-01-94",
                    lines({"Reading source file(s)...", "        0 File(s) copied"})},
        CommandCase{"XcopySinceOlderDate",
                    true,
                    {},
                    "XCOPY *.TXT A: /D:01-01-94",
                    lines({"Reading source file(s)...", "AUNT.TXT", "        1 File(s) copied"})},
        CommandCase{
            "XcopyBadDate", true, {}, "XCOPY *.TXT A: /D:13-13-94", lines({"Invalid date"})},
        CommandCase{
            "XcopyAsksEachFile", true, {"XCOPY *.TXT A: /P"}, "", lines({"AUNT.TXT (Y/N)?"})},
        CommandCase{"XcopyWaitsFirst",
                    true,
                    {},
                    "XCOPY *.TXT A: /W",
                    lines({"Press any key to begin copying file(s)"})},
        CommandCase{"SortOntoItselfEmptiesTheFile",
                    true,
                    {"SORT < BANK.TXT > BANK.TXT"},
                    "TYPE BANK.TXT",
                    {},
                    [](Session& s) { EXPECT_EQ(contents(s, "C:\\WORK\\BANK.TXT"), ""); }}),
    caseName);

// With /P, XCOPY asks before each file: n skips AUNT.TXT and Y copies BANK.TXT.
TEST(XcopyAsking, AnswersChooseTheFiles) {
    Session s;
    // After workDisk, *.TXT in the current directory matches AUNT.TXT and BANK.TXT.
    s.workDisk();
    s.m.typeLine("XCOPY *.TXT A: /P");
    s.m.key('n');
    s.m.key('Y');
    EXPECT_TRUE(s.m.atPrompt());
    EXPECT_FALSE(exists(s, "A:\\AUNT.TXT"));
    EXPECT_TRUE(exists(s, "A:\\BANK.TXT"));
    int row = s.m.screen().cursorRow();
    // Each answer is echoed upper-cased after its question, and the count line is two rows above
    // the cursor.
    EXPECT_EQ(s.m.screen().rowText(row - 4), "AUNT.TXT (Y/N)?N");
    EXPECT_EQ(s.m.screen().rowText(row - 3), "BANK.TXT (Y/N)?Y");
    EXPECT_EQ(s.m.screen().rowText(row - 2), "        1 File(s) copied");
}

}  // namespace
}  // namespace vellor::dos::testing

namespace vellor::dos::testing {
namespace {

// Every command answers "/?" with its usage, which fits the screen; HELP says the same.
TEST(Usage, EveryCommandExplainsItself) {
    for (const auto& c : allCommands()) {
        // A fresh Session for each command keeps earlier commands from changing the output.
        Session s;
        std::vector<std::string> out = s.run(std::string(c.name) + " /?");
        std::vector<std::string> usage;
        std::string text = c.usage;
        size_t start = 0;
        // Splits usage at each newline. The piece after the last newline is pushed after the loop,
        // so text with no newline gives one line and a trailing newline gives an empty last line.
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
            usage.push_back(text.substr(start, nl - start));
        }
        usage.push_back(text.substr(start));
        EXPECT_EQ(out, usage) << c.name;
        for (const auto& line : usage) EXPECT_LE(line.size(), 79u) << c.name << ": " << line;
        EXPECT_EQ(s.run(std::string("HELP ") + c.name), usage) << c.name;
    }
}

TEST(Usage, EchoPrintsSlashesAsText) {
    Session s;
    // ECHO prints "/?" and other slashes as text instead of showing its usage.
    EXPECT_EQ(s.run("ECHO a/b /? c"), lines({"a/b /? c"}));
}

}  // namespace
}  // namespace vellor::dos::testing
