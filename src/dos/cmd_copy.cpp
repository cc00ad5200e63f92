// COPY: files to files or directories, wildcards, joining with '+', and COPY CON.
#include "dos/commands.h"

namespace vellor::dos {

namespace {

std::string copiedLine(int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%9d file(s) copied", n);
    return buf;
}

bool isConsole(const std::string& word) {
    std::string u = upper(word);
    return u == "CON" || u == "CON:";
}

// Where copies go: a directory (keep each source's name) or a file name, possibly a pattern.
struct Destination {
    // Replaced by the resolved drive whenever the destination is a path; console and discard
    // destinations never read it.
    char drive = 'C';
    // Stays null for console and discard destinations, which writeCopy handles before it touches
    // dir.
    Node* dir = nullptr;
    std::string name;  // empty: into dir under the source's name
    bool console = false;
    bool discard = false;  // NUL and the printer
};

// Fills dest and sets ok only on success. Each failure here prints its own message, or leaves it
// to resolve, so callers just return when ok is false.
Routine findDestination(Machine& m, std::string text, Destination& dest, bool& ok) {
    ok = false;
    std::string u = upper(text);
    // Takes the text after the last backslash or colon. With neither, find_last_of gives npos,
    // which +1 wraps to 0, so the whole text is used.
    std::string base = baseOf(u.substr(u.find_last_of("\\:") + 1));
    // A trailing colon names a device, so "PRN:" is reduced to "PRN" before the device test.
    if (!u.empty() && u.back() == ':') base = baseOf(u.substr(0, u.size() - 1));
    // A device name counts only as a bare word. Any backslash, or a bare drive such as "A:", falls
    // through to path resolution.
    if (isDeviceName(base) && u.find('\\') == std::string::npos &&
        !(u.size() == 2 && u[1] == ':')) {
        dest.console = base == "CON";
        // Every device other than CON swallows the data; writeCopy then reports success without
        // writing anything.
        dest.discard = !dest.console;
        ok = true;
        co_return;
    }
    ResolvedPath p;
    bool resolved = false;
    co_await m.resolve(text, p, resolved);
    if (!resolved) co_return;
    dest.drive = p.drive;
    Drive* d = m.drive(p.drive);
    if (!p.valid) {
        m.outLine("Invalid directory");
        co_return;
    }
    Node* n = d->find(p.parts);
    // An existing directory keeps each source's own name, so dest.name stays empty.
    if (n != nullptr && n->isDirectory()) {
        dest.dir = n;
        ok = true;
        co_return;
    }
    // A name ending in a backslash that is not an existing directory cannot be a file target, and
    // neither can the root.
    if (p.trailingSlash || p.parts.empty()) {
        m.outLine("Invalid directory");
        co_return;
    }
    // Otherwise the last part is the new file name, which may hold wildcards, and everything
    // before it must be an existing directory. For example, "C:\DOCS\NEW.TXT" needs C:\DOCS.
    std::vector<std::string> dirParts(p.parts.begin(), p.parts.end() - 1);
    Node* dir = d->find(dirParts);
    if (dir == nullptr || !dir->isDirectory()) {
        m.outLine("Invalid directory");
        co_return;
    }
    dest.dir = dir;
    dest.name = p.parts.back();
    ok = true;
}

// Writes one file at the destination; false with the message shown when it cannot.
bool writeCopy(Machine& m, Destination& dest, const std::string& name, const std::string& data,
               const Node* source, bool& fatal) {
    fatal = false;
    // Discarded copies still count as successful.
    if (dest.discard) return true;
    if (dest.console) {
        std::string shown;
        // Console output stops at the end-of-file mark and drops carriage returns, so "A\r\nB" is
        // shown as "A\nB".
        for (char c : data) {
            if (c == EOF_MARK) break;
            if (c != '\r') shown += c;
        }
        m.out(shown);
        return true;
    }
    Drive* d = m.drive(dest.drive);
    Node* existing = dest.dir->child(name);
    // Comparing nodes rather than names catches the same file reached by two spellings; a null
    // source never matches.
    if (existing != nullptr && existing == source) {
        m.outLine("File cannot be copied onto itself");
        return false;
    }
    if (existing != nullptr &&
        (existing->isDirectory() || (existing->attributes & ATTR_READONLY))) {
        m.outLine(MSG_ACCESS_DENIED);
        return false;
    }
    // An existing writable file is overwritten in place; only a missing name is created.
    Node* target = existing;
    if (target == nullptr) {
        target = d->create(*dest.dir, name, false, m.date(), m.time());
        if (target == nullptr) {
            // A drive with no free bytes left is reported as full; any other create failure is
            // reported as a creation error.
            m.outLine(d->freeBytes() == 0 ? MSG_DISK_FULL : "File creation error");
            fatal = true;
            return false;
        }
    }
    // The remove below also applies when target was an existing file, so a failed overwrite loses
    // that file as well.
    if (!d->setData(*target, data)) {
        // What was partly written is lost: DOS removes the incomplete copy.
        d->remove(*target);
        m.outLine(MSG_DISK_FULL);
        fatal = true;
        return false;
    }
    target->attributes = ATTR_ARCHIVE;  // a copy of a read-only file is not read-only
    // The copy keeps the source's date and time. Without a source, as with console input or
    // appending onto the first file, it is stamped with the current date and time.
    if (source != nullptr) {
        target->date = source->date;
        target->time = source->time;
    } else {
        target->date = m.date();
        target->time = m.time();
    }
    return true;
}

// Text as an ASCII-mode copy reads it: up to the first end-of-file mark.
std::string asText(const std::string& data) {
    // For "AB", the mark, then "CD", this returns "AB"; data with no mark is returned whole.
    size_t eof = data.find(EOF_MARK);
    return eof == std::string::npos ? data : data.substr(0, eof);
}

}  // namespace

Routine cmdCopy(Machine& m, const Args& a) {
    // Sources joined by '+', then an optional destination; switches /A /B /V are accepted.
    std::vector<std::vector<std::string>> groups;  // each group: sources joined with '+'
    {
        // Spacing out '+' and '/' lets "A+B/V" split into "A", "+", "B" and "/V"; each slash stays
        // attached to its switch.
        std::string spaced;
        for (char c : a.tail) {
            if (c == '+') {
                spaced += " + ";
            } else if (c == '/') {
                spaced += " /";
            } else {
                spaced += c;
            }
        }
        std::vector<std::string> words = splitWords(spaced);
        // join records that the last word was '+', so the next name goes into the current group.
        // For example, "A+B C" gives the groups {A,B} and {C}.
        bool join = false;
        for (auto& w : words) {
            // Switches are checked but otherwise ignored, and they do not clear a pending '+'.
            if (w[0] == '/') {
                std::string s = upper(w.substr(1));
                if (s != "A" && s != "B" && s != "V") {
                    m.outLine("Invalid switch - /" + s);
                    co_return;
                }
                continue;
            }
            if (w == "+") {
                join = true;
                continue;
            }
            // A '+' with no group before it, as in "+A", just starts a new group.
            if (join && !groups.empty()) {
                groups.back().push_back(w);
            } else {
                groups.push_back({w});
            }
            join = false;
        }
    }
    if (groups.empty()) {
        m.outLine(MSG_REQUIRED_PARAM);
        co_return;
    }
    // At most one source group and one destination are allowed, so "A B C" is too many.
    if (groups.size() > 2) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    std::vector<std::string> sources = groups[0];
    std::string destText = groups.size() == 2 ? groups[1].front() : std::string();
    // The destination may not be joined, so "A B+C" is rejected.
    if (groups.size() == 2 && groups[1].size() > 1) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }

    // COPY CON name: the keyboard until ^Z.
    if (sources.size() == 1 && isConsole(sources[0])) {
        // COPY CON with no destination is refused before any input is read.
        if (destText.empty()) {
            m.outLine(MSG_REQUIRED_PARAM);
            co_return;
        }
        Destination dest;
        bool ok = false;
        // The destination is resolved before any typing, so a bad path is reported without reading
        // input.
        co_await findDestination(m, destText, dest, ok);
        if (!ok) co_return;
        std::string text;
        for (;;) {
            auto line = co_await m.readLine();
            if (!line) {
                m.requestBreak();
                co_return;  // Ctrl-C: nothing is written
            }
            // Text before the mark on its line is kept and the rest of that line is dropped. Each
            // earlier line gets CR LF appended.
            size_t eof = line->find(EOF_MARK);
            if (eof != std::string::npos) {
                text += line->substr(0, eof);
                break;
            }
            text += *line + "\r\n";
        }
        // The mark is always appended, so even empty input produces a file holding just the mark.
        text += EOF_MARK;
        // Copying into a directory, or onto a pattern, names the new file CON.
        std::string name = dest.name.empty() ? std::string("CON") : dest.name;
        if (dest.dir != nullptr && hasWildcards(name)) name = "CON";
        bool fatal = false;
        // A failed write is reported as 0 file(s) copied, after writeCopy's own message.
        int copied = writeCopy(m, dest, name, text, nullptr, fatal) ? 1 : 0;
        m.outLine(copiedLine(copied));
        co_return;
    }

    // Every source pattern, resolved.
    struct Source {
        char drive;
        Node* dir;
        std::string pattern;
        std::vector<Node*> files;
    };
    std::vector<Source> found;
    for (const auto& text : sources) {
        ResolvedPath p;
        bool ok = false;
        co_await m.resolve(text, p, ok);
        // A source that fails to resolve ends the command before the destination is looked at.
        if (!ok) co_return;
        Source s{p.drive, nullptr, {}, {}};
        s.dir = specDirectory(m, p, s.pattern);
        if (s.dir != nullptr) s.files = matchingFiles(*s.dir, s.pattern, false);
        found.push_back(std::move(s));
    }

    Destination dest;
    bool ok = false;
    // With no destination, files go to the current directory under the same names.
    std::string destSpec = destText.empty() ? std::string(".") : destText;
    co_await findDestination(m, destSpec, dest, ok);
    if (!ok) co_return;

    bool joining = sources.size() > 1;
    // Only the first source decides whether names are echoed and whether a wildcard copy into one
    // name is joined.
    bool wildcards = hasWildcards(found[0].pattern);
    // A single source with no match stops here. Joined sources reach "File not found" only when
    // every one of them is empty.
    if (!joining && found[0].files.empty()) {
        m.outLine(MSG_FILE_NOT_FOUND);
        m.outLine(copiedLine(0));
        co_return;
    }
    // Several files into one named file (not a pattern, not a directory): they are joined.
    if (!joining && wildcards && !dest.name.empty() && !hasWildcards(dest.name)) joining = true;

    if (joining) {
        // Each file is cut at its own end-of-file mark before it is appended, and one mark is
        // added at the end. So "COPY A+B C" gives A's text, then B's, then a single mark.
        std::string data;
        Node* first = nullptr;
        std::string firstName;
        for (const auto& s : found) {
            for (Node* f : s.files) {
                if (first == nullptr) {
                    first = f;
                    firstName = f->name;
                }
                m.outLine(f->name);
                data += asText(f->data);
            }
        }
        if (first == nullptr) {
            m.outLine(MSG_FILE_NOT_FOUND);
            m.outLine(copiedLine(0));
            co_return;
        }
        data += EOF_MARK;
        // The joined file takes the first source's name, or the destination pattern applied to
        // that name.
        std::string name = dest.name.empty() ? firstName : applyPattern(firstName, dest.name);
        // Joining onto the first source itself ("COPY A+B") appends to it.
        bool fatal = false;
        Node* existing = dest.dir != nullptr ? dest.dir->child(name) : nullptr;
        // A null source, passed when the target is the first file, skips the self-copy check and
        // stamps the current time. The first file is then overwritten with the joined text, which
        // begins with its own.
        bool written = writeCopy(m, dest, name, data, existing == first ? nullptr : first, fatal);
        m.outLine(copiedLine(written ? 1 : 0));
        co_return;
    }

    int copied = 0;
    const Source& s = found[0];
    for (Node* f : s.files) {
        // Names are echoed only for wildcard copies; a single named file is copied silently.
        if (wildcards) m.outLine(f->name);
        std::string name = f->name;
        if (!dest.name.empty()) name = applyPattern(f->name, dest.name);
        // A name that normalizeName turns into an empty string stops the loop with a creation
        // error; files already copied still count.
        name = normalizeName(name, false);
        if (name.empty()) {
            m.outLine("File creation error");
            break;
        }
        bool fatal = false;
        if (!writeCopy(m, dest, name, f->data, f, fatal)) break;  // COPY stops at the first failure
        ++copied;
    }
    // copied counts the writes done before any failure, for example 2 when the third write fails.
    m.outLine(copiedLine(copied));
}

}  // namespace vellor::dos
