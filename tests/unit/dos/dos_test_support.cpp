/*
 * Builds disk contents for tests straight through the machine's drives instead of typed commands,
 * and reads them back. resolveFull turns a full path into a drive and name parts. dir and file
 * find the parent directory from all but the last part and create the entry there. workDisk lays
 * out the C:\WORK fixture and then types CD WORK. dir and file throw std::runtime_error when a
 * path cannot be resolved or an entry cannot be made; exists and contents throw only on a path
 * that cannot be resolved.
 */
#include "dos_test_support.h"

#include <stdexcept>

#include "dos/names.h"

namespace vellor::dos::testing {

namespace {

ResolvedPath resolveFull(Machine& m, const std::string& fullPath) {
    ResolvedPath p;
    PathError e = m.resolveQuietly(fullPath, p);
    // An empty parts list, as for a bare drive root, also throws, because callers take the last
    // part as the new entry's name.
    if (e != PathError::None || p.parts.empty()) throw std::runtime_error("bad path " + fullPath);
    return p;
}

}  // namespace

void Session::dir(const std::string& fullPath) {
    ResolvedPath p = resolveFull(m, fullPath);
    Drive* d = m.drive(p.drive);
    std::vector<std::string> dirParts(p.parts.begin(), p.parts.end() - 1);
    Node* parent = d->find(dirParts);
    if (parent == nullptr ||
        d->create(*parent, p.parts.back(), true, m.date(), m.time()) == nullptr) {
        throw std::runtime_error("cannot make " + fullPath);
    }
}

Node& Session::file(const std::string& fullPath, const std::string& data) {
    ResolvedPath p = resolveFull(m, fullPath);
    Drive* d = m.drive(p.drive);
    std::vector<std::string> dirParts(p.parts.begin(), p.parts.end() - 1);
    Node* dir = d->find(dirParts);
    if (dir == nullptr) throw std::runtime_error("no directory for " + fullPath);
    // An existing file is reused, so file can replace the data of an entry that is already there.
    Node* n = dir->child(p.parts.back());
    if (n == nullptr) n = d->create(*dir, p.parts.back(), false, m.date(), m.time());
    if (n == nullptr || !d->setData(*n, data)) throw std::runtime_error("disk full: " + fullPath);
    return *n;
}

void Session::workDisk() {
    dir("C:\\WORK");
    dir("C:\\WORK\\LETTERS");
    Node& aunt = file("C:\\WORK\\AUNT.TXT", "Dear aunt Maud,\r\nthank you.\r\n");
    // AUNT.TXT gets its own date and time, which the DIR tests expect as 05-02-94 10:03a.
    aunt.date = packDate(1994, 5, 2);
    aunt.time = packTime(10, 3, 0);
    file("C:\\WORK\\BANK.TXT", "balance\r\n");
    file("C:\\WORK\\BANK.BAK", "old balance\r\n");
    file("C:\\WORK\\PLANS.DOC", std::string(1000, 'p'));
    file("C:\\WORK\\PLAN2.DOC", std::string(20, 'q'));
    file("C:\\WORK\\LETTERS\\MAY.TXT", "May\r\n");
    // CD runs last, once C:\WORK exists.
    m.typeLine("CD WORK");
}

std::vector<std::string> lines(std::initializer_list<const char*> list) {
    return std::vector<std::string>(list.begin(), list.end());
}

}  // namespace vellor::dos::testing

#include "command_table.h"

namespace vellor::dos::testing {

bool exists(Session& s, const std::string& fullPath) {
    ResolvedPath p = resolveFull(s.m, fullPath);
    return s.m.findNode(p) != nullptr;
}

std::string contents(Session& s, const std::string& fullPath) {
    ResolvedPath p = resolveFull(s.m, fullPath);
    Node* n = s.m.findNode(p);
    return n == nullptr ? std::string("<missing>") : n->data;
}

}  // namespace vellor::dos::testing
