// COPY, DEL, REN and TYPE: exact screen lines, errors and what is on the disk afterwards.
#include "command_table.h"

namespace vellor::dos::testing {
namespace {

// Returns a check run after the command: every path in there must exist and none in gone may. Both
// lists are captured by value, so the check outlives this call, and a failure names the path.
std::function<void(Session&)> present(std::vector<std::string> there,
                                      std::vector<std::string> gone = {}) {
    return [there, gone](Session& s) {
        for (const auto& p : there) EXPECT_TRUE(exists(s, p)) << p;
        for (const auto& p : gone) EXPECT_FALSE(exists(s, p)) << p;
    };
}

// Compares a file's whole contents byte for byte, including CR LF pairs and any trailing 0x1A end
// mark. path is captured as a pointer, so it must outlive the check; the string literals passed
// here do.
std::function<void(Session&)> holds(const char* path, std::string data) {
    return [path, data](Session& s) { EXPECT_EQ(contents(s, path), data) << path; };
}

class CopyTable : public ::testing::TestWithParam<CommandCase> {};
TEST_P(CopyTable, PrintsExactly) {
    // runCase types the case's setup lines, then the checked line, compares the screen rows with
    // the expected list and runs the extra check if one is given.
    runCase(GetParam());
}

// The count line is right-aligned: "        1 file(s) copied". A wildcard or "+" source lists each
// source name before the count, while a single named file does not. Copying several sources onto
// one plain name joins them into one file, counted once and ended with 0x1A. *.TXT skips BANK.BAK.
// "ACCOUNTSBOOK.TEXT" is cut to 8.3 as ACCOUNTS.TEX. COPY CON left without ^Z waits on an empty
// row, hence the single "" line. "last^Z" ends the input without CR LF after "last".
INSTANTIATE_TEST_SUITE_P(
    Copy, CopyTable,
    ::testing::Values(
        CommandCase{"OneFileToDrive",
                    true,
                    {},
                    "COPY AUNT.TXT A:",
                    lines({"        1 file(s) copied"}),
                    holds("A:\\AUNT.TXT", "Dear aunt Maud,\r\nthank you.\r\n")},
        CommandCase{"WildcardsListNames",
                    true,
                    {},
                    "COPY *.TXT A:",
                    lines({"AUNT.TXT", "BANK.TXT", "        2 file(s) copied"}),
                    present({"A:\\AUNT.TXT", "A:\\BANK.TXT"}, {"A:\\BANK.BAK"})},
        CommandCase{"NewName",
                    true,
                    {},
                    "copy bank.txt money.txt",
                    lines({"        1 file(s) copied"}),
                    holds("C:\\WORK\\MONEY.TXT", "balance\r\n")},
        CommandCase{"IntoDirectory",
                    true,
                    {},
                    "COPY BANK.TXT LETTERS",
                    lines({"        1 file(s) copied"}),
                    present({"C:\\WORK\\LETTERS\\BANK.TXT"})},
        CommandCase{"WildcardRename",
                    true,
                    {},
                    "COPY *.TXT *.OLD",
                    lines({"AUNT.TXT", "BANK.TXT", "        2 file(s) copied"}),
                    present({"C:\\WORK\\AUNT.OLD", "C:\\WORK\\BANK.OLD"})},
        CommandCase{"FromOtherDriveWithoutDestination",
                    true,
                    {"COPY BANK.TXT A:NOTE.TXT"},
                    "COPY A:NOTE.TXT",
                    lines({"        1 file(s) copied"}),
                    present({"C:\\WORK\\NOTE.TXT"})},
        CommandCase{"OntoItself",
                    true,
                    {},
                    "COPY AUNT.TXT",
                    lines({"File cannot be copied onto itself", "        0 file(s) copied"})},
        CommandCase{"OntoItselfByName",
                    true,
                    {},
                    "COPY AUNT.TXT \\WORK\\AUNT.TXT",
                    lines({"File cannot be copied onto itself", "        0 file(s) copied"})},
        CommandCase{"SourceMissing",
                    true,
                    {},
                    "COPY NOPE.TXT A:",
                    lines({"File not found", "        0 file(s) copied"})},
        CommandCase{"WildcardMatchingNothing",
                    true,
                    {},
                    "COPY *.XYZ A:",
                    lines({"File not found", "        0 file(s) copied"})},
        CommandCase{"DestinationDirectoryMissing",
                    true,
                    {},
                    "COPY AUNT.TXT \\NO\\WHERE.TXT",
                    lines({"Invalid directory"})},
        CommandCase{"Overwrites",
                    true,
                    {},
                    "COPY BANK.TXT AUNT.TXT",
                    lines({"        1 file(s) copied"}),
                    holds("C:\\WORK\\AUNT.TXT", "balance\r\n")},
        CommandCase{"ReadOnlyTarget",
                    true,
                    {"ATTRIB +R AUNT.TXT"},
                    "COPY BANK.TXT AUNT.TXT",
                    lines({"Access denied", "        0 file(s) copied"}),
                    holds("C:\\WORK\\AUNT.TXT", "Dear aunt Maud,\r\nthank you.\r\n")},
        CommandCase{"JoinWithPlus",
                    true,
                    {},
                    "COPY BANK.TXT+BANK.BAK BOTH.TXT",
                    lines({"BANK.TXT", "BANK.BAK", "        1 file(s) copied"}),
                    holds("C:\\WORK\\BOTH.TXT", "balance\r\nold balance\r\n\x1A")},
        CommandCase{"JoinWildcardsIntoOne",
                    true,
                    {},
                    "COPY *.TXT ALL.TXT",
                    lines({"AUNT.TXT", "BANK.TXT", "        1 file(s) copied"}),
                    holds("C:\\WORK\\ALL.TXT", "Dear aunt Maud,\r\nthank you.\r\nbalance\r\n\x1A")},
        CommandCase{"NameTooLongIsCut",
                    true,
                    {},
                    "COPY BANK.TXT ACCOUNTSBOOK.TEXT",
                    lines({"        1 file(s) copied"}),
                    present({"C:\\WORK\\ACCOUNTS.TEX"})},
        CommandCase{"NoSource", true, {}, "COPY", lines({"Required parameter missing"})},
        CommandCase{"BadSwitch", true, {}, "COPY AUNT.TXT A: /Z", lines({"Invalid switch - /Z"})},
        CommandCase{"ToConsole",
                    true,
                    {},
                    "COPY BANK.TXT CON",
                    lines({"balance", "        1 file(s) copied"})},
        CommandCase{"ToNul", true, {}, "COPY BANK.TXT NUL", lines({"        1 file(s) copied"})},
        CommandCase{"FromConsole", true, {}, "COPY CON NOTE.TXT", lines({""})},
        CommandCase{"FromConsoleEnded",
                    true,
                    {"COPY CON NOTE.TXT", "first line", "second"},
                    "^Z",
                    lines({"        1 file(s) copied"}),
                    holds("C:\\WORK\\NOTE.TXT", "first line\r\nsecond\r\n\x1A")},
        CommandCase{"FromConsoleEndedOnTheLastLine",
                    true,
                    {"COPY CON NOTE.TXT"},
                    "last^Z",
                    lines({"        1 file(s) copied"}),
                    holds("C:\\WORK\\NOTE.TXT", "last\x1A")},
        CommandCase{
            "NoDriveB", true, {}, "COPY AUNT.TXT B:", lines({"Invalid drive"})}),
    caseName);

class DelRenTypeTable : public ::testing::TestWithParam<CommandCase> {};
TEST_P(DelRenTypeTable, PrintsExactly) {
    runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    DelRenType, DelRenTypeTable,
    ::testing::Values(
        CommandCase{"DelOne",
                    true,
                    {},
                    "DEL BANK.BAK",
                    {},
                    present({"C:\\WORK\\BANK.TXT"}, {"C:\\WORK\\BANK.BAK"})},
        CommandCase{
            "DelWildcard",
            true,
            {},
            "ERASE *.DOC",
            {},
            present({"C:\\WORK\\AUNT.TXT"}, {"C:\\WORK\\PLANS.DOC", "C:\\WORK\\PLAN2.DOC"})},
        CommandCase{"DelMissing", true, {}, "DEL NOPE.TXT", lines({"File not found"})},
        CommandCase{"DelWildcardMatchingNothing", true, {}, "DEL *.XYZ", lines({"File not found"})},
        CommandCase{"DelReadOnly",
                    true,
                    {"ATTRIB +R AUNT.TXT"},
                    "DEL AUNT.TXT",
                    lines({"Access denied"}),
                    present({"C:\\WORK\\AUNT.TXT"})},
        CommandCase{"DelAllAsks",
                    true,
                    {},
                    "DEL *.*",
                    lines({"All files in directory will be deleted!", "Are you sure (Y/N)?"})},
        CommandCase{"DelAllYes",
                    true,
                    {"DEL *.*"},
                    "y",
                    {},
                    present({"C:\\WORK\\LETTERS"}, {"C:\\WORK\\AUNT.TXT", "C:\\WORK\\BANK.TXT"})},
        CommandCase{"DelAllNo", true, {"DEL *.*"}, "N", {}, present({"C:\\WORK\\AUNT.TXT"})},
        CommandCase{"DelAllAsksAgain", true, {"DEL *.*"}, "maybe", lines({"Are you sure (Y/N)?"})},
        CommandCase{"DelDirectoryMeansItsFiles",
                    true,
                    {},
                    "DEL LETTERS",
                    lines({"All files in directory will be deleted!", "Are you sure (Y/N)?"})},
        CommandCase{"DelNothing", true, {}, "DEL", lines({"Required parameter missing"})},
        CommandCase{"DelEachAsked",
                    true,
                    {},
                    "DEL *.TXT /P",
                    lines({"C:\\WORK\\AUNT.TXT,    Delete (Y/N)?"})},
        CommandCase{"DelEachAnswered",
                    true,
                    {"DEL *.TXT /P", "N"},
                    "Y",
                    {},
                    present({"C:\\WORK\\AUNT.TXT"}, {"C:\\WORK\\BANK.TXT"})},
        CommandCase{"RenOne",
                    true,
                    {},
                    "REN AUNT.TXT MAUD.TXT",
                    {},
                    present({"C:\\WORK\\MAUD.TXT"}, {"C:\\WORK\\AUNT.TXT"})},
        CommandCase{
            "RenWildcards",
            true,
            {},
            "RENAME *.DOC *.OLD",
            {},
            present({"C:\\WORK\\PLANS.OLD", "C:\\WORK\\PLAN2.OLD"}, {"C:\\WORK\\PLANS.DOC"})},
        CommandCase{"RenQuestionMarksKeepCharacters",
                    true,
                    {},
                    "REN PLAN2.DOC ????3.DOC",
                    {},
                    present({"C:\\WORK\\PLAN3.DOC"}, {"C:\\WORK\\PLAN2.DOC"})},
        CommandCase{"RenTwoOntoOneName",
                    true,
                    {},
                    "REN PLAN?.DOC ????X.DOC",
                    lines({"Duplicate file name or file not found"}),
                    present({"C:\\WORK\\PLANX.DOC", "C:\\WORK\\PLAN2.DOC"})},
        CommandCase{"RenOntoExisting",
                    true,
                    {},
                    "REN BANK.TXT AUNT.TXT",
                    lines({"Duplicate file name or file not found"}),
                    present({"C:\\WORK\\BANK.TXT"})},
        CommandCase{"RenMissing",
                    true,
                    {},
                    "REN NOPE.TXT NEW.TXT",
                    lines({"Duplicate file name or file not found"})},
        CommandCase{
            "RenWithPath", true, {}, "REN AUNT.TXT A:MAUD.TXT", lines({"Invalid parameter"})},
        CommandCase{"RenOneName", true, {}, "REN AUNT.TXT", lines({"Required parameter missing"})},
        CommandCase{"RenInSubdirectory",
                    true,
                    {},
                    "REN LETTERS\\MAY.TXT JUNE.TXT",
                    {},
                    present({"C:\\WORK\\LETTERS\\JUNE.TXT"})},
        CommandCase{
            "TypeShows", true, {}, "TYPE AUNT.TXT", lines({"Dear aunt Maud,", "thank you."})},
        CommandCase{"TypeStopsAtEndMark",
                    true,
                    {"COPY CON NOTE.TXT", "shown", "^Z"},
                    "TYPE NOTE.TXT",
                    lines({"shown"})},
        CommandCase{"TypeMissing", true, {}, "TYPE NOPE.TXT", lines({"File not found"})},
        CommandCase{
            "TypeWildcard", true, {}, "TYPE *.TXT", lines({"Invalid filename or file not found"})},
        CommandCase{"TypeDirectory", true, {}, "TYPE LETTERS", lines({"Access denied"})},
        CommandCase{"TypeNothing", true, {}, "TYPE", lines({"Required parameter missing"})},
        CommandCase{
            "TypeOtherDrive", true, {"COPY BANK.TXT A:"}, "TYPE A:BANK.TXT", lines({"balance"})}),
    caseName);

// A diskette filled to its last byte: a file that fits exactly is copied, the next one finds
// "Insufficient disk space" and leaves no partial copy behind.
TEST(FullDiskette, FillsToTheLastByteThenRefuses) {
    // A fresh session with no workDisk, so the paths here are absolute.
    Session s;
    // room is A:'s free space before anything is copied, so BIG.DAT is made exactly that large to
    // use the last byte.
    uint64_t room = s.m.drive('A')->freeBytes();
    s.file("C:\\BIG.DAT", std::string(room, 'x'));
    s.file("C:\\ONE.DAT", "1");
    // The exact fit succeeds and leaves 0 free bytes. The 1-byte file after it fails and leaves no
    // partial file.
    EXPECT_EQ(s.run("COPY \\BIG.DAT A:"), lines({"        1 file(s) copied"}));
    EXPECT_EQ(s.m.drive('A')->freeBytes(), 0u);
    EXPECT_EQ(s.run("COPY \\ONE.DAT A:"),
              lines({"Insufficient disk space", "        0 file(s) copied"}));
    EXPECT_FALSE(exists(s, "A:\\ONE.DAT"));
    // With no room, MD fails with its own message rather than "Insufficient disk space".
    EXPECT_EQ(s.run("MD A:\\MORE"), lines({"Unable to create directory"}));
    // Output redirected to the full diskette is cut off, not an error.
    EXPECT_EQ(s.run("ECHO hello > A:\\ECHO.TXT"), lines({}));
    EXPECT_EQ(contents(s, "A:\\ECHO.TXT"), "");
    // The last DIR row gives the free space right-aligned: 0 here, even after the empty ECHO.TXT
    // was made.
    std::vector<std::string> dir = s.run("DIR A:");
    EXPECT_EQ(dir.back(), "                            0 bytes free");
}

TEST(FullDiskette, WildcardCopyStopsAtTheFullDisk) {
    Session s;
    uint64_t room = s.m.drive('A')->freeBytes();
    s.dir("C:\\SRC");
    // A.DAT is 512 bytes short of filling the diskette, so B.DAT's 1024 bytes cannot fit while
    // C.DAT's 10 would.
    s.file("C:\\SRC\\A.DAT", std::string(room - 512, 'a'));
    s.file("C:\\SRC\\B.DAT", std::string(1024, 'b'));
    s.file("C:\\SRC\\C.DAT", std::string(10, 'c'));
    // B.DAT's name is listed before the failure, but C.DAT is never listed. The copy stops at the
    // first file that fails instead of skipping to one that fits, and only A.DAT is counted.
    EXPECT_EQ(s.run("COPY \\SRC\\*.* A:"),
              lines({"A.DAT", "B.DAT", "Insufficient disk space", "        1 file(s) copied"}));
    EXPECT_TRUE(exists(s, "A:\\A.DAT"));
    EXPECT_FALSE(exists(s, "A:\\B.DAT"));
}

TEST(FullDiskette, RootDirectoryHasRoomForItsEntriesOnly) {
    Session s;
    // The 224 files are empty, so the diskette runs out of directory entries, not bytes. The next
    // file fails with "File creation error" instead of "Insufficient disk space".
    for (int i = 0; i < 224; ++i) s.file("A:\\F" + std::to_string(i), "");
    s.file("C:\\ONE.DAT", "1");
    EXPECT_EQ(s.run("COPY \\ONE.DAT A:"),
              lines({"File creation error", "        0 file(s) copied"}));
}

}  // namespace
}  // namespace vellor::dos::testing

namespace vellor::dos::testing {
namespace {

TEST(CopyStops, AtTheFirstFileThatCannotBeCopied) {
    Session s;
    s.workDisk();
    // AUNT.TXT is listed and then refused as its own copy. BANK.TXT is never listed, so nothing is
    // copied.
    EXPECT_EQ(s.run("COPY *.TXT"),
              lines({"AUNT.TXT", "File cannot be copied onto itself", "        0 file(s) copied"}));
    // Setup through typeLine, whose output is not checked: AUNT.TXT on A: is made read-only.
    s.m.typeLine("COPY AUNT.TXT A:");
    s.m.typeLine("ATTRIB +R A:AUNT.TXT");
    // The read-only A:AUNT.TXT stops the whole copy, so BANK.TXT, which would fit, is never
    // written.
    EXPECT_EQ(s.run("COPY *.TXT A:"),
              lines({"AUNT.TXT", "Access denied", "        0 file(s) copied"}));
    EXPECT_FALSE(exists(s, "A:\\BANK.TXT"));
}

}  // namespace
}  // namespace vellor::dos::testing
