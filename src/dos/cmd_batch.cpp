// IF, GOTO, FOR, CALL and SHIFT, which steer batch files, and HELP.
#include "dos/commands.h"

namespace vellor::dos {

namespace {

// Strips only leading spaces and tabs; an all-blank text gives an empty string.
std::string trimLeft(std::string_view text) {
    size_t i = text.find_first_not_of(" \t");
    return i == std::string_view::npos ? std::string() : std::string(text.substr(i));
}

// Takes the first blank-separated word off text.
std::string takeWord(std::string& text) {
    // Both the returned word and the rest left in text have their leading blanks stripped, so an
    // empty or all-blank text yields an empty word and an empty rest.
    text = trimLeft(text);
    size_t end = text.find_first_of(" \t");
    std::string word = text.substr(0, end);
    text = end == std::string::npos ? std::string() : trimLeft(text.substr(end));
    return word;
}

// The word must be followed by a space or tab, and only text is upper-cased, so word is expected
// in upper case. With "NOT", "not exist x" matches, but "NOTHING" and a bare "NOT" at the end do
// not.
bool startsWithWord(const std::string& text, const char* word) {
    std::string u = upper(text.substr(0, std::char_traits<char>::length(word) + 1));
    std::string w = word;
    return u.size() > w.size() && u.compare(0, w.size(), w) == 0 &&
           (u[w.size()] == ' ' || u[w.size()] == '\t');
}

}  // namespace

Routine cmdIf(Machine& m, const Args& a) {
    std::string rest = trimLeft(a.tail);
    bool negate = false;
    // NOT only flips the result at the final check; the condition itself is parsed the same way.
    if (startsWithWord(rest, "NOT")) {
        negate = true;
        takeWord(rest);
    }
    bool condition = false;
    if (startsWithWord(rest, "EXIST")) {
        takeWord(rest);
        std::string name = takeWord(rest);
        if (name.empty()) {
            m.outLine(MSG_SYNTAX);
            co_return;
        }
        ResolvedPath p;
        PathError e = m.resolveQuietly(name, p);
        // A path that does not resolve, or a drive that is absent, leaves the condition false
        // rather than reporting an error.
        Drive* d = e == PathError::None ? m.drive(p.drive) : nullptr;
        if (d != nullptr && d->present() && !p.parts.empty()) {
            if (isDeviceName(p.parts.back())) {
                // "IF EXIST DIR\NUL" asks whether a directory is there.
                std::vector<std::string> dirParts(p.parts.begin(), p.parts.end() - 1);
                Node* dir = d->find(dirParts);
                condition = dir != nullptr && dir->isDirectory();
            } else if (!hasWildcards(p.parts.back())) {
                Node* n = d->find(p.parts);
                condition = n != nullptr && !n->isDirectory();
            } else {
                std::vector<std::string> dirParts(p.parts.begin(), p.parts.end() - 1);
                Node* dir = d->find(dirParts);
                condition = dir != nullptr && dir->isDirectory() &&
                            !matchingFiles(*dir, p.parts.back(), true).empty();
            }
        }
    } else if (startsWithWord(rest, "ERRORLEVEL")) {
        takeWord(rest);
        std::string level = takeWord(rest);
        if (level.empty() || level.find_first_not_of("0123456789") != std::string::npos) {
            m.outLine(MSG_SYNTAX);
            co_return;
        }
        // Every command here ends with exit code 0.
        condition = level.size() < 6 && std::stoi(level) <= 0;
    } else {
        size_t eq = rest.find("==");
        if (eq == std::string::npos) {
            m.outLine(MSG_SYNTAX);
            co_return;
        }
        // The left side is everything before "==", so it may hold blanks; the right side is one
        // word. For "IF a==a ECHO hi", left is "a", right is "a", and "ECHO hi" remains to run.
        std::string left = rest.substr(0, eq);
        while (!left.empty() && (left.back() == ' ' || left.back() == '\t')) left.pop_back();
        rest = rest.substr(eq + 2);
        std::string right = takeWord(rest);
        // "IF ==yes": an empty %1 leaves nothing to compare, which DOS calls a syntax error.
        if (left.empty() || right.empty()) {
            m.outLine(MSG_SYNTAX);
            co_return;
        }
        condition = left == right;
    }
    // Every form needs a command after the condition, even when the condition is false.
    if (trimLeft(rest).empty()) {
        m.outLine(MSG_SYNTAX);
        co_return;
    }
    // Runs the command when the condition is true without NOT, or false with NOT.
    if (condition != negate) co_await m.run(trimLeft(rest));
}

Routine cmdGoto(Machine& m, const Args& a) {
    Machine::BatchFrame* frame = m.batch();
    if (frame == nullptr) co_return;  // at the prompt GOTO does nothing
    std::string rest = a.tail;
    std::string label = upper(takeWord(rest));
    if (!label.empty() && label[0] == ':') label.erase(0, 1);
    // Only eight characters are compared, so "GOTO :LONGLABEL1" finds ":LONGLABE".
    label = label.substr(0, 8);
    ResolvedPath p;
    PathError e = m.resolveQuietly(frame->path, p);
    Node* file = e == PathError::None ? m.findNode(p) : nullptr;
    if (file != nullptr && !label.empty()) {
        // The label is sought by rereading the batch file from its drive, so edits to the file
        // since the batch started are seen.
        std::vector<std::string> lines = textLines(file->data);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string line = trimLeft(lines[i]);
            if (line.empty() || line[0] != ':') continue;
            line.erase(0, 1);
            std::string name = upper(takeWord(line)).substr(0, 8);
            if (name == label) {
                // The batch resumes at the line after the label.
                frame->next = i + 1;
                co_return;
            }
        }
    }
    m.outLine("Label not found");
    // A missing label, file or empty label ends the whole batch.
    frame->ended = true;
}

Routine cmdFor(Machine& m, const Args& a) {
    std::string rest = a.tail;
    std::string var = takeWord(rest);
    std::string in = upper(takeWord(rest));
    rest = trimLeft(rest);
    // The set ends at the first ')', so a set item cannot contain one.
    size_t close = rest.find(')');
    // The variable must be exactly two characters starting with %, such as "%a".
    if (var.size() != 2 || var[0] != '%' || in != "IN" || rest.empty() || rest[0] != '(' ||
        close == std::string::npos) {
        m.outLine(MSG_SYNTAX);
        co_return;
    }
    std::string set = rest.substr(1, close - 1);
    rest = rest.substr(close + 1);
    std::string doWord = upper(takeWord(rest));
    std::string command = trimLeft(rest);
    if (doWord != "DO" || command.empty()) {
        m.outLine(MSG_SYNTAX);
        co_return;
    }
    std::string commandWord = command;
    if (upper(takeWord(commandWord)) == "FOR") {
        m.outLine("FOR cannot be nested");
        co_return;
    }
    std::vector<std::string> items;
    for (const auto& item : splitWords(set)) {
        if (!hasWildcards(item)) {
            items.push_back(item);
            continue;
        }
        ResolvedPath p;
        PathError e = m.resolveQuietly(item, p);
        Drive* d = e == PathError::None ? m.drive(p.drive) : nullptr;
        if (d == nullptr || !d->present()) continue;
        std::string pattern;
        Node* dir = specDirectory(m, p, pattern);
        if (dir == nullptr) continue;
        // The item's drive and directory prefix is kept, so "A:\*.TXT" yields items like
        // "A:\X.TXT"; an item without '\' or ':' gets no prefix.
        std::string lead = item.substr(0, item.find_last_of("\\:") + 1);
        if (item.find_last_of("\\:") == std::string::npos) lead.clear();
        // Wildcard items that match nothing add no items; items without wildcards pass through
        // unchecked.
        for (Node* f : matchingFiles(*dir, pattern, false)) items.push_back(lead + f->name);
    }
    for (const auto& item : items) {
        if (m.breakRequested()) co_return;
        std::string line;
        for (size_t i = 0; i < command.size(); ++i) {
            // Every case-sensitive occurrence of the variable is replaced: with %a and item X.TXT,
            // "ECHO %a" becomes "ECHO X.TXT".
            if (command.compare(i, 2, var) == 0) {
                line += item;
                ++i;
            } else {
                line += command[i];
            }
        }
        co_await m.run(line);
    }
}

Routine cmdCall(Machine& m, const Args& a) {
    std::string rest = trimLeft(a.tail);
    if (rest.empty()) co_return;
    // callNext() comes before run() because it marks the run that follows.
    m.callNext();
    co_await m.run(rest);
}

Routine cmdShift(Machine& m, const Args&) {
    // Drops the first batch argument; at the prompt or with no arguments it does nothing.
    if (Machine::BatchFrame* frame = m.batch(); frame != nullptr && !frame->args.empty()) {
        frame->args.erase(frame->args.begin());
    }
    co_return;
}

Routine cmdHelp(Machine& m, const Args& a) {
    if (!a.params.empty()) {
        // With a name, prints that command's full usage text.
        const CommandInfo* info = findCommand(upper(a.params[0]));
        if (info == nullptr) {
            m.outLine("Help not available for this command.");
        } else {
            m.outLine(info->usage);
        }
        co_return;
    }
    m.outLine("For more information on a specific command, type HELP command-name.");
    for (const auto& c : allCommands()) {
        std::string first = c.usage;
        first = first.substr(0, first.find('\n'));
        std::string name = c.name;
        // Pads, or cuts, the name to nine columns so the first usage lines line up.
        name.resize(9, ' ');
        m.outLine(name + first);
    }
}

}  // namespace vellor::dos
