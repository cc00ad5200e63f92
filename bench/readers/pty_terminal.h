// A program in a pseudo-terminal whose terminal is libvterm: what it writes is drawn there, and
// the terminal's answers go back to it.
#pragma once

#include <string>
#include <vector>

#include "pty_session.h"
#include "vterm_terminal.h"

namespace vellor::bench {

class PtyTerminal {
  public:
    explicit PtyTerminal(TerminalKind kind, int rows = 25, int cols = 80) : vt_(kind, rows, cols) {
        pty_.setTerminal([this](const char* d, size_t n) { return vt_.feed(d, n); });
    }
    bool start(const std::vector<std::string>& argv, const std::string& workDir,
               const std::vector<std::string>& env) {
        return pty_.start(argv, workDir, env);
    }
    // Both sides take the new size; the program draws anew.
    void resize(int rows, int cols) {
        vt_.resize(rows, cols);
        pty_.resize(cols, rows);
    }
    PtySession& pty() { return pty_; }
    VtermTerminal& terminal() { return vt_; }
    ScreenCells screen() const { return vt_.screen(); }

  private:
    VtermTerminal vt_;
    PtySession pty_;
};

}  // namespace vellor::bench
