// XCOPY (/S /E /A /M /D /P /W) and ATTRIB.
#include <cctype>

#include "dos/commands.h"

namespace vellor::dos {

namespace {

// One state object is shared by every level of the copyLevel recursion; copied and stop carry
// across levels, so a stop deep inside ends the whole copy.
struct XcopyState {
    Machine& m;
    // Drive letter of the destination, used to look up the Drive on which files and directories
    // are created.
    char toDrive;
    // /S: descend into subdirectories.
    bool subdirs;
    // /E: also create subdirectories that hold no matching files.
    bool empties;
    bool archivedOnly = false;  // /A and /M
    bool clearArchive = false;  // /M
    bool ask = false;           // /P
    // A file is selected when its date field compares greater than or equal to this value.
    uint16_t since = 0;         // /D:date, 0 for none
    int copied = 0;
    bool stop = false;  // the disk is full or the learner broke off
};

// Returns true when any matching file that is neither hidden nor system exists in dir or any
// directory below it, at any depth.
bool hasFilesBelow(const Node& dir, const std::string& pattern) {
    for (const auto& c : dir.children) {
        if (c->isDirectory()) {
            if (hasFilesBelow(*c, pattern)) return true;
        } else if (!(c->attributes & (ATTR_HIDDEN | ATTR_SYSTEM)) &&
                   matchesPattern(c->name, pattern)) {
            return true;
        }
    }
    return false;
}

bool selected(const XcopyState& st, const Node& f) {
    // /A and /M keep only files with the archive bit set; /D keeps only files dated on or after
    // since.
    if (st.archivedOnly && !(f.attributes & ATTR_ARCHIVE)) return false;
    return st.since == 0 || f.date >= st.since;
}

// Copies the matching files of one directory into another, then its subdirectories.
Routine copyLevel(XcopyState& st, Node& from, Node& to, std::string pattern, std::string shownLead,
                  std::string rename) {
    Drive* d = st.m.drive(st.toDrive);
    // The match list is taken once before the loop, so files created in the same directory during
    // the copy are not visited again.
    for (Node* f : matchingFiles(from, pattern, false)) {
        if (st.stop) co_return;
        if (!selected(st, *f)) continue;
        // A rename pattern applies only at the top level, since recursive calls pass ""; a name
        // that normalizes to empty is skipped without a message.
        std::string name =
            rename.empty() ? f->name : normalizeName(applyPattern(f->name, rename), false);
        if (name.empty()) continue;
        // Under /P, keys are read until the low byte, uppercased, is Y or N. Ctrl+C requests a
        // break and sets stop, so the outer levels end too.
        if (st.ask) {
            st.m.out(shownLead + f->name + " (Y/N)?");
            char answer = 0;
            while (answer != 'Y' && answer != 'N') {
                uint16_t k = co_await st.m.readKey();
                if (k == KEY_CTRL_C) {
                    st.m.outLine("^C");
                    st.m.requestBreak();
                    st.stop = true;
                    co_return;
                }
                answer = static_cast<char>(std::toupper(k & 0xFF));
            }
            st.m.outLine(std::string(1, answer));
            if (answer == 'N') continue;
        } else {
            st.m.outLine(shownLead + f->name);
        }
        Node* target = to.child(name);
        // The target is the source itself when source and destination are the same directory and
        // the name is unchanged.
        if (target == f) {
            st.m.outLine("File cannot be copied onto itself");
            continue;
        }
        // Existing directories and read-only files are never overwritten.
        if (target != nullptr && (target->isDirectory() || (target->attributes & ATTR_READONLY))) {
            st.m.outLine(MSG_ACCESS_DENIED);
            continue;
        }
        // A missing target is created with the source's date and time; setData can still fail when
        // the disk has no room.
        if (target == nullptr) target = d->create(to, name, false, f->date, f->time);
        if (target == nullptr || !d->setData(*target, f->data)) {
            // Only a target left without data is removed, so a file created for a failed write
            // does not remain.
            if (target != nullptr && target->data.empty()) d->remove(*target);
            st.m.outLine(MSG_DISK_FULL);
            st.stop = true;
            co_return;
        }
        target->date = f->date;
        target->time = f->time;
        // Every copy gets the archive attribute alone; the source's read-only, hidden and system
        // bits are not carried over.
        target->attributes = ATTR_ARCHIVE;
        if (st.clearArchive) f->attributes &= static_cast<uint8_t>(~ATTR_ARCHIVE);
        ++st.copied;
    }
    if (!st.subdirs) co_return;
    // The loop also ends once stop is set. Skipping &to keeps a destination that sits directly
    // inside the source from being copied into itself.
    for (size_t i = 0; i < from.children.size() && !st.stop; ++i) {
        Node& sub = *from.children[i];
        if (!sub.isDirectory() || &sub == &to) continue;
        // Without /E, directories with no selectable matching file anywhere below them are
        // skipped.
        if (!st.empties && !hasFilesBelow(sub, pattern)) continue;
        Node* made = to.child(sub.name);
        // An existing directory with the same name is reused; a new one gets the machine's current
        // date and time. A file with that name makes the step fail.
        if (made == nullptr) made = d->create(to, sub.name, true, st.m.date(), st.m.time());
        if (made == nullptr || !made->isDirectory()) {
            st.m.outLine("Unable to create directory");
            st.stop = true;
            co_return;
        }
        // The lead grows with each directory name, so files are listed relative to the source,
        // such as "SUB\A.TXT".
        co_await copyLevel(st, sub, *made, pattern, shownLead + sub.name + "\\", "");
    }
}

// Walks up the parent chain from node, and node itself counts as inside.
bool inside(const Node& node, const Node& ancestor) {
    for (const Node* n = &node; n != nullptr; n = n->parent) {
        if (n == &ancestor) return true;
    }
    return false;
}

}  // namespace

Routine cmdXcopy(Machine& m, const Args& a) {
    uint16_t since = 0;
    for (const auto& s : a.switches) {
        // Both /D:date and /Ddate are parsed; a date that does not parse ends the command.
        if (s[0] == 'D') {
            auto date = parseDate(s.size() > 2 && s[1] == ':' ? s.substr(2) : s.substr(1));
            if (!date) {
                m.outLine("Invalid date");
                co_return;
            }
            since = *date;
            continue;
        }
        if (s != "S" && s != "E" && s != "P" && s != "V" && s != "W" && s != "A" && s != "M") {
            m.outLine("Invalid switch - /" + s);
            co_return;
        }
    }
    if (a.params.empty()) {
        m.outLine(MSG_REQUIRED_PARAM);
        co_return;
    }
    if (a.params.size() > 2) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    ResolvedPath src;
    bool ok = false;
    co_await m.resolve(a.params[0], src, ok);
    if (!ok) co_return;
    std::string pattern;
    Node* from = specDirectory(m, src, pattern);
    // A missing source directory still prints a zero count.
    if (from == nullptr) {
        m.outLine("Invalid path");
        m.outLine("    0 File(s) copied");
        co_return;
    }
    ResolvedPath dst;
    // With no destination given, files go to the current directory.
    std::string destSpec = a.params.size() > 1 ? a.params[1] : std::string(".");
    co_await m.resolve(destSpec, dst, ok);
    if (!ok) co_return;
    Drive* toDrive = m.drive(dst.drive);
    if (!dst.valid) {
        m.outLine("Invalid path");
        co_return;
    }
    Node* to = toDrive->find(dst.parts);
    std::string rename;
    // A wildcard pattern or /S may copy several files, which makes a missing destination name
    // ambiguous between a file and a directory.
    bool several = hasWildcards(pattern) || a.has("S");
    if (to == nullptr) {
        // A missing destination with no path parts ends the command without a message.
        if (dst.parts.empty()) co_return;
        std::vector<std::string> parentParts(dst.parts.begin(), dst.parts.end() - 1);
        Node* parent = toDrive->find(parentParts);
        if (parent == nullptr || !parent->isDirectory()) {
            m.outLine("Invalid path");
            co_return;
        }
        // A trailing backslash marks the destination as a directory without asking.
        bool directory = dst.trailingSlash;
        if (!directory && several) {
            // As XCOPY asks when the destination does not exist yet.
            m.outLine("Does " + dst.parts.back() + " specify a file name");
            m.outLine("or directory name on the target");
            m.out("(F = file, D = directory)?");
            for (;;) {
                uint16_t k = co_await m.readKey();
                if (k == KEY_CTRL_C) {
                    m.outLine("^C");
                    m.requestBreak();
                    co_return;
                }
                char c = static_cast<char>(std::toupper(k & 0xFF));
                // Only F or D, in either case, answers the question; any other key is ignored.
                if (c == 'F' || c == 'D') {
                    m.outLine(std::string(1, c));
                    directory = c == 'D';
                    break;
                }
            }
        }
        if (directory) {
            to = toDrive->create(*parent, dst.parts.back(), true, m.date(), m.time());
            if (to == nullptr) {
                m.outLine("Unable to create directory");
                co_return;
            }
        } else {
            // In the file case the files go to the parent directory and the missing last part
            // becomes the rename pattern, so copying A.TXT to a missing B.TXT writes B.TXT.
            to = parent;
            rename = dst.parts.back();
        }
    } else if (!to->isDirectory()) {
        // An existing file as destination means copying into its directory under its name.
        rename = to->name;
        to = to->parent;
    }
    // Under /S on one drive, a destination strictly inside the source is refused, since the
    // recursion would reach the directories it creates.
    if (a.has("S") && src.drive == dst.drive && inside(*to, *from) && to != from) {
        m.outLine("Cannot perform a cyclic copy");
        co_return;
    }
    if (a.has("W")) {
        m.out("Press any key to begin copying file(s)");
        uint16_t k = co_await m.readKey();
        m.outLine();
        if (k == KEY_CTRL_C) {
            m.outLine("^C");
            m.requestBreak();
            co_return;
        }
    }
    m.outLine("Reading source file(s)...");
    // Aggregate initialization fills m, toDrive, subdirs and empties in declaration order; the
    // remaining fields keep their defaults until they are assigned below.
    XcopyState st{m, dst.drive, a.has("S"), a.has("E")};
    st.archivedOnly = a.has("A") || a.has("M");
    st.clearArchive = a.has("M");
    st.ask = a.has("P");
    st.since = since;
    co_await copyLevel(st, *from, *to, pattern, "", rename);
    // "File not found" appears only when nothing was copied, the copy was not stopped, and no
    // matching file exists at all; files skipped by /A, /D or a No answer do not trigger it.
    if (st.copied == 0 && !st.stop && !hasFilesBelow(*from, pattern)) {
        m.outLine("File not found - " + (pattern == "*.*" ? std::string("*.*") : pattern));
    }
    char buf[64];
    // The count is right-aligned in nine columns.
    std::snprintf(buf, sizeof buf, "%9d File(s) copied", st.copied);
    m.outLine(buf);
}

namespace {

void attribShow(Machine& m, char drive, const Node& f) {
    // Eleven-column attribute field: A at column 0, S at 3, H at 4 and R at 5, followed by the
    // full path.
    std::string line = "           ";
    if (f.attributes & ATTR_ARCHIVE) line[0] = 'A';
    if (f.attributes & ATTR_SYSTEM) line[3] = 'S';
    if (f.attributes & ATTR_HIDDEN) line[4] = 'H';
    if (f.attributes & ATTR_READONLY) line[5] = 'R';
    m.outLine(line + nodePath(drive, f));
}

// The set bits are applied before the clear bits, so a bit named in both ends up cleared. Returns
// whether any file matched at this level or below.
bool attribLevel(Machine& m, char drive, Node& dir, const std::string& pattern, uint8_t set,
                 uint8_t clear, bool show, bool recurse) {
    bool any = false;
    for (Node* f : matchingFiles(dir, pattern, true)) {
        any = true;
        if (show) {
            attribShow(m, drive, *f);
        } else {
            f->attributes = static_cast<uint8_t>((f->attributes | set) & ~clear);
        }
    }
    if (recurse) {
        for (auto& c : dir.children) {
            // Every subdirectory is visited, and each one recurses in turn.
            if (c->isDirectory() && attribLevel(m, drive, *c, pattern, set, clear, show, true)) {
                any = true;
            }
        }
    }
    return any;
}

}  // namespace

Routine cmdAttrib(Machine& m, const Args& a) {
    uint8_t set = 0;
    uint8_t clear = 0;
    std::string spec;
    for (const auto& s : a.switches) {
        if (s != "S") {
            m.outLine("Invalid switch - /" + s);
            co_return;
        }
    }
    for (const auto& w : a.params) {
        // Two-character words starting with + or - change attributes; a longer word such as "+RH"
        // falls through and is taken as the file spec.
        if ((w[0] == '+' || w[0] == '-') && w.size() == 2) {
            uint8_t bit = 0;
            switch (std::toupper(static_cast<unsigned char>(w[1]))) {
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
                    m.outLine("Invalid switch - " + w);
                    co_return;
            }
            (w[0] == '+' ? set : clear) |= bit;
            continue;
        }
        // Only one file spec is allowed.
        if (!spec.empty()) {
            m.outLine(MSG_TOO_MANY_PARAMS);
            co_return;
        }
        spec = w;
    }
    ResolvedPath p;
    bool ok = false;
    // With no spec, ATTRIB works on *.* in the current directory.
    std::string fullSpec = spec.empty() ? std::string("*.*") : spec;
    co_await m.resolve(fullSpec, p, ok);
    if (!ok) co_return;
    std::string pattern;
    Node* dir = specDirectory(m, p, pattern);
    // With no + or - given, attributes are listed; any change is applied without listing.
    bool show = set == 0 && clear == 0;
    // A missing directory or no match at any level prints "File not found" with the spec
    // uppercased.
    if (dir == nullptr || !attribLevel(m, p.drive, *dir, pattern, set, clear, show, a.has("S"))) {
        m.outLine("File not found - " + upper(spec.empty() ? std::string("*.*") : spec));
    }
}

}  // namespace vellor::dos
