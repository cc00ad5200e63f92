// CD, MD, RD and TREE.
#include "dos/commands.h"

namespace vellor::dos {

// With no parameter, prints the current directory of the current drive. A bare drive such as "A:"
// prints that drive's current directory and changes nothing.
Routine cmdCd(Machine& m, const Args& a) {
    if (a.params.size() > 1) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    if (a.params.empty()) {
        m.outLine(pathText(m.currentDrive(), m.currentDir(m.currentDrive())));
        co_return;
    }
    const std::string& target = a.params[0];
    if (target.size() == 2 && target[1] == ':') {
        ResolvedPath p;
        bool ok = false;
        co_await m.resolve(target, p, ok);
        if (ok) m.outLine(pathText(p.drive, m.currentDir(p.drive)));
        co_return;
    }
    ResolvedPath p;
    bool ok = false;
    co_await m.resolve(target, p, ok);
    if (!ok) co_return;
    Node* n = m.findNode(p);
    // Wildcards are refused even when the pattern resolved to a directory.
    if (n == nullptr || !n->isDirectory() || hasWildcards(target)) {
        m.outLine(MSG_INVALID_DIRECTORY);
        co_return;
    }
    // Only the current directory of p.drive changes; the current drive stays as it was.
    m.setCurrentDir(p.drive, p.parts);
}

Routine cmdMd(Machine& m, const Args& a) {
    if (a.params.empty()) {
        m.outLine(MSG_REQUIRED_PARAM);
        co_return;
    }
    if (a.params.size() > 1) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    ResolvedPath p;
    bool ok = false;
    co_await m.resolve(a.params[0], p, ok);
    if (!ok) co_return;
    Drive* d = m.drive(p.drive);
    Node* parent = nullptr;
    // The length limit counts the path without its drive prefix, so "C:\A\B" counts 6 - 2 = 4
    // characters.
    if (p.valid && !p.parts.empty() && !hasWildcards(p.parts.back()) &&
        pathText(p.drive, p.parts).size() - 2 <= kMaxDirectoryPath) {
        std::vector<std::string> parentParts(p.parts.begin(), p.parts.end() - 1);
        parent = d->find(parentParts);
    }
    // Every refusal prints the same message: a missing or non-directory parent, an existing entry
    // of that name, a device name, or a failed create. create runs only after all the other checks
    // pass.
    if (parent == nullptr || !parent->isDirectory() || parent->child(p.parts.back()) != nullptr ||
        isDeviceName(p.parts.back()) ||
        d->create(*parent, p.parts.back(), true, m.date(), m.time()) == nullptr) {
        m.outLine("Unable to create directory");
    }
}

Routine cmdRd(Machine& m, const Args& a) {
    if (a.params.empty()) {
        m.outLine(MSG_REQUIRED_PARAM);
        co_return;
    }
    if (a.params.size() > 1) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    ResolvedPath p;
    bool ok = false;
    co_await m.resolve(a.params[0], p, ok);
    if (!ok) co_return;
    Node* n = m.findNode(p);
    // Removing the current directory of that drive gets its own message, checked before the
    // general one.
    if (n != nullptr && n->isDirectory() && !p.parts.empty() && m.currentDir(p.drive) == p.parts) {
        m.outLine("Attempt to remove current directory - " + pathText(p.drive, p.parts));
        co_return;
    }
    // The root (no parts) and any directory with children are refused with the same two-line
    // message.
    if (n == nullptr || !n->isDirectory() || p.parts.empty() || !n->children.empty() ||
        hasWildcards(a.params[0])) {
        m.outLine("Invalid path, not directory,");
        m.outLine("or directory not empty");
        co_return;
    }
    m.drive(p.drive)->remove(*n);
}

namespace {

// Prints dir's files when asked, then its subdirectories. It recurses with lead grown by one
// four-column step per level.
void treeLevel(Machine& m, const Node& dir, const std::string& lead, bool files, bool ascii) {
    const char* tee = ascii ? "+---" : "\xC3\xC4\xC4\xC4";
    const char* corner = ascii ? "\\---" : "\xC0\xC4\xC4\xC4";
    const char* bar = ascii ? "|   " : "\xB3   ";
    std::vector<const Node*> subdirs;
    for (const auto& c : dir.children) {
        if (c->isDirectory()) subdirs.push_back(c.get());
    }
    // Files are indented with a bar when subdirectories follow, so the line down to them
    // continues, and with spaces otherwise. Hidden and system files are left out.
    if (files) {
        bool any = false;
        for (const auto& c : dir.children) {
            if (c->isDirectory() || (c->attributes & (ATTR_HIDDEN | ATTR_SYSTEM))) continue;
            m.outLine(lead + (subdirs.empty() ? "    " : bar) + c->name);
            any = true;
        }
        // A separator line follows the file list when at least one file was printed.
        if (any) m.outLine(lead + (subdirs.empty() ? "" : bar));
    }
    for (size_t i = 0; i < subdirs.size(); ++i) {
        // The last subdirectory gets the corner piece, and its children are indented with spaces
        // because no more branches follow at that level.
        bool last = i + 1 == subdirs.size();
        m.outLine(lead + (last ? corner : tee) + subdirs[i]->name);
        treeLevel(m, *subdirs[i], lead + (last ? "    " : bar), files, ascii);
    }
}

bool hasSubdirectory(const Node& dir) {
    for (const auto& c : dir.children) {
        if (c->isDirectory()) return true;
    }
    return false;
}

}  // namespace

Routine cmdTree(Machine& m, const Args& a) {
    if (a.params.size() > 1) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    for (const auto& s : a.switches) {
        // Only /F and /A are accepted; /A picks the plain ASCII drawing strings.
        if (s != "F" && s != "A") {
            m.outLine("Invalid switch - /" + s);
            co_return;
        }
    }
    ResolvedPath p;
    bool ok = false;
    std::string spec = a.params.empty() ? std::string() : a.params[0];
    co_await m.resolve(spec, p, ok);
    if (!ok) co_return;
    Node* n = m.findNode(p);
    if (n == nullptr || !n->isDirectory()) {
        // With no parameter, the message ends after the dash.
        m.outLine("Invalid path - " + upper(a.params.empty() ? "" : a.params[0]));
        co_return;
    }
    Drive* d = m.drive(p.drive);
    if (d->label().empty()) {
        m.outLine("Directory PATH listing");
    } else {
        m.outLine("Directory PATH listing for Volume " + d->label());
    }
    m.outLine("Volume Serial Number is " + serialText(d->serial()));
    m.outLine(pathText(p.drive, p.parts));
    bool files = a.has("F");
    treeLevel(m, *n, "", files, a.has("A"));
    // The note comes after the whole drawing, including any file lines.
    if (!hasSubdirectory(*n)) {
        m.outLine("No subdirectories exist");
    }
}

}  // namespace vellor::dos
