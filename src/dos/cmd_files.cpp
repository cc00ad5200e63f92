// DEL, REN and TYPE.
#include "dos/commands.h"

namespace vellor::dos {

namespace {

// A Y/N question answered with a line, as DEL asks it; asks again on any other answer.
Routine askYesNo(Machine& m, std::string question, bool& yes, bool& cancelled) {
    yes = false;
    cancelled = false;
    for (;;) {
        m.out(question);
        auto answer = co_await m.readLine();
        if (!answer) {
            cancelled = true;
            m.requestBreak();
            co_return;
        }
        std::string a = upper(*answer);
        size_t first = a.find_first_not_of(' ');
        char c = first == std::string::npos ? '\0' : a[first];
        if (c == 'Y' || c == 'N') {
            yes = c == 'Y';
            co_return;
        }
    }
}

}  // namespace

// DEL takes exactly one file spec and accepts only the /P switch; any other switch ends the
// command before anything is resolved.
Routine cmdDel(Machine& m, const Args& a) {
    if (a.params.empty()) {
        m.outLine(MSG_REQUIRED_PARAM);
        co_return;
    }
    if (a.params.size() > 1) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    for (const auto& s : a.switches) {
        if (s != "P") {
            m.outLine("Invalid switch - /" + s);
            co_return;
        }
    }
    ResolvedPath p;
    bool ok = false;
    co_await m.resolve(a.params[0], p, ok);
    if (!ok) co_return;
    std::string pattern;
    // specDirectory splits the resolved spec into the directory to search and the name pattern
    // left for matching; a null result reports "path not found" when the path itself was valid and
    // "file not found" otherwise.
    Node* dir = specDirectory(m, p, pattern);
    if (dir == nullptr) {
        m.outLine(p.valid ? MSG_PATH_NOT_FOUND : MSG_FILE_NOT_FOUND);
        co_return;
    }
    Drive* d = m.drive(p.drive);
    bool confirmEach = a.has("P");
    // A pattern that matches both "ANYTHING.ALL" and a bare "X" matches every name, so a spec like
    // *.* gets the whole-directory warning; under /P the warning is skipped because each file is
    // confirmed on its own.
    if (!confirmEach && matchesPattern("ANYTHING.ALL", pattern) && matchesPattern("X", pattern)) {
        m.outLine("All files in directory will be deleted!");
        bool yes = false;
        bool cancelled = false;
        co_await askYesNo(m, "Are you sure (Y/N)?", yes, cancelled);
        // Any answer but Y, including a cancelled prompt, leaves every file in place.
        if (!yes) co_return;
    }
    std::vector<Node*> files = matchingFiles(*dir, pattern, false);
    // An empty match list still reports "file not found", even after the whole-directory question
    // was answered Y.
    if (files.empty()) {
        m.outLine(MSG_FILE_NOT_FOUND);
        co_return;
    }
    bool denied = false;
    for (Node* f : files) {
        if (confirmEach) {
            bool yes = false;
            bool cancelled = false;
            co_await askYesNo(m, nodePath(p.drive, *f) + ",    Delete (Y/N)?", yes, cancelled);
            // Breaking off at a per-file prompt ends the command at once; files already removed
            // stay removed and no access message is shown.
            if (cancelled) co_return;
            if (!yes) continue;
        }
        // Read-only files are skipped rather than removed, and however many there are, a single
        // access-denied line follows the loop.
        if (f->attributes & ATTR_READONLY) {
            denied = true;
            continue;
        }
        d->remove(*f);
    }
    if (denied) m.outLine(MSG_ACCESS_DENIED);
}

Routine cmdRen(Machine& m, const Args& a) {
    if (a.params.size() < 2) {
        m.outLine(MSG_REQUIRED_PARAM);
        co_return;
    }
    if (a.params.size() > 2) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    // The new name may not contain a drive or directory separator, so REN only renames files in
    // place within their own directory.
    if (a.params[1].find_first_of(":\\") != std::string::npos) {
        m.outLine("Invalid parameter");
        co_return;
    }
    ResolvedPath p;
    bool ok = false;
    co_await m.resolve(a.params[0], p, ok);
    if (!ok) co_return;
    // The new name is normalized once as a pattern (flag true); each file's resulting name is
    // normalized again below with the flag false.
    std::string newPattern = normalizeName(a.params[1], true);
    Drive* d = m.drive(p.drive);
    Node* dir = nullptr;
    std::string pattern;
    // The last path part is the pattern and the rest locate the directory; an invalid path or a
    // bare root leaves dir null, so files stays empty and the failure message is shown.
    if (p.valid && !p.parts.empty()) {
        pattern = p.parts.back();
        std::vector<std::string> dirParts(p.parts.begin(), p.parts.end() - 1);
        dir = d->find(dirParts);
    }
    std::vector<Node*> files;
    if (dir != nullptr && dir->isDirectory()) files = matchingFiles(*dir, pattern, false);
    // Failure is already known when nothing matched or the new pattern normalized to an empty
    // string; in the second case no file is touched.
    bool failed = files.empty() || newPattern.empty();
    if (!newPattern.empty()) {
        for (Node* f : files) {
            std::string newName = applyPattern(f->name, newPattern);
            std::string check = normalizeName(newName, false);
            Node* existing = dir->child(check);
            // A result that is empty, a device name, or already used by another node is refused.
            // Renaming a file to its own name is allowed because existing equals f. Other matches
            // are still renamed, so one message can follow a partial rename.
            if (check.empty() || isDeviceName(check) || (existing != nullptr && existing != f)) {
                failed = true;
                continue;
            }
            f->name = check;
        }
    }
    if (failed) m.outLine("Duplicate file name or file not found");
}

Routine cmdType(Machine& m, const Args& a) {
    if (a.params.empty()) {
        m.outLine(MSG_REQUIRED_PARAM);
        co_return;
    }
    if (a.params.size() > 1) {
        m.outLine(MSG_TOO_MANY_PARAMS);
        co_return;
    }
    // Wildcards are refused before resolving, because TYPE shows exactly one file.
    if (hasWildcards(a.params[0])) {
        m.outLine("Invalid filename or file not found");
        co_return;
    }
    ResolvedPath p;
    bool ok = false;
    co_await m.resolve(a.params[0], p, ok);
    if (!ok) co_return;
    Node* n = m.findNode(p);
    // A spec with no path parts names a drive root, which is reported as "file not found" rather
    // than being typed.
    if (n == nullptr || p.parts.empty()) {
        m.outLine(MSG_FILE_NOT_FOUND);
        co_return;
    }
    if (n->isDirectory()) {
        m.outLine(MSG_ACCESS_DENIED);
        co_return;
    }
    // Text up to the end-of-file mark, line ends as stored.
    std::string shown;
    // Output stops at the first EOF_MARK and carriage returns are dropped, so stored "AB\r\nCD" is
    // shown as "AB\nCD".
    for (char c : n->data) {
        if (c == EOF_MARK) break;
        if (c == '\r') continue;
        shown += c;
    }
    m.out(shown);
}

}  // namespace vellor::dos
