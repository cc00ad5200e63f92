// CD, MD, RD, TREE and changing drives: exact screen lines, errors and the state afterwards.
#include "command_table.h"

namespace vellor::dos::testing {
namespace {

// Builds a check for a case's state afterwards. The given drive must be current, and that drive's
// own current directory, written by pathText with the drive letter, must equal path exactly.
std::function<void(Session&)> cwdIs(char drive, const char* path) {
    return [drive, path](Session& s) {
        EXPECT_EQ(s.m.currentDrive(), drive);
        EXPECT_EQ(pathText(drive, s.m.currentDir(drive)), path);
    };
}

// Builds a check that path does or does not exist once the command has run. On failure the message
// names the path.
std::function<void(Session&)> present(const char* path, bool there) {
    return [path, there](Session& s) { EXPECT_EQ(exists(s, path), there) << path; };
}

// Runs each case below through runCase, as the DIR table does. The check, when given, runs last on
// the same Session.
class DirectoryTable : public ::testing::TestWithParam<CommandCase> {};
TEST_P(DirectoryTable, PrintsExactly) {
    runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Directories, DirectoryTable,
    ::testing::Values(
        CommandCase{"CdShowsCurrent", true, {}, "CD", lines({"C:\\WORK"})},
        CommandCase{"CdOtherDriveShowsItsDirectory",
                    true,
                    {"MD A:\\GAMES", "CD A:\\GAMES"},
                    "CD A:",
                    lines({"A:\\GAMES"}),
                    cwdIs('C', "C:\\WORK")},
        CommandCase{"CdDown", true, {}, "CD LETTERS", {}, cwdIs('C', "C:\\WORK\\LETTERS")},
        CommandCase{"CdUp", true, {"CD LETTERS"}, "CD ..", {}, cwdIs('C', "C:\\WORK")},
        CommandCase{"CdDotDotWithoutSpace", true, {}, "CD..", {}, cwdIs('C', "C:\\")},
        CommandCase{"CdRootWithoutSpace", true, {"CD LETTERS"}, "CD\\", {}, cwdIs('C', "C:\\")},
        CommandCase{
            "CdDotDotAtRoot", false, {}, "CD ..", lines({"Invalid directory"}), cwdIs('C', "C:\\")},
        CommandCase{"CdMistyped",
                    true,
                    {},
                    "CD LETERS",
                    lines({"Invalid directory"}),
                    cwdIs('C', "C:\\WORK")},
        CommandCase{"CdToFile", true, {}, "CD AUNT.TXT", lines({"Invalid directory"})},
        CommandCase{"CdAbsolute", true, {}, "cd \\dos", {}, cwdIs('C', "C:\\DOS")},
        CommandCase{"CdSwitch",
                    true,
                    {},
                    "CD /X LETTERS",
                    lines({"Invalid switch - /X"}),
                    cwdIs('C', "C:\\WORK")},
        CommandCase{"MdSwitch", true, {}, "MD NEW/S", lines({"Invalid switch - /S"})},
        CommandCase{"CdTooMany", true, {}, "CD A B", lines({"Too many parameters"})},
        CommandCase{"CdNoDrive", true, {}, "CD Q:\\", lines({"Invalid drive"})},
        CommandCase{"CdLongNameCutTo8",
                    true,
                    {"MD LETTERSX"},
                    "CD LETTERSXYZ",
                    {},
                    cwdIs('C', "C:\\WORK\\LETTERSX")},
        CommandCase{"MdMakes", true, {}, "MD RECIPES", {}, present("C:\\WORK\\RECIPES", true)},
        CommandCase{"MdLongNameIsCut",
                    true,
                    {},
                    "MD VERYLONGNAME.TEXT",
                    {},
                    present("C:\\WORK\\VERYLONG.TEX", true)},
        CommandCase{"MdExisting", true, {}, "MD LETTERS", lines({"Unable to create directory"})},
        CommandCase{"MdOverFile", true, {}, "MD AUNT.TXT", lines({"Unable to create directory"})},
        CommandCase{"MdBadCharacter", true, {}, "MD A+B", lines({"Unable to create directory"})},
        CommandCase{
            "MdMissingParent", true, {}, "MD \\NO\\WHERE", lines({"Unable to create directory"})},
        CommandCase{"MdNothing", true, {}, "MD", lines({"Required parameter missing"})},
        CommandCase{"MdDeviceName", true, {}, "MD CON", lines({"Unable to create directory"})},
        CommandCase{
            "RdRemovesEmpty", true, {"MD OLD"}, "RD OLD", {}, present("C:\\WORK\\OLD", false)},
        CommandCase{"RdNotEmpty",
                    true,
                    {},
                    "RD LETTERS",
                    lines({"Invalid path, not directory,", "or directory not empty"}),
                    present("C:\\WORK\\LETTERS", true)},
        CommandCase{"RdFile",
                    true,
                    {},
                    "RD AUNT.TXT",
                    lines({"Invalid path, not directory,", "or directory not empty"})},
        CommandCase{"RdMissing",
                    true,
                    {},
                    "RD NOWHERE",
                    lines({"Invalid path, not directory,", "or directory not empty"})},
        CommandCase{"RdCurrent",
                    true,
                    {"MD OLD", "CD OLD"},
                    "RD \\WORK\\OLD",
                    lines({"Attempt to remove current directory - C:\\WORK\\OLD"})},
        CommandCase{"RdRoot",
                    true,
                    {},
                    "RD \\",
                    lines({"Invalid path, not directory,", "or directory not empty"})},
        CommandCase{"RdNothing", true, {}, "RMDIR", lines({"Required parameter missing"})},
        CommandCase{"RdAfterEmptying",
                    true,
                    {"DEL LETTERS\\*.*", "Y"},
                    "RD LETTERS",
                    {},
                    present("C:\\WORK\\LETTERS", false)},
        CommandCase{"DriveChange", false, {}, "A:", {}, cwdIs('A', "A:\\")},
        CommandCase{"DriveChangeKeepsEachDirectory",
                    true,
                    {"A:", "MD GAMES", "CD GAMES", "C:"},
                    "A:",
                    {},
                    cwdIs('A', "A:\\GAMES")},
        CommandCase{"DriveChangeLowerCase", false, {}, "a:", {}, cwdIs('A', "A:\\")},
        CommandCase{"NoSuchDrive",
                    false,
                    {},
                    "Q:",
                    lines({"Invalid drive"}),
                    cwdIs('C', "C:\\")},
        CommandCase{
            "TreeOfWork",
            true,
            {"MD LETTERS\\OLD", "MD SUMS"},
            "TREE",
            lines({"Directory PATH listing for Volume WORKDISK",
                   "Volume Serial Number is 1A2B-3C4D", "C:\\WORK", "\xC3\xC4\xC4\xC4LETTERS",
                   "\xB3   \xC0\xC4\xC4\xC4OLD", "\xC0\xC4\xC4\xC4SUMS"})},
        CommandCase{
            "TreeAscii",
            true,
            {"MD SUMS"},
            "TREE /A",
            lines({"Directory PATH listing for Volume WORKDISK",
                   "Volume Serial Number is 1A2B-3C4D", "C:\\WORK", "+---LETTERS", "\\---SUMS"})},
        CommandCase{"TreeFiles",
                    true,
                    {},
                    "TREE LETTERS /F",
                    lines({"Directory PATH listing for Volume WORKDISK",
                           "Volume Serial Number is 1A2B-3C4D", "C:\\WORK\\LETTERS", "    MAY.TXT",
                           "", "No subdirectories exist"})},
        CommandCase{"TreeNoSubdirectories",
                    false,
                    {},
                    "TREE A:\\",
                    lines({"Directory PATH listing", "Volume Serial Number is 2E4F-1A07", "A:\\",
                           "No subdirectories exist"})},
        CommandCase{"TreeBadPath", true, {}, "TREE NOWHERE", lines({"Invalid path - NOWHERE"})}),
    caseName);

// Each directory level is a directory entry; DOS keeps a current directory of at most 64
// characters, so making a path 200 levels deep stops with its message, and nothing breaks.
TEST(DirectoryDepth, TwoHundredLevelsStopAtTheLimit) {
    Session s;
    std::string path = "C:";
    int made = 0;
    for (int i = 0; i < 200; ++i) {
        // Each round adds one more level to the same path and makes it with MD. An empty result
        // means the directory was made; the first printed line ends the climb.
        path += "\\D";
        std::vector<std::string> out = s.run("MD " + path);
        if (!out.empty()) {
            // The only line MD prints once the path grows too long.
            EXPECT_EQ(out, lines({"Unable to create directory"}));
            break;
        }
        ++made;
    }
    EXPECT_EQ(made, 32);  // 32 times "\D" make 64 characters after the drive; one more is too many
    // path now holds one level past the deepest directory made, so CD into it reports an invalid
    // directory.
    std::vector<std::string> out = s.run("CD " + path);
    EXPECT_EQ(out, lines({"Invalid directory"}));
    // A 200-level path cut to 120 characters is C: and 59 levels, never split inside a "\D" pair.
    // The first 32 levels exist and the rest do not, so CD fails and DIR /B prints only that no
    // file was found.
    std::string deep = "C:";
    for (int i = 0; i < 200; ++i) deep += "\\D";
    EXPECT_EQ(s.run("CD " + deep.substr(0, 120)), lines({"Invalid directory"}));
    EXPECT_EQ(s.run("DIR " + deep.substr(0, 120) + " /B"), lines({"File not found"}));
}

}  // namespace
}  // namespace vellor::dos::testing
