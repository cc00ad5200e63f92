// DIR with its switches /P /W /B /S /A /O.
#include <algorithm>
#include <cctype>

#include "dos/commands.h"

namespace vellor::dos {

namespace {

// Filled from the switches in cmdDir and only read after that.
struct DirOptions {
    bool pause = false;
    bool wide = false;
    bool bare = false;
    bool subdirs = false;
    // /L lowercases the names of real entries; "." and ".." are left as they are.
    bool lower = false;
    // Attribute filter: bits that must be set and bits that must be clear; showAll lifts the
    // default hiding of hidden and system files.
    uint8_t mustHave = 0;
    uint8_t mustLack = 0;
    // Any /A, even one with no letters, sets this, so "/A" alone lists hidden and system files
    // too.
    bool showAll = false;
    std::string order;  // letters of /O, '-' before a letter reverses it
    // Set once /O is given; without it, entries stay in the order the directory holds them.
    bool sorted = false;
};

// Shared by every dirLine call of one DIR run. It holds the page count, the stop flag raised when
// a pause is refused, and the totals for /S.
struct DirState {
    Machine& m;
    const DirOptions& opt;
    // Counts the lines since the last pause; lines written directly through outLine are not
    // counted.
    int linesOnPage = 0;
    // Once set, dirLine writes nothing and the listing loops end.
    bool stop = false;
    std::string where;  // directory being listed, for "(continuing ...)"
    uint64_t totalFiles = 0;
    uint64_t totalBytes = 0;
    // Set when any directory had a matching entry; cmdDir prints "File not found" while it stays
    // false.
    bool any = false;
};

// One line of output; with /P a full screen waits for a key first.
Routine dirLine(DirState& st, std::string text) {
    // After a refused pause, every later line is dropped.
    if (st.stop) co_return;
    // Pausing needs /P and screen output. With 25 rows, the wait comes once 23 lines are on the
    // page.
    if (st.opt.pause && st.m.outputToScreen() && st.linesOnPage >= st.m.screen().rows() - 2) {
        bool go = true;
        co_await st.m.pressAnyKey(go);
        if (!go) {
            st.stop = true;
            co_return;
        }
        st.m.outLine("(continuing " + st.where + ")");
        // The "(continuing ...)" line is the first line of the new page, hence 1.
        st.linesOnPage = 1;
    }
    st.m.outLine(text);
    ++st.linesOnPage;
}

// '-' applies only to the letter right after it, so "-HD" puts hidden in mustLack and directory in
// mustHave. Any other character, including a lowercase letter, makes this return false.
bool parseAttributeFilter(const std::string& value, DirOptions& opt) {
    opt.showAll = true;
    bool negate = false;
    for (char c : value) {
        uint8_t bit = 0;
        switch (c) {
            case '-':
                negate = true;
                continue;
            case 'D':
                bit = ATTR_DIRECTORY;
                break;
            case 'H':
                bit = ATTR_HIDDEN;
                break;
            case 'S':
                bit = ATTR_SYSTEM;
                break;
            case 'R':
                bit = ATTR_READONLY;
                break;
            case 'A':
                bit = ATTR_ARCHIVE;
                break;
            default:
                return false;
        }
        (negate ? opt.mustLack : opt.mustHave) |= bit;
        negate = false;
    }
    return true;
}

bool shown(const Node& n, const DirOptions& opt) {
    // Every required bit must be present and no excluded bit may be. A hidden directory fails
    // under /A:D-H through the second test.
    if ((n.attributes & opt.mustHave) != opt.mustHave) return false;
    if ((n.attributes & opt.mustLack) != 0) return false;
    // Without /A, hidden and system entries are never shown, whatever the pattern.
    if (!opt.showAll && (n.attributes & (ATTR_HIDDEN | ATTR_SYSTEM))) return false;
    return true;
}

void sortEntries(std::vector<const Node*>& list, const std::string& order) {
    // The default order is directories first, then by name.
    std::string keys = order.empty() ? "GN" : order;
    // The keys are tried in turn, and the first one that differs decides; a tie falls through to
    // the next key.
    auto compare = [&](const Node* x, const Node* y) {
        bool reverse = false;
        for (char k : keys) {
            // A '-' reverses only the key after it, so "-SN" sorts largest first, then by name
            // ascending.
            if (k == '-') {
                reverse = true;
                continue;
            }
            int c = 0;
            switch (k) {
                case 'N':
                    // Names compare by base first and by extension only on a tie, so "A.Z" sorts
                    // before "AB.A".
                    c = baseOf(x->name).compare(baseOf(y->name));
                    if (c == 0) c = extensionOf(x->name).compare(extensionOf(y->name));
                    break;
                case 'E':
                    c = extensionOf(x->name).compare(extensionOf(y->name));
                    break;
                case 'S':
                    // Yields -1, 0 or 1.
                    c = x->data.size() < y->data.size() ? -1 : x->data.size() > y->data.size();
                    break;
                case 'D': {
                    // Packing the date above the time orders by date, then by time within a day,
                    // in a single comparison.
                    uint32_t a = (uint32_t{x->date} << 16) | x->time;
                    uint32_t b = (uint32_t{y->date} << 16) | y->time;
                    c = a < b ? -1 : a > b;
                    break;
                }
                case 'G':
                    // Gives -1 when only x is a directory, so directories sort first.
                    c = static_cast<int>(y->isDirectory()) - static_cast<int>(x->isDirectory());
                    break;
                // An unknown key leaves c at 0; cmdDir has already rejected letters outside NESDG.
                default:
                    break;
            }
            if (reverse) c = -c;
            reverse = false;
            if (c != 0) return c < 0;
        }
        return false;
    };
    // The sort is stable, so entries that tie on every key keep their directory order.
    std::stable_sort(list.begin(), list.end(), compare);
}

std::string entryLine(const Node& n, const std::string& shownName) {
    // "." and ".." are shown whole rather than split into base and extension.
    std::string base = shownName == "." || shownName == ".." ? shownName : baseOf(shownName);
    std::string ext = shownName == "." || shownName == ".." ? "" : extensionOf(shownName);
    char buf[96];
    if (n.isDirectory()) {
        // Directories show <DIR> where files show their size right-aligned in nine columns.
        std::snprintf(buf, sizeof buf, "%-8s %-3s <DIR>     %s  %s", base.c_str(), ext.c_str(),
                      formatDate(n.date).c_str(), formatTime(n.time).c_str());
    } else {
        std::snprintf(buf, sizeof buf, "%-8s %-3s %9s %s  %s", base.c_str(), ext.c_str(),
                      number(n.data.size()).c_str(), formatDate(n.date).c_str(),
                      formatTime(n.time).c_str());
    }
    return buf;
}

// Both counts go through number and are right-aligned, the files in nine columns and the bytes in
// eleven.
std::string countLine(uint64_t files, uint64_t bytes) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%9s file(s)%11s bytes", number(files).c_str(),
                  number(bytes).c_str());
    return buf;
}

std::string freeLine(uint64_t bytes) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%29s bytes free", number(bytes).c_str());
    return buf;
}

// Lists one directory; returns through st whether anything matched.
Routine listDirectory(DirState& st, char drive, Node& dir, std::string pattern,
                      std::string bareLead) {
    const DirOptions& opt = st.opt;
    std::vector<const Node*> entries;
    std::vector<std::string> names;
    // The root gets no "." or ".." entries.
    bool isRoot = dir.parent == nullptr;
    // "." and ".." are offered only when the pattern matches "." and /B is off. Both are filtered
    // by the directory's own attributes and carry its date.
    if (!isRoot && matchesPattern(".", pattern) && !opt.bare && shown(dir, opt)) {
        // Both entries are written when the directory is made and carry its date.
        entries.push_back(&dir);
        names.push_back(".");
        entries.push_back(&dir);
        names.push_back("..");
    }
    std::vector<const Node*> rest;
    for (const auto& c : dir.children) {
        if (matchesPattern(c->name, pattern) && shown(*c, opt)) rest.push_back(c.get());
    }
    // Only the real entries are sorted, so "." and ".." stay at the top.
    if (opt.sorted) sortEntries(rest, opt.order);
    for (const Node* n : rest) {
        entries.push_back(n);
        std::string name = n->name;
        if (opt.lower) {
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        names.push_back(name);
    }
    // A directory with nothing matching prints no header at all, which under /S leaves out
    // branches without matches.
    if (entries.empty()) co_return;
    st.any = true;
    // where is kept for the "(continuing ...)" line after a pause.
    st.where = nodePath(drive, dir);
    if (!opt.bare) {
        // Under /S, a blank line separates each directory's block.
        if (opt.subdirs) co_await dirLine(st, "");
        co_await dirLine(st, " Directory of " + st.where);
        co_await dirLine(st, "");
    }
    uint64_t files = 0;
    uint64_t bytes = 0;
    std::string wideRow;
    int wideColumn = 0;
    // Five 16-column cells fill an 80-column screen; a narrower screen takes as many as fit
    // whole, so that no name wraps. A file gets the five.
    const int wideColumns =
        st.m.outputToScreen() ? std::clamp((st.m.screen().columns() - 14) / 16 + 1, 1, 5) : 5;
    for (size_t i = 0; i < entries.size() && !st.stop; ++i) {
        const Node& n = *entries[i];
        // Every entry counts toward files here, including directories, "." and ".."; only files
        // add bytes.
        ++files;
        if (!n.isDirectory()) bytes += n.data.size();
        if (opt.bare) {
            co_await dirLine(st, bareLead + names[i]);
        } else if (opt.wide) {
            std::string cell = n.isDirectory() ? "[" + names[i] + "]" : names[i];
            // Pads the row out to the start of the next 16-column cell, for example to column 32
            // before the third cell.
            if (wideColumn > 0) wideRow.append(16 * wideColumn - wideRow.size(), ' ');
            wideRow += cell;
            if (++wideColumn == wideColumns) {
                co_await dirLine(st, wideRow);
                wideRow.clear();
                wideColumn = 0;
            }
        } else {
            co_await dirLine(st, entryLine(n, names[i]));
        }
    }
    // A partly filled last row is still written.
    if (!wideRow.empty()) co_await dirLine(st, wideRow);
    // Each directory's counts are added to the run's totals for the /S summary.
    st.totalFiles += files;
    st.totalBytes += bytes;
    if (!opt.bare) co_await dirLine(st, countLine(files, bytes));
}

// Lists dir, then each subdirectory depth-first in stored order (not the /O order), until stop is
// set.
Routine listTree(DirState& st, char drive, Node& dir, std::string pattern) {
    std::string lead;
    // Under /B with /S, each name is prefixed with its full directory path. The backslash check
    // avoids doubling one the path already ends with.
    if (st.opt.bare && st.opt.subdirs) {
        lead = nodePath(drive, dir);
        if (lead.back() != '\\') lead += '\\';
    }
    co_await listDirectory(st, drive, dir, pattern, lead);
    if (!st.opt.subdirs) co_return;
    for (size_t i = 0; i < dir.children.size() && !st.stop; ++i) {
        Node& c = *dir.children[i];
        if (c.isDirectory()) co_await listTree(st, drive, c, pattern);
    }
}

}  // namespace

Routine cmdDir(Machine& m, const Args& a) {
    DirOptions opt;
    for (const auto& s : a.switches) {
        char c = s[0];
        // A colon after the switch letter is skipped, so "/O:N" and "/ON" both leave "N".
        std::string rest = s.substr(s.size() > 1 && s[1] == ':' ? 2 : 1);
        bool good = true;
        switch (c) {
            case 'P':
                opt.pause = true;
                // Flag switches take no value, so "/PX" is rejected.
                good = rest.empty();
                break;
            case 'W':
                opt.wide = true;
                good = rest.empty();
                break;
            case 'B':
                opt.bare = true;
                good = rest.empty();
                break;
            case 'S':
                opt.subdirs = true;
                good = rest.empty();
                break;
            case 'L':
                opt.lower = true;
                good = rest.empty();
                break;
            case 'A':
                good = parseAttributeFilter(rest, opt);
                break;
            case 'O':
                opt.sorted = true;
                opt.order = rest;
                // The letters are checked here, so sortEntries never meets an unknown key.
                good = rest.find_first_not_of("NESDG-") == std::string::npos;
                break;
            default:
                good = false;
                break;
        }
        if (!good) {
            m.outLine("Invalid switch - /" + s);
            co_return;
        }
    }
    if (a.params.size() > 1) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    std::string spec = a.params.empty() ? std::string() : a.params[0];
    ResolvedPath p;
    bool ok = false;
    co_await m.resolve(spec, p, ok);
    if (!ok) co_return;
    std::string pattern;
    Node* dir = specDirectory(m, p, pattern);
    // DIR reads a name without an extension as NAME.* and "*" as "*.*".
    if (pattern.find('.') == std::string::npos) pattern += ".*";
    Drive* d = m.drive(p.drive);
    // The fields are in DirState order: machine, options, page count, stop flag, directory, totals
    // and the any flag.
    DirState st{m, opt, 0, false, {}, 0, 0, false};
    if (!opt.bare) {
        // The whole volume header is skipped under /B.
        co_await dirLine(st, "");
        if (d->label().empty()) {
            co_await dirLine(st, std::string(" Volume in drive ") + p.drive + " has no label");
        } else {
            co_await dirLine(st, std::string(" Volume in drive ") + p.drive + " is " + d->label());
        }
        co_await dirLine(st, " Volume Serial Number is " + serialText(d->serial()));
    }
    // When the directory part does not exist, the header names the path without its last part and
    // "File not found" follows.
    if (dir == nullptr) {
        if (!opt.bare) {
            std::vector<std::string> dirParts = p.parts;
            if (!dirParts.empty()) dirParts.pop_back();
            co_await dirLine(st, " Directory of " + pathText(p.drive, dirParts));
            co_await dirLine(st, "");
        }
        m.outLine(MSG_FILE_NOT_FOUND);
        co_return;
    }
    co_await listTree(st, p.drive, *dir, pattern);
    if (st.stop) co_return;
    // If nothing matched anywhere, the header for the starting directory is printed before the
    // message.
    if (!st.any) {
        if (!opt.bare) {
            co_await dirLine(st, " Directory of " + nodePath(p.drive, *dir));
            co_await dirLine(st, "");
        }
        m.outLine(MSG_FILE_NOT_FOUND);
        co_return;
    }
    // Bare listings end without totals or the free-space line.
    if (opt.bare) co_return;
    // The grand total appears only with /S.
    if (opt.subdirs) {
        co_await dirLine(st, "");
        co_await dirLine(st, "Total files listed:");
        co_await dirLine(st, countLine(st.totalFiles, st.totalBytes));
    }
    co_await dirLine(st, freeLine(d->freeBytes()));
}

}  // namespace vellor::dos
