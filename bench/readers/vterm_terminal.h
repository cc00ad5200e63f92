// A terminal of the harness's own: libvterm keeps the screen a program draws in a pseudo-terminal,
// and answers the program's questions as one of two terminal kinds would.
#pragma once

#include <cstddef>
#include <string>

#include "screen_cells.h"

struct VTerm;

namespace vellor::bench {

enum class TerminalKind {
    // Keeps left and right margins (answers the question for mode 69 with "reset, known") and
    // names itself as xterm when asked for its version.
    XtermWithMargins,
    // Answers neither question.
    NoMargins,
};
const char* terminalKindName(TerminalKind kind);

class VtermTerminal {
  public:
    VtermTerminal(TerminalKind kind, int rows = 25, int cols = 80);
    ~VtermTerminal();
    VtermTerminal(const VtermTerminal&) = delete;
    VtermTerminal& operator=(const VtermTerminal&) = delete;

    // Takes what the program wrote; returns the terminal's answers, to be sent to the program.
    std::string feed(const char* data, size_t n);
    void resize(int rows, int cols);
    ScreenCells screen() const;
    TerminalKind kind() const { return kind_; }

    // Codes seen in the program's output: mode 69 switched on, left/right margins set (two
    // parameters), and the questions for mode 69 and the version.
    int marginModeOn() const { return marginModeOn_; }
    int marginsSet() const { return marginsSet_; }
    int modeQuestions() const { return modeQuestions_; }
    int versionQuestions() const { return versionQuestions_; }

  private:
    void scan(unsigned char b, std::string& answers);
    void control(const std::string& params, char final, std::string& answers);

    TerminalKind kind_;
    VTerm* vt_ = nullptr;
    bool cursorVisible_ = true;
    std::string pendingAnswer_;
    // The control sequence being read from the output (ESC [ ... final).
    enum class Scan { Text, Escape, Csi } scan_ = Scan::Text;
    std::string csi_;
    int marginModeOn_ = 0, marginsSet_ = 0, modeQuestions_ = 0, versionQuestions_ = 0;

    friend struct VtermCallbacks;
};

}  // namespace vellor::bench
