/*
 * Turns the lines of an exercise text into an Exercise. It covers the start directory, volume
 * labels, whether drive A holds a diskette, the directories and files to create with their
 * contents, and the tasks with their goals and model solution. Each problem is recorded with its
 * 1-based line number and parsing goes on, so one pass reports them all. Only when the text has no
 * problems does a Practice built from it type the SOLVE lines. The run then checks the start
 * state, the command words of TYPED goals and that every task is met. Success means this call
 * added no problem to the caller's list.
 */
#include "dos/exercise.h"

#include <sstream>

#include "dos/commands.h"
#include "dos/names.h"
#include "dos/practice.h"

namespace vellor::dos {

bool isExerciseText(const std::vector<std::string>& lines) {
    // The marker is compared exactly, so lower case or trailing blanks make the text fail.
    return !lines.empty() && lines.front() == "EXERCISE";
}

namespace {

constexpr size_t kMaxTaskColumns = 60;

std::string trim(std::string_view text) {
    // Blank means space, tab or CR, so a line read with CR LF still trims. An all-blank text gives
    // an empty string.
    size_t a = text.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    size_t b = text.find_last_not_of(" \t\r");
    return std::string(text.substr(a, b - a + 1));
}

// Removes the first word from text and returns it, leaving the remainder trimmed. " GOAL  EXISTS
// C:\X" returns "GOAL" and leaves "EXISTS C:\X". Empty text returns an empty word and stays empty.
std::string takeWord(std::string& text) {
    text = trim(text);
    size_t end = text.find_first_of(" \t");
    std::string word = text.substr(0, end);
    text = end == std::string::npos ? std::string() : trim(text.substr(end));
    return word;
}

// A full path "X:\DIR\NAME.EXT" on drive A or C whose every part is already a proper 8.3
// name; gives the drive and parts, or an explanation.
bool fullPath(const std::string& text, char& drive, std::vector<std::string>& parts,
              std::string& why) {
    parts.clear();
    std::string u = upper(text);
    if (u.size() < 3 || u[1] != ':' || u[2] != '\\') {
        why = "\"" + text + "\" is not a full path such as C:\\DIR\\NAME.TXT";
        return false;
    }
    drive = u[0];
    if (drive != 'A' && drive != 'C') {
        why = "drive " + u.substr(0, 2) + " does not exist (only A: and C:)";
        return false;
    }
    std::string rest = u.substr(3);
    if (rest.empty()) return true;
    // One trailing backslash is allowed, as in "C:\DIR\". A doubled backslash leaves an empty
    // part, which the test below rejects.
    if (rest.back() == '\\') rest.pop_back();
    std::stringstream ss(rest);
    std::string part;
    while (std::getline(ss, part, '\\')) {
        std::string name = normalizeName(part, false);
        // normalizeName must leave the part unchanged, so only names already in 8.3 form pass. The
        // text was upper-cased first, so lower-case input is accepted.
        if (name.empty() || name != part || name == "." || name == ".." || isDeviceName(name)) {
            why = "\"" + part + "\" is not a valid 8.3 file name";
            return false;
        }
        parts.push_back(name);
    }
    return true;
}

// Each blank-separated word must be exactly a sign and one letter, so "+R+H" fails. Bits are ORed,
// so "+R -R" sets the bit in both masks. Empty text is an error.
bool parseAttributeChanges(const std::string& text, uint8_t& set, uint8_t& clear,
                           std::string& why) {
    set = 0;
    clear = 0;
    std::stringstream ss(upper(text));
    std::string w;
    bool any = false;
    while (ss >> w) {
        uint8_t bit = 0;
        if (w.size() == 2) {
            switch (w[1]) {
                case 'R':
                    bit = ATTR_READONLY;
                    break;
                case 'H':
                    bit = ATTR_HIDDEN;
                    break;
                case 'S':
                    bit = ATTR_SYSTEM;
                    break;
                case 'A':
                    bit = ATTR_ARCHIVE;
                    break;
                default:
                    break;
            }
        }
        if (bit == 0 || (w[0] != '+' && w[0] != '-')) {
            why = "\"" + w + "\" is not one of +R -R +H -H +S -S +A -A";
            return false;
        }
        (w[0] == '+' ? set : clear) |= bit;
        any = true;
    }
    if (!any) why = "ATTRIB goal needs attributes such as +R";
    return any;
}

// Upper-cases the text and joins its words with single spaces: "  dir   a:" becomes "DIR A:".
std::string normalizeTyped(const std::string& text) {
    std::stringstream ss(upper(text));
    std::string w;
    std::string out;
    while (ss >> w) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

// A FILE line's optional date, time and attributes, in any order after the path.
bool fileDetails(std::string rest, StartEntry& e, std::string& why) {
    // Each word is classified by what it contains: a dash or slash makes a date, otherwise a colon
    // makes a time, otherwise it is attribute letters. A later date or time replaces an earlier
    // one, and attribute letters add to those already set.
    while (!rest.empty()) {
        std::string w = takeWord(rest);
        if (w.find('-') != std::string::npos || w.find('/') != std::string::npos) {
            auto d = parseDate(w);
            if (!d) {
                why = "\"" + w + "\" is not a date such as 05-04-93";
                return false;
            }
            e.date = *d;
        } else if (w.find(':') != std::string::npos) {
            auto t = parseTime(w);
            if (!t) {
                why = "\"" + w + "\" is not a time such as 10:15a";
                return false;
            }
            e.time = *t;
        } else {
            for (char c : upper(w)) {
                switch (c) {
                    case 'R':
                        e.attributes |= ATTR_READONLY;
                        break;
                    case 'H':
                        e.attributes |= ATTR_HIDDEN;
                        break;
                    case 'S':
                        e.attributes |= ATTR_SYSTEM;
                        break;
                    case 'A':
                        e.attributes |= ATTR_ARCHIVE;
                        break;
                    default:
                        why = "\"" + w + "\" is not a date, a time or attributes (R H S A)";
                        return false;
                }
            }
        }
    }
    return true;
}

// The kind word is compared as written, so "exists" is unknown. TYPED, SHOWN and DRIVE take no
// path. The path kinds first require a full path and store it as pathText with its drive. An
// unknown kind still takes one word before it is reported.
bool parseGoal(const std::string& kindWord, std::string rest, Goal& g, std::string& why) {
    std::string kind = kindWord;
    auto needText = [&]() {
        if (rest.empty()) why = kind + " goal needs a text";
        return !rest.empty();
    };
    if (kind == "TYPED") {
        g.kind = GoalKind::Typed;
        g.text = normalizeTyped(rest);
        if (g.text.empty()) {
            why = "TYPED goal needs a command";
            return false;
        }
        return true;
    }
    if (kind == "SHOWN") {
        g.kind = GoalKind::Shown;
        // SHOWN and HOLDS keep the text's case as written.
        g.text = rest;
        return needText();
    }
    if (kind == "DRIVE") {
        g.kind = GoalKind::Drive;
        std::string u = upper(rest);
        if (u.size() != 2 || u[1] != ':' || (u[0] != 'A' && u[0] != 'C')) {
            why = "DRIVE goal needs A: or C:";
            return false;
        }
        g.drive = u[0];
        return true;
    }
    std::string pathWord = takeWord(rest);
    char drive = 'C';
    std::vector<std::string> parts;
    if (kind == "EXISTS" || kind == "MISSING" || kind == "HOLDS" || kind == "ATTRIB" ||
        kind == "CWD") {
        if (pathWord.empty()) {
            why = kind + " goal needs a path";
            return false;
        }
        if (!fullPath(pathWord, drive, parts, why)) return false;
        g.path = pathText(drive, parts);
        g.drive = drive;
    }
    if (kind == "EXISTS" || kind == "MISSING" || kind == "CWD") {
        g.kind = kind == "EXISTS"    ? GoalKind::Exists
                 : kind == "MISSING" ? GoalKind::Missing
                                     : GoalKind::Cwd;
        if (!rest.empty()) {
            why = "unexpected text after the path: \"" + rest + "\"";
            return false;
        }
        return true;
    }
    if (kind == "HOLDS") {
        g.kind = GoalKind::Holds;
        g.text = rest;
        return needText();
    }
    if (kind == "ATTRIB") {
        g.kind = GoalKind::Attrib;
        return parseAttributeChanges(rest, g.attributesSet, g.attributesClear, why);
    }
    why = "unknown goal kind \"" + kindWord +
          "\" (TYPED SHOWN EXISTS MISSING HOLDS ATTRIB CWD DRIVE)";
    return false;
}

}  // namespace

bool parseExercise(const std::vector<std::string>& lines, Exercise& out,
                   std::vector<ExerciseProblem>& problems) {
    return parseExercise(lines, out, problems, 80, 25);
}

bool parseExercise(const std::vector<std::string>& lines, Exercise& out,
                   std::vector<ExerciseProblem>& problems, int columns, int rows) {
    // out is reset, but problems is only appended to; before marks where this call's problems
    // start.
    out = Exercise();
    size_t before = problems.size();
    auto problem = [&](int line, std::string message) {
        problems.push_back({line, std::move(message)});
    };
    if (!isExerciseText(lines)) {
        problem(1, "an exercise starts with the line EXERCISE");
        return false;
    }
    StartEntry* file = nullptr;
    bool startSeen = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        int lineNo = static_cast<int>(i) + 1;
        const std::string& raw = lines[i];
        // The bar is tested before trimming, so it must stand in column one. One space after it is
        // dropped and CR LF is added: "| Hello" adds "Hello\r\n".
        if (!raw.empty() && raw[0] == '|') {
            if (file == nullptr) {
                problem(lineNo, "a \"|\" contents line belongs after a FILE line");
                continue;
            }
            std::string text = raw.substr(1);
            if (!text.empty() && text[0] == ' ') text.erase(0, 1);
            file->contents += text + "\r\n";
            continue;
        }
        std::string rest = trim(raw);
        // Blank and ';' lines are skipped before file is cleared, so they do not end a file's
        // contents and add nothing to them.
        if (rest.empty() || rest[0] == ';') continue;
        // Any keyword line ends the contents. This also keeps the pointer into out.entries valid,
        // because entries only grows on a keyword line, after file is cleared.
        file = nullptr;
        std::string keyword = takeWord(rest);
        std::string why;
        if (keyword == "START") {
            char drive = 'C';
            std::vector<std::string> parts;
            if (startSeen) {
                problem(lineNo, "START given twice");
            } else if (!fullPath(rest, drive, parts, why)) {
                problem(lineNo, why);
            } else {
                out.startDrive = drive;
                // Drops the leading drive letter and colon, keeping the part from the backslash
                // on.
                out.startDirectory = pathText(drive, parts).substr(2);
                out.startLine = lineNo;
            }
            // Set even when the path was bad, so a second START is still reported as given twice.
            startSeen = true;
        } else if (keyword == "LABEL") {
            std::string driveWord = upper(takeWord(rest));
            // The label is the rest of the line, upper-cased, and may hold inner spaces; an empty
            // label passes the checks.
            std::string label = upper(rest);
            if (driveWord.size() != 2 || driveWord[1] != ':' ||
                (driveWord[0] != 'A' && driveWord[0] != 'C')) {
                problem(lineNo, "LABEL needs the drive A: or C: and a label");
            } else if (label.size() > 11) {
                problem(lineNo, "a volume label has at most 11 characters");
            } else {
                bool good = true;
                for (char c : label) {
                    if (c != ' ' && !isNameChar(static_cast<uint8_t>(c))) good = false;
                }
                if (!good) {
                    problem(lineNo, "the volume label holds a character DOS refuses");
                } else {
                    out.labels.push_back({driveWord[0], label});
                }
            }
        } else if (keyword == "NODISK") {
            if (upper(rest) != "A:") {
                problem(lineNo, "NODISK names the diskette drive: NODISK A:");
            } else {
                out.diskInA = false;
            }
        } else if (keyword == "DIR" || keyword == "FILE") {
            std::string pathWord = takeWord(rest);
            StartEntry e;
            e.directory = keyword == "DIR";
            e.line = lineNo;
            char drive = 'C';
            std::vector<std::string> parts;
            if (!fullPath(pathWord, drive, parts, why)) {
                problem(lineNo, why);
                continue;
            }
            if (parts.empty()) {
                problem(lineNo, "the root directory always exists");
                continue;
            }
            std::vector<std::string> dirParts = parts;
            if (!e.directory) dirParts.pop_back();
            // Measures the containing directory for a FILE and the directory itself for a DIR,
            // without the drive and colon. C:\WORK\NOTES.TXT measures "\WORK", 5 characters.
            if (pathText(drive, dirParts).size() - 2 > kMaxDirectoryPath) {
                problem(
                    lineNo,
                    "the directory path is longer than DOS allows (64 characters after the drive)");
                continue;
            }
            e.path = pathText(drive, parts);
            if (e.directory && !rest.empty()) {
                problem(lineNo, "unexpected text after the directory: \"" + rest + "\"");
                continue;
            }
            if (!e.directory && !fileDetails(rest, e, why)) {
                problem(lineNo, why);
                continue;
            }
            out.entries.push_back(std::move(e));
            if (!out.entries.back().directory) file = &out.entries.back();
        } else if (keyword == "TASK") {
            if (rest.empty()) {
                problem(lineNo, "TASK needs the sentence shown to the learner");
            } else if (rest.size() > kMaxTaskColumns) {
                problem(lineNo, "the task sentence is longer than 60 columns");
            }
            // The task is kept even when it was reported. Its GOAL lines still attach to it,
            // instead of being reported as coming before any TASK.
            out.tasks.push_back({rest, {}, lineNo});
        } else if (keyword == "GOAL") {
            std::string kind = takeWord(rest);
            Goal g;
            g.line = lineNo;
            if (out.tasks.empty()) {
                problem(lineNo, "GOAL comes before any TASK");
            } else if (!parseGoal(kind, rest, g, why)) {
                problem(lineNo, why);
            } else {
                out.tasks.back().goals.push_back(std::move(g));
            }
        } else if (keyword == "SOLVE") {
            // The line as typed, after "SOLVE " (an empty SOLVE presses only Enter).
            std::string typed = raw.size() > 6 ? raw.substr(6) : std::string();
            // solutionLines stays index for index with solution.
            out.solution.push_back(typed);
            out.solutionLines.push_back(lineNo);
        } else {
            problem(lineNo,
                    "unknown keyword \"" + keyword +
                        "\" (START LABEL NODISK DIR FILE TASK GOAL SOLVE, or | for contents)");
        }
    }
    // Reported at the last line, since lines.size() is that line's 1-based number.
    if (out.tasks.empty()) problem(static_cast<int>(lines.size()), "the exercise has no TASK");
    for (const auto& t : out.tasks) {
        if (t.goals.empty()) problem(t.line, "this task has no GOAL");
    }
    // TYPED goals name commands the simulator knows, a drive, or a program file that exists
    // once the model solution has run (a batch file it writes).
    if (problems.size() != before) return false;

    Practice run(out, columns, rows);
    // A start state the Practice cannot build stops the check before any SOLVE line is typed.
    if (!run.startProblem().empty()) {
        problem(run.startProblemLine(), run.startProblem());
        return false;
    }
    // Every SOLVE line is typed, in order, before any goal is looked at.
    for (const std::string& line : out.solution) run.typeLine(line);
    for (const auto& t : out.tasks) {
        for (const auto& g : t.goals) {
            if (g.kind != GoalKind::Typed) continue;
            std::string word = commandWordOf(g.text);
            // A bare drive change such as "A:" passes without a lookup.
            if (word.size() == 2 && word[1] == ':') continue;
            if (findCommand(word) != nullptr) continue;
            char where = 'C';
            // where receives the drive of the program found; only whether a program exists matters
            // here.
            if (run.machine().findProgram(word, where) != nullptr) continue;
            problem(g.line, "TYPED names \"" + word + "\", which is no DOS command here");
        }
    }
    if (!run.allDone()) {
        // currentTask() is used as an index into out.tasks, and that task's TASK line gets the
        // report.
        const Task& open = out.tasks[run.currentTask()];
        problem(open.line, "the model solution (SOLVE lines) does not meet this task");
    }
    return problems.size() == before;
}

}  // namespace vellor::dos
