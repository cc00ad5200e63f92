/*
 * Parses a command's tail into parameters and switches, and finds the table entry for the command
 * word of a typed line. The table is fixed and alphabetical, and each entry holds an internal or
 * external command with its handler and usage text. parseArgs runs splitWords first and then cuts
 * each word at its slashes. commandWordOf uses commandWordEnd, which asks findCommand whether a
 * dot or backslash ends the word. The table is built on the first call to allCommands, so the
 * pointers findCommand returns stay valid for the rest of the run.
 */
#include "dos/commands.h"

#include <algorithm>

namespace vellor::dos {

// The comparison is exact, and parseArgs stores switches in upper case, so callers must pass "W",
// not "w". A switch given twice still counts once.
bool Args::has(std::string_view sw) const {
    return std::find(switches.begin(), switches.end(), sw) != switches.end();
}

// Uses the first switch whose first character is sw, which must also be upper case. The value
// starts after an optional colon: "A:H" and "AH" both give "H". A bare "A" gives an empty string
// with found set to true, which tells it apart from an absent switch. from never exceeds the
// switch's length, because 2 is chosen only when there are at least two characters.
std::string Args::value(char sw, bool& found) const {
    found = false;
    for (const auto& s : switches) {
        if (!s.empty() && s[0] == sw) {
            found = true;
            size_t from = s.size() > 1 && s[1] == ':' ? 2 : 1;
            return s.substr(std::min(from, s.size()));
        }
    }
    return {};
}

// A quote toggles the quoted state and is kept in the word, so FIND "a b" X.TXT yields "a b" (with
// its quotes) and X.TXT. Runs of separators produce no empty words. An unclosed quote keeps the
// rest of the tail as one word.
std::vector<std::string> splitWords(std::string_view tail) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (char c : tail) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t' || c == ',' || c == ';' || c == '=')) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
            continue;
        }
        word += c;
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// A word that starts with a quote becomes one parameter as it stands. Any other word is cut before
// each slash: "A:/S" gives the parameter "A:" and the switch "S", and "/W/P" gives the switches
// "W" and "P". Parameters keep the case they were typed in.
Args parseArgs(std::string name, std::string_view tail) {
    Args a;
    a.name = std::move(name);
    a.tail = std::string(tail);
    for (const std::string& w : splitWords(tail)) {
        // "/W/P" and "A:/S" hold several items; quoted text stays whole.
        if (w.front() == '"') {
            a.params.push_back(w);
            continue;
        }
        size_t start = 0;
        while (start < w.size()) {
            // When the item starts at a slash, the search skips that slash, so the next slash ends
            // the item. Otherwise the first slash ends it. Later items always begin at a slash, so
            // no item is empty and front() below always has a character.
            size_t slash = w.find('/', start + (w[start] == '/' ? 1 : 0));
            std::string item =
                w.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (item.front() == '/') {
                // A bare "/", as in "DIR/", is dropped rather than stored as an empty switch.
                if (item.size() > 1) a.switches.push_back(upper(item.substr(1)));
            } else {
                a.params.push_back(item);
            }
            if (slash == std::string::npos) break;
            // The next item begins at the slash itself, so the next round sees it as a switch.
            start = slash;
        }
    }
    return a;
}

// Returns only files, in the order of dir.children; every directory entry is skipped whatever its
// name. Name matching is left to matchesPattern.
std::vector<Node*> matchingFiles(Node& dir, const std::string& pattern, bool withHidden) {
    std::vector<Node*> out;
    for (const auto& c : dir.children) {
        if (c->isDirectory()) continue;
        if (!withHidden && (c->attributes & (ATTR_HIDDEN | ATTR_SYSTEM))) continue;
        if (matchesPattern(c->name, pattern)) out.push_back(c.get());
    }
    return out;
}

// Worked cases with an existing directory C:\WORK. The parts ["WORK"] give WORK with "*.*".
// ["WORK","*.TXT"] give WORK with "*.TXT". ["WORK","A.TXT"] give WORK with "A.TXT", even if that
// file is absent. pattern is written before the last existence check, so it can be set even when
// nullptr is returned.
Node* specDirectory(Machine& m, const ResolvedPath& path, std::string& pattern) {
    if (!path.valid) return nullptr;
    Drive* d = m.drive(path.drive);
    if (d == nullptr) return nullptr;
    if (path.parts.empty()) {
        pattern = "*.*";
        return &d->root();
    }
    // A name with wildcards is always a pattern. A plain name is first tried as a directory. If it
    // is a file or missing, it falls through and becomes a pattern in its parent.
    if (!hasWildcards(path.parts.back())) {
        Node* n = d->find(path.parts);
        if (n != nullptr && n->isDirectory()) {
            pattern = "*.*";
            return n;
        }
    }
    pattern = path.parts.back();
    // The parent is all but the last part; a parent that is a file or missing gives nullptr.
    std::vector<std::string> dirParts(path.parts.begin(), path.parts.end() - 1);
    Node* dir = d->find(dirParts);
    return dir != nullptr && dir->isDirectory() ? dir : nullptr;
}

// any records whether the current line holds characters not yet stored, so a final newline adds no
// empty line. "A\r\nB" gives ["A","B"], "A\r\n" gives ["A"], and empty data gives none. Only a CR
// right before the line end is stripped; a CR elsewhere stays in the text.
std::vector<std::string> textLines(const std::string& data) {
    std::vector<std::string> lines;
    std::string line;
    bool any = false;
    for (char c : data) {
        // Text before the mark on the same line is still kept by the check after the loop.
        if (c == EOF_MARK) break;
        any = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
            any = false;
            continue;
        }
        line += c;
    }
    if (any) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Prints the upper and lower 16 bits, each as four upper-case hex digits: 0x00010002 gives
// "0001-0002". The nine characters and the terminator fit in the 16-byte buffer.
std::string serialText(uint32_t serial) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X-%04X", serial >> 16, serial & 0xFFFF);
    return buf;
}

std::string number(uint64_t n) {
    return std::to_string(n);
}

namespace {

// Each entry holds a name, a handler, whether the command is an external program, and a usage
// text. Names must be upper case, because findCommand compares exactly. The aliases CHDIR, ERASE,
// MKDIR, RENAME and RMDIR reuse the handler of their short form but have their own usage text. The
// external flag also decides in commandWordEnd whether a name followed by a dot is split.
std::vector<CommandInfo> makeTable() {
    // Short usage texts for "/?" and HELP, in this system's own words.
    return {
        {"ATTRIB", cmdAttrib, true,
         "Shows or changes the attributes of files.\n"
         "\n"
         "ATTRIB [+R|-R] [+A|-A] [+S|-S] [+H|-H] [[drive:][path]name] [/S]\n"
         "\n"
         "  +R -R  read-only on or off     +H -H  hidden on or off\n"
         "  +A -A  archive on or off       +S -S  system on or off\n"
         "  /S     also the files in every subdirectory"},
        {"CALL", cmdCall, false,
         "Runs another batch file and comes back.\n"
         "\n"
         "CALL [drive:][path]name [parameters]"},
        {"CD", cmdCd, false,
         "Shows or changes the current directory.\n"
         "\n"
         "CD [drive:][path]\n"
         "CD ..\n"
         "\n"
         "  ..       the parent directory\n"
         "  CD       alone shows the current drive and directory\n"
         "  CD A:    shows the current directory of drive A"},
        {"CHDIR", cmdCd, false,
         "Shows or changes the current directory (same as CD).\n"
         "\n"
         "CHDIR [drive:][path]\n"
         "CHDIR .."},
        {"CHKDSK", cmdChkdsk, true,
         "Checks a disk and reports on its space and files.\n"
         "\n"
         "CHKDSK [drive:][[path]name] [/F] [/V]\n"
         "\n"
         "  /F  repair what is found\n"
         "  /V  name every file while checking"},
        {"CLS", cmdCls, false,
         "Clears the screen.\n"
         "\n"
         "CLS"},
        {"COPY", cmdCopy, false,
         "Copies files.\n"
         "\n"
         "COPY source [+ source ...] [destination]\n"
         "\n"
         "  source       the file or files to copy (wildcards allowed)\n"
         "  destination  a directory or a new name\n"
         "\n"
         "Several sources joined with + are copied into one file."},
        {"DATE", cmdDate, false,
         "Shows or sets the date.\n"
         "\n"
         "DATE [mm-dd-yy]\n"
         "\n"
         "Without a date, DATE shows today's date and asks for a new one;\n"
         "ENTER keeps it."},
        {"DEL", cmdDel, false,
         "Deletes files.\n"
         "\n"
         "DEL [drive:][path]name [/P]\n"
         "ERASE [drive:][path]name [/P]\n"
         "\n"
         "  name  the file or files to delete (wildcards allowed)\n"
         "  /P    ask before each file"},
        {"DIR", cmdDir, false,
         "Lists the files and subdirectories of a directory.\n"
         "\n"
         "DIR [drive:][path][name] [/P] [/W] [/A[:attributes]] [/O[:order]]\n"
         "    [/S] [/B] [/L]\n"
         "\n"
         "  /P  stop after each screenful\n"
         "  /W  wide list, names only\n"
         "  /A  with these attributes: D H S R A (- for not)\n"
         "  /O  sorted: N name, E extension, S size, D date, G directories\n"
         "      first (- reverses)\n"
         "  /S  also every subdirectory\n"
         "  /B  names only, no heading or totals\n"
         "  /L  names in small letters"},
        {"DISKCOPY", cmdDiskcopy, true,
         "Copies a whole diskette onto another of the same kind.\n"
         "\n"
         "DISKCOPY [drive1: [drive2:]] [/V]\n"
         "\n"
         "  /V  verify the copy\n"
         "\n"
         "With one drive, DISKCOPY asks in turn for the SOURCE and the TARGET\n"
         "diskette. Everything on the target is replaced."},
        {"ECHO", cmdEcho, false,
         "Shows a message, or turns the echoing of commands on or off.\n"
         "\n"
         "ECHO [ON | OFF]\n"
         "ECHO [message]\n"
         "\n"
         "ECHO alone tells whether echoing is on."},
        {"ERASE", cmdDel, false,
         "Deletes files (same as DEL).\n"
         "\n"
         "ERASE [drive:][path]name [/P]"},
        {"FIND", cmdFind, true,
         "Finds the lines that hold a text.\n"
         "\n"
         "FIND [/V] [/C] [/N] [/I] \"text\" [[drive:][path]name ...]\n"
         "\n"
         "  /V  the lines without the text\n"
         "  /C  only count the lines\n"
         "  /N  number the lines\n"
         "  /I  capitals and small letters alike"},
        {"FOR", cmdFor, false,
         "Runs a command once for each item of a set.\n"
         "\n"
         "FOR %x IN (set) DO command\n"
         "\n"
         "  %x       a one-letter variable (%%x in a batch file)\n"
         "  (set)    names or wildcards\n"
         "  command  the command, with %x where the item goes"},
        {"FORMAT", cmdFormat, true,
         "Prepares a disk for use; everything on it is lost.\n"
         "\n"
         "FORMAT drive: [/V[:label]] [/Q] [/S]\n"
         "\n"
         "  /V:label  give the volume label at once\n"
         "  /Q        quick format\n"
         "  /S        copy the system files onto the disk"},
        {"GOTO", cmdGoto, false,
         "Continues a batch file at a label.\n"
         "\n"
         "GOTO label\n"
         "\n"
         "The label stands on a line of its own, after a colon: :label"},
        {"HELP", cmdHelp, true,
         "Lists the commands, or shows how to use one.\n"
         "\n"
         "HELP [command]\n"
         "\n"
         "A command followed by /? shows the same."},
        {"IF", cmdIf, false,
         "Runs a command in a batch file only when a condition holds.\n"
         "\n"
         "IF [NOT] EXIST name command\n"
         "IF [NOT] text1==text2 command\n"
         "IF [NOT] ERRORLEVEL number command\n"
         "\n"
         "  NOT          run it when the condition does not hold\n"
         "  EXIST name   the file is there\n"
         "  text1==text2 the two texts are the same"},
        {"LABEL", cmdLabel, true,
         "Gives a disk a volume label, changes it or removes it.\n"
         "\n"
         "LABEL [drive:][label]"},
        {"MD", cmdMd, false,
         "Makes a directory.\n"
         "\n"
         "MD [drive:]path\n"
         "MKDIR [drive:]path"},
        {"MKDIR", cmdMd, false,
         "Makes a directory (same as MD).\n"
         "\n"
         "MKDIR [drive:]path"},
        {"MORE", cmdMore, true,
         "Shows text one screenful at a time.\n"
         "\n"
         "MORE < [drive:][path]name\n"
         "command | MORE"},
        {"PATH", cmdPath, false,
         "Shows or sets the directories searched for programs.\n"
         "\n"
         "PATH [[drive:]path[;...]]\n"
         "PATH ;\n"
         "\n"
         "  PATH ;   search only the current directory\n"
         "  PATH     alone shows the search path"},
        {"PAUSE", cmdPause, false,
         "Waits in a batch file until a key is pressed.\n"
         "\n"
         "PAUSE"},
        {"PROMPT", cmdPrompt, false,
         "Changes the command prompt.\n"
         "\n"
         "PROMPT [text]\n"
         "\n"
         "  $P drive and directory  $G >  $L <  $B |  $Q =  $$ $\n"
         "  $N drive  $D date  $T time  $V version  $_ new line\n"
         "  $E escape  $H erase one character\n"
         "\n"
         "PROMPT alone goes back to the plain prompt."},
        {"RD", cmdRd, false,
         "Removes an empty directory.\n"
         "\n"
         "RD [drive:]path\n"
         "RMDIR [drive:]path"},
        {"REM", cmdRem, false,
         "A remark in a batch file or CONFIG.SYS; it does nothing.\n"
         "\n"
         "REM [text]"},
        {"REN", cmdRen, false,
         "Gives files new names.\n"
         "\n"
         "REN [drive:][path]name newname\n"
         "RENAME [drive:][path]name newname\n"
         "\n"
         "The new name has no drive or path; wildcards keep the old characters."},
        {"RENAME", cmdRen, false,
         "Gives files new names (same as REN).\n"
         "\n"
         "RENAME [drive:][path]name newname"},
        {"RMDIR", cmdRd, false,
         "Removes an empty directory (same as RD).\n"
         "\n"
         "RMDIR [drive:]path"},
        {"SET", cmdSet, false,
         "Shows, sets or removes environment variables.\n"
         "\n"
         "SET [name=[text]]\n"
         "\n"
         "  SET         alone lists them all\n"
         "  SET name=   removes one"},
        {"SHIFT", cmdShift, false,
         "Moves the parameters of a batch file down by one: %2 becomes %1.\n"
         "\n"
         "SHIFT"},
        {"SORT", cmdSort, true,
         "Sorts lines of text.\n"
         "\n"
         "SORT [/R] [/+n] < [drive:][path]name\n"
         "command | SORT [/R] [/+n]\n"
         "\n"
         "  /R   reverse order\n"
         "  /+n  sort on the characters from column n"},
        {"TIME", cmdTime, false,
         "Shows or sets the time.\n"
         "\n"
         "TIME [hh:mm[:ss]]\n"
         "\n"
         "Without a time, TIME shows the time and asks for a new one;\n"
         "ENTER keeps it."},
        {"TREE", cmdTree, true,
         "Draws the directories of a drive or path as a tree.\n"
         "\n"
         "TREE [drive:][path] [/F] [/A]\n"
         "\n"
         "  /F  the files too\n"
         "  /A  plain characters for the lines"},
        {"TYPE", cmdType, false,
         "Shows what a text file holds.\n"
         "\n"
         "TYPE [drive:][path]name"},
        {"VER", cmdVer, false,
         "Shows the version of DOS.\n"
         "\n"
         "VER"},
        {"VOL", cmdVol, false,
         "Shows a disk's volume label and serial number.\n"
         "\n"
         "VOL [drive:]"},
        {"XCOPY", cmdXcopy, true,
         "Copies files and whole directory trees.\n"
         "\n"
         "XCOPY source [destination] [/S [/E]] [/A | /M] [/D:date] [/P] [/V] [/W]\n"
         "\n"
         "  /S       the subdirectories too, except empty ones\n"
         "  /E       with /S: the empty ones as well\n"
         "  /A       only files marked for backup (archive attribute)\n"
         "  /M       as /A, and take the mark off the source files\n"
         "  /D:date  only files changed on or after the date\n"
         "  /P       ask before each file\n"
         "  /V       verify each copy\n"
         "  /W       wait for a key before starting"},
    };
}

}  // namespace

// Skips leading blanks, tabs and any number of '@' characters, and returns their count in start.
// The word then runs up to the first blank, tab, comma, semicolon, equals sign, slash or plus.
// "@ECHO OFF" gives start 1 and end 5; "DIR/W" ends at 3.
size_t commandWordEnd(std::string_view line, size_t& start) {
    start = 0;
    while (start < line.size() &&
           (line[start] == ' ' || line[start] == '\t' || line[start] == '@')) {
        ++start;
    }
    size_t end = start;
    while (end < line.size() &&
           std::string_view(" \t,;=/+").find(line[end]) == std::string_view::npos) {
        ++end;
    }
    std::string_view word = line.substr(start, end - start);
    // A dot or backslash ends the word only when the text before it names an internal command.
    // "CD.." and "CD\DOS" end after CD, while "TREE.COM" (external) and "AUTOEXEC.BAT" (no
    // command) stay whole, so program file names reach the program search intact. A leading dot or
    // backslash (cut 0) never splits.
    size_t cut = word.find_first_of(".\\");
    if (cut != std::string_view::npos && cut > 0) {
        const CommandInfo* info = findCommand(upper(word.substr(0, cut)));
        if (info != nullptr && !info->external) end = start + cut;
    }
    return end;
}

std::string commandWordOf(std::string_view line) {
    size_t start = 0;
    size_t end = commandWordEnd(line, start);
    return upper(line.substr(start, end - start));
}

// A function-local static is built on the first call, with its initialisation guarded by the
// language even across threads, and it lives until exit.
const std::vector<CommandInfo>& allCommands() {
    static const std::vector<CommandInfo> kTable = makeTable();
    return kTable;
}

// Scans the table in order with an exact, case-sensitive comparison. "dir" finds nothing, so
// callers upper-case first, as commandWordOf does.
const CommandInfo* findCommand(std::string_view name) {
    for (const auto& c : allCommands()) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

}  // namespace vellor::dos
