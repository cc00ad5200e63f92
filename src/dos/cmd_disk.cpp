// FORMAT and CHKDSK on the virtual drives.
#include <cctype>

#include "dos/commands.h"

namespace vellor::dos {

namespace {

// Right-aligns the formatted number in twelve columns before the text.
std::string field(uint64_t n, const char* text) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%12s %s", number(n).c_str(), text);
    return buf;
}

// Totals that count gathers over a whole drive; the byte figures are in whole clusters.
struct Census {
    uint64_t hiddenFiles = 0;
    uint64_t hiddenBytes = 0;
    // Directories are counted here but charged no bytes; CHKDSK charges one cluster for each.
    uint64_t dirs = 0;
    uint64_t userFiles = 0;
    uint64_t userBytes = 0;
};

// Walks the tree depth-first. Each file is charged clustersFor(size) clusters of clusterBytes, so
// every byte total is a multiple of the cluster size.
void count(const Drive& d, const Node& dir, Census& c) {
    for (const auto& n : dir.children) {
        if (n->isDirectory()) {
            ++c.dirs;
            count(d, *n, c);
        } else if (n->attributes & (ATTR_HIDDEN | ATTR_SYSTEM)) {
            ++c.hiddenFiles;
            c.hiddenBytes += d.clustersFor(n->data.size()) * d.clusterBytes();
        } else {
            ++c.userFiles;
            c.userBytes += d.clustersFor(n->data.size()) * d.clusterBytes();
        }
    }
}

// Prints the question, reads one line and returns it in upper case with leading and trailing
// spaces removed, so " y " becomes "Y". On Ctrl-C, ok is false, a break is requested and answer is
// left unchanged.
Routine askLine(Machine& m, std::string question, std::string& answer, bool& ok) {
    m.out(question);
    auto line = co_await m.readLine();
    ok = line.has_value();
    if (!ok) {
        m.requestBreak();
        co_return;
    }
    answer = upper(*line);
    size_t a = answer.find_first_not_of(' ');
    answer = a == std::string::npos ? std::string() : answer.substr(a);
    while (!answer.empty() && answer.back() == ' ') answer.pop_back();
}

}  // namespace

Routine cmdFormat(Machine& m, const Args& a) {
    if (a.params.empty()) {
        m.outLine(MSG_REQUIRED_PARAM);
        co_return;
    }
    if (a.params.size() > 1) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    std::string target = upper(a.params[0]);
    // Only a bare drive such as "a:" is taken; a path or a name without a colon gives "Invalid
    // drive".
    Drive* d = target.size() == 2 && target[1] == ':' ? m.drive(target[0]) : nullptr;
    if (d == nullptr) {
        m.outLine(MSG_INVALID_DRIVE);
        co_return;
    }
    bool labelGiven = false;
    std::string givenLabel;
    for (const auto& s : a.switches) {
        // "/V:NAME" supplies the label. "/V" alone also skips the label question and leaves the
        // disk unlabelled.
        if (s[0] == 'V') {
            labelGiven = true;
            givenLabel = s.size() > 2 && s[1] == ':' ? s.substr(2) : std::string();
        } else if (s != "Q" && s != "S" && s != "U") {
            m.outLine("Invalid switch - /" + s);
            co_return;
        }
    }
    // Each pass formats once; only drive A can loop for another diskette.
    for (;;) {
        bool ok = false;
        std::string answer;
        if (d->letter() == 'A') {
            m.outLine(std::string("Insert new diskette for drive ") + d->letter() + ":");
            m.out("and press ENTER when ready...");
            // Only ENTER continues; other keys are ignored and Ctrl-C ends the command.
            for (;;) {
                uint16_t k = co_await m.readKey();
                if (k == KEY_CTRL_C) {
                    m.outLine("^C");
                    m.requestBreak();
                    co_return;
                }
                if (k == KEY_ENTER) break;
            }
            m.outLine();
            // Marks the diskette present, so a drive that reported no disk is usable after
            // formatting.
            d->setPresent(true);
        } else {
            m.outLine();
            m.outLine("WARNING, ALL DATA ON NON-REMOVABLE DISK");
            m.outLine(std::string("DRIVE ") + d->letter() + ": WILL BE LOST!");
            co_await askLine(m, "Proceed with Format (Y/N)?", answer, ok);
            // Any answer other than Y, including an empty line, leaves the drive untouched.
            if (!ok || answer != "Y") co_return;
        }
        m.outLine();
        m.outLine("Checking existing disk format.");
        if (d->letter() == 'A') {
            m.outLine("Verifying 1.44M");
        }
        m.outLine("Format complete.");
        // Every format gives a new serial number, derived from the old one so runs repeat.
        d->erase();
        // Resetting to the root keeps the current directory from naming directories that erase
        // removed.
        m.setCurrentDir(d->letter(), {});  // its directories are gone
        d->setSerial(d->serial() * 69069u + 0x00010001u);
        if (a.has("S")) {
            Node* sys = d->create(d->root(), "COMMAND.COM", false, m.date(), m.time());
            // The file is filled with a fixed number of zero bytes. "System transferred" is
            // printed even if create failed.
            if (sys != nullptr) d->setData(*sys, std::string(47845, '\0'));
            m.outLine("System transferred");
        }
        std::string label = givenLabel;
        if (!labelGiven) {
            m.outLine();
            for (;;) {
                co_await askLine(m, "Volume label (11 characters, ENTER for none)? ", label, ok);
                if (!ok) co_return;
                // The question repeats until the answer has at most 11 characters.
                if (label.size() <= 11) break;
            }
        }
        // A /V label longer than 11 characters is cut to 11.
        d->setLabel(label.substr(0, std::min<size_t>(label.size(), 11)));
        Census c;
        count(*d, d->root(), c);
        m.outLine();
        m.outLine(field(d->totalBytes(), "bytes total disk space"));
        // After a format, any user files that count finds are the ones written by /S, so their
        // bytes are reported as used by system.
        if (c.userFiles > 0) m.outLine(field(c.userBytes, "bytes used by system"));
        m.outLine(field(d->freeBytes(), "bytes available on disk"));
        m.outLine();
        m.outLine(field(d->clusterBytes(), "bytes in each allocation unit."));
        m.outLine(field(d->freeBytes() / d->clusterBytes(), "allocation units available on disk."));
        m.outLine();
        m.outLine(" Volume Serial Number is " + serialText(d->serial()));
        m.outLine();
        if (d->letter() != 'A') co_return;
        for (;;) {
            co_await askLine(m, "Format another (Y/N)?", answer, ok);
            if (!ok) co_return;
            // Any answer other than Y or N asks again.
            if (answer == "Y" || answer == "N") break;
        }
        if (answer == "N") co_return;
    }
}

namespace {

// Waits for "Press any key"; false after Ctrl-C.
Routine swapPrompt(Machine& m, std::string which, bool& go) {
    // Prints the insert message between blank lines; go comes straight from pressAnyKey.
    m.outLine();
    m.outLine("Insert " + which + " diskette in drive A:");
    m.outLine();
    co_await m.pressAnyKey(go);
}

}  // namespace

Routine cmdDiskcopy(Machine& m, const Args& a) {
    for (const auto& s : a.switches) {
        if (s != "V" && s != "1" && s != "M") {
            m.outLine("Invalid switch - /" + s);
            co_return;
        }
    }
    if (a.params.size() > 2) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    // Both drives must be the diskette drive; this computer has only A:.
    for (const auto& p : a.params) {
        std::string u = upper(p);
        // "a:" passes because it is upper-cased first; any other drive or any path is refused.
        if (u.size() != 2 || u[1] != ':' || u[0] != 'A') {
            m.outLine(MSG_INVALID_DRIVE);
            m.outLine("Specified drive does not exist");
            m.outLine("or is non-removable");
            co_return;
        }
    }
    // With no parameters, the current drive must be A.
    if (a.params.empty() && m.currentDrive() != 'A') {
        m.outLine(MSG_INVALID_DRIVE);
        m.outLine("Specified drive does not exist");
        m.outLine("or is non-removable");
        co_return;
    }
    Drive& d = *m.drive('A');
    for (;;) {
        bool go = true;
        co_await swapPrompt(m, "SOURCE", go);
        if (!go) co_return;
        bool ready = false;
        // A drive that is not ready ends the command.
        co_await m.ready('A', ready);
        if (!ready) co_return;
        // What is read from the source stays in memory until the target is written.
        Drive source('A', d.totalBytes(), d.clusterBytes(), d.rootEntries(), d.serial());
        // source has A's geometry and serial, and copyFrom gives it A's contents before the user
        // swaps diskettes.
        source.copyFrom(d);
        m.outLine();
        m.outLine("Copying 80 tracks");
        m.outLine("18 sectors per track, 2 side(s)");
        co_await swapPrompt(m, "TARGET", go);
        if (!go) co_return;
        d.setPresent(true);
        // The target receives the whole source image, then gets a serial derived from the copied
        // one.
        d.copyFrom(source);
        // The current directory on A goes back to the root, since the old one may not exist on the
        // new diskette.
        m.setCurrentDir('A', {});
        d.setSerial(d.serial() * 69069u + 0x00010001u);
        m.outLine();
        m.outLine("Volume Serial Number is " + serialText(d.serial()));
        m.outLine();
        m.out("Copy another diskette (Y/N)? ");
        char answer = 0;
        while (answer != 'Y' && answer != 'N') {
            uint16_t k = co_await m.readKey();
            if (k == KEY_CTRL_C) {
                m.outLine("^C");
                m.requestBreak();
                co_return;
            }
            // Only the low byte of the key is used; keys other than Y or N, in either case, are
            // ignored.
            answer = static_cast<char>(std::toupper(k & 0xFF));
        }
        // The chosen letter is echoed in upper case.
        m.outLine(std::string(1, answer));
        if (answer == 'N') co_return;
    }
}

Routine cmdChkdsk(Machine& m, const Args& a) {
    for (const auto& s : a.switches) {
        if (s != "F" && s != "V") {
            m.outLine("Invalid switch - /" + s);
            co_return;
        }
    }
    if (a.params.size() > 1) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    ResolvedPath p;
    bool ok = false;
    std::string spec = a.params.empty() ? std::string() : a.params[0];
    co_await m.resolve(spec, p, ok);
    if (!ok) co_return;
    Drive* d = m.drive(p.drive);
    Node* file = nullptr;
    // A parameter names a file only when it is not a bare drive and resolves to at least one part;
    // "A:" checks the whole drive.
    bool namedFile = !a.params.empty() && !p.parts.empty() &&
                     !(a.params[0].size() == 2 && a.params[0][1] == ':');
    if (namedFile) {
        file = m.findNode(p);
        if (file == nullptr || file->isDirectory()) {
            m.outLine(MSG_FILE_NOT_FOUND);
            co_return;
        }
    }
    m.outLine();
    if (!d->label().empty()) {
        // The created line uses the current date and time: the first six characters of formatDate,
        // then the year from dateYear.
        m.outLine("Volume " + d->label() + "    created " + formatDate(m.date()).substr(0, 6) +
                  std::to_string(dateYear(m.date())) + " " + formatTime(m.time()));
    }
    m.outLine("Volume Serial Number is " + serialText(d->serial()));
    m.outLine();
    Census c;
    count(*d, d->root(), c);
    m.outLine(field(d->totalBytes(), "bytes total disk space"));
    if (c.hiddenFiles > 0) {
        m.outLine(
            field(c.hiddenBytes, ("bytes in " + number(c.hiddenFiles) + " hidden files").c_str()));
    }
    if (c.dirs > 0) {
        // Each directory is charged one allocation unit.
        m.outLine(field(c.dirs * d->clusterBytes(),
                        ("bytes in " + number(c.dirs) + " directories").c_str()));
    }
    if (c.userFiles > 0) {
        m.outLine(field(c.userBytes, ("bytes in " + number(c.userFiles) + " user files").c_str()));
    }
    m.outLine(field(d->freeBytes(), "bytes available on disk"));
    m.outLine();
    m.outLine(field(d->clusterBytes(), "bytes in each allocation unit"));
    m.outLine(field(d->totalClusters(), "total allocation units on disk"));
    // Free units are free bytes divided by the unit size; 10,240 free bytes in 512-byte units
    // gives 20.
    m.outLine(field(d->freeBytes() / d->clusterBytes(), "available allocation units on disk"));
    m.outLine();
    // These two memory lines are fixed and do not depend on the drive.
    m.outLine(field(655360, "total bytes memory"));
    m.outLine(field(581632, "bytes free"));
    if (file != nullptr) {
        m.outLine();
        // Printed only when a file was named.
        m.outLine("All specified file(s) are contiguous");
    }
}

}  // namespace vellor::dos
