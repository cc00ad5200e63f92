#include "dos_test_support.h"

#include <stdexcept>

namespace vellor::dos::testing {

void Session::file(const std::string& fullPath, const std::string& data) {
    ResolvedPath p;
    PathError e = resolvePath(
        fullPath, m.currentDrive(),
        [this](char d) -> const std::vector<std::string>* {
            return m.drive(d) != nullptr ? &m.currentDir(d) : nullptr;
        },
        p);
    if (e != PathError::None || p.parts.empty()) throw std::runtime_error("bad path " + fullPath);
    Drive* d = m.drive(p.drive);
    std::vector<std::string> dirParts(p.parts.begin(), p.parts.end() - 1);
    Node* dir = d->find(dirParts);
    if (dir == nullptr) throw std::runtime_error("no directory for " + fullPath);
    Node* n = dir->child(p.parts.back());
    if (n == nullptr) n = d->create(*dir, p.parts.back(), false, m.date(), m.time());
    if (n == nullptr || !d->setData(*n, data)) throw std::runtime_error("disk full: " + fullPath);
}

std::vector<std::string> lines(std::initializer_list<const char*> list) {
    return std::vector<std::string>(list.begin(), list.end());
}

}  // namespace vellor::dos::testing
