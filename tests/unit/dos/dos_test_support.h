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

    // Types the line and Enter; returns the screen rows after the typed line up to the row the
    // machine now waits on, without the blank line DOS puts before its next prompt. A question
    // left waiting ends the list with its row as far as it is written.
    std::vector<std::string> run(std::string_view line) {
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '^' && i + 1 < line.size() && line[i + 1] == 'Z') {
                m.key(KEY_CTRL_Z);
                ++i;
            } else {
                m.key(static_cast<uint8_t>(line[i]));
            }
        }
        int row = m.screen().cursorRow();  // a long line may have wrapped
        m.key(KEY_ENTER);
        std::vector<std::string> out = rowsBetween(row + 1, m.screen().cursorRow());
        if (m.atPrompt()) {
            if (!out.empty() && out.back().empty()) out.pop_back();
        } else {
            out.push_back(currentRow());
        }
        return out;
    }
    std::vector<std::string> rowsBetween(int first, int end) const {
        std::vector<std::string> out;
        for (int r = first; r < end; ++r) out.push_back(m.screen().rowText(r));
        return out;
    }
    std::string currentRow() const { return m.screen().rowText(m.screen().cursorRow()); }
    // Makes a directory or a file with the given bytes (directories above must exist).
    void dir(const std::string& fullPath);
    Node& file(const std::string& fullPath, const std::string& data);
    // C:\WORK with AUNT.TXT, BANK.TXT, BANK.BAK, PLANS.DOC, PLAN2.DOC and the directory
    // LETTERS holding MAY.TXT, current directory C:\WORK.
    void workDisk();

    Machine m;
};

std::vector<std::string> lines(std::initializer_list<const char*> list);

}  // namespace vellor::dos::testing
