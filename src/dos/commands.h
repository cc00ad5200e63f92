// The command table and the helpers the commands share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/machine.h"
#include "dos/routine.h"

namespace vellor::dos {

// A command's words after its name. DOS splits switches even without spaces ("/W/P").
struct Args {
    std::string name;                   // command word as typed, upper case
    std::string tail;                   // everything after the command word, as typed
    std::vector<std::string> params;    // words that are not switches
    std::vector<std::string> switches;  // upper case, without the '/'
    bool has(std::string_view sw) const;
    // A switch with a value, "/A:H" or "/AH" -> "H"; found tells whether the switch was given.
    std::string value(char sw, bool& found) const;
};
Args parseArgs(std::string name, std::string_view tail);
// Words of a tail, split on blanks, commas, semicolons and '='; quoted text kept whole.
std::vector<std::string> splitWords(std::string_view tail);

// The command word of a line as the interpreter reads it: upper case, "@" dropped, and split
// from what follows at a blank or a switch ("DIR/W" -> DIR) or, for internal commands, at a
// dot or backslash ("CD.." -> CD).
std::string commandWordOf(std::string_view line);
// Where in the line the command word ends (after any leading blanks and "@").
size_t commandWordEnd(std::string_view line, size_t& start);

using CommandFunction = Routine (*)(Machine&, const Args&);
struct CommandInfo {
    const char* name;
    CommandFunction run;
    bool external;      // a program file in C:\DOS, found along PATH
    const char* usage;  // short text for "/?" and HELP; lines separated by '\n'
};
// Internal or external command of that name (upper case); nullptr when there is none.
const CommandInfo* findCommand(std::string_view name);
const std::vector<CommandInfo>& allCommands();

// Messages used by several commands, word for word.
inline constexpr const char* MSG_BAD_COMMAND = "Bad command or file name";
inline constexpr const char* MSG_FILE_NOT_FOUND = "File not found";
inline constexpr const char* MSG_PATH_NOT_FOUND = "Path not found";
inline constexpr const char* MSG_INVALID_DIRECTORY = "Invalid directory";
inline constexpr const char* MSG_INVALID_DRIVE = "Invalid drive";
inline constexpr const char* MSG_ACCESS_DENIED = "Access denied";
inline constexpr const char* MSG_TOO_MANY_PARAMS = "Too many parameters";
inline constexpr const char* MSG_REQUIRED_PARAM = "Required parameter missing";
inline constexpr const char* MSG_INVALID_SWITCH = "Invalid switch";
inline constexpr const char* MSG_INVALID_PATH = "Invalid path";
inline constexpr const char* MSG_SYNTAX = "Syntax error";
inline constexpr const char* MSG_DISK_FULL = "Insufficient disk space";

// Files of a directory matching a pattern, in directory order. Hidden and system files are left
// out unless asked for; "." and ".." never.
std::vector<Node*> matchingFiles(Node& dir, const std::string& pattern, bool withHidden);
// Splits a resolved path of files into its directory and pattern: an existing directory
// stands for all its files. Returns nullptr when the directory does not exist.
Node* specDirectory(Machine& m, const ResolvedPath& path, std::string& pattern);
// A file's lines (CR LF or LF), stopping at the ^Z end-of-file mark.
std::vector<std::string> textLines(const std::string& data);
// Thousands without separators, as the DOS of the lessons prints sizes.
std::string number(uint64_t n);
std::string serialText(uint32_t serial);  // "1A2B-3C4D"

// --- The commands, by group --------------------------------------------------------------
Routine cmdDir(Machine& m, const Args& a);
Routine cmdCd(Machine& m, const Args& a);
Routine cmdMd(Machine& m, const Args& a);
Routine cmdRd(Machine& m, const Args& a);
Routine cmdTree(Machine& m, const Args& a);
Routine cmdCopy(Machine& m, const Args& a);
Routine cmdXcopy(Machine& m, const Args& a);
Routine cmdDel(Machine& m, const Args& a);
Routine cmdRen(Machine& m, const Args& a);
Routine cmdType(Machine& m, const Args& a);
Routine cmdAttrib(Machine& m, const Args& a);
Routine cmdVer(Machine& m, const Args& a);
Routine cmdCls(Machine& m, const Args& a);
Routine cmdVol(Machine& m, const Args& a);
Routine cmdLabel(Machine& m, const Args& a);
Routine cmdDate(Machine& m, const Args& a);
Routine cmdTime(Machine& m, const Args& a);
Routine cmdPath(Machine& m, const Args& a);
Routine cmdPrompt(Machine& m, const Args& a);
Routine cmdSet(Machine& m, const Args& a);
Routine cmdEcho(Machine& m, const Args& a);
Routine cmdRem(Machine& m, const Args& a);
Routine cmdPause(Machine& m, const Args& a);
Routine cmdHelp(Machine& m, const Args& a);
Routine cmdFormat(Machine& m, const Args& a);
Routine cmdDiskcopy(Machine& m, const Args& a);
Routine cmdChkdsk(Machine& m, const Args& a);
Routine cmdMore(Machine& m, const Args& a);
Routine cmdSort(Machine& m, const Args& a);
Routine cmdFind(Machine& m, const Args& a);
Routine cmdIf(Machine& m, const Args& a);
Routine cmdGoto(Machine& m, const Args& a);
Routine cmdFor(Machine& m, const Args& a);
Routine cmdCall(Machine& m, const Args& a);
Routine cmdShift(Machine& m, const Args& a);

}  // namespace vellor::dos
