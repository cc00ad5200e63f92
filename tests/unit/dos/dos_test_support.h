// A simulated computer driven line by line, and the screen lines each command leaves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/machine.h"

namespace vellor::dos::testing {

// A machine with the standard disk, a tall screen so that nothing scrolls in a test, at its
// first prompt.
class Session {
  public:
    explicit Session(int columns = 80, int rows = 400) : m(columns, rows) {
        m.installStandardDisk();
        m.boot();
    }

    // Types the line and Enter; returns the screen rows after the typed line up to, not
    // including, the row the machine now waits on (the blank line before a prompt included).
    std::vector<std::string> run(std::string_view line) {
        int row = m.screen().cursorRow();
        m.typeLine(line);
        return rowsBetween(row + 1, m.screen().cursorRow());
    }
    // Keys of a line without Enter-handling magic: each byte, then Enter.
    std::vector<std::string> rowsBetween(int first, int end) const {
        std::vector<std::string> out;
        for (int r = first; r < end; ++r) out.push_back(m.screen().rowText(r));
        return out;
    }
    std::string currentRow() const { return m.screen().rowText(m.screen().cursorRow()); }
    // Makes a file with the given bytes (directories must exist).
    void file(const std::string& fullPath, const std::string& data);

    Machine m;
};

std::vector<std::string> lines(std::initializer_list<const char*> list);

}  // namespace vellor::dos::testing
