// Reading one line from the keyboard as DOS does: typed characters echo, Backspace erases, Esc
// cancels the line (shows '\' and starts a new one), F1 and F3 copy from the previous line, F6 or
// Ctrl-Z enter the end-of-file mark, Ctrl-C abandons the line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dos/text_screen.h"

namespace vellor::dos {

inline constexpr uint16_t KEY_ENTER = 0x1C0D;
inline constexpr uint16_t KEY_ESC = 0x011B;
inline constexpr uint16_t KEY_BACKSPACE = 0x0E08;
inline constexpr uint16_t KEY_F1 = 0x3B00;
inline constexpr uint16_t KEY_F3 = 0x3D00;
inline constexpr uint16_t KEY_F6 = 0x4000;
inline constexpr uint16_t KEY_CTRL_Z = 0x2C1A;
inline constexpr uint16_t KEY_CTRL_C = 0x2E03;
inline constexpr char EOF_MARK = 0x1A;

class LineEditor {
  public:
    static constexpr size_t kMaxLength = 127;  // the command line's buffer, less its CR

    enum class Result { Editing, Entered, Cancelled, Ignored };

    // Starts a new line at the screen's cursor.
    void begin(const TextScreen& screen);
    // Handles one key; bell is set when the key was refused (line full, nothing to erase).
    Result key(TextScreen& screen, uint16_t pcKeyWord, bool& bell);
    const std::string& line() const { return line_; }
    // The previous line, which F1 and F3 copy from.
    const std::string& lastLine() const { return template_; }
    void setLastLine(std::string line) { template_ = std::move(line); }

  private:
    bool append(TextScreen& screen, char ch);
    void eraseLast(TextScreen& screen);

    std::string line_;
    std::string template_;
    std::vector<uint8_t> widths_;  // cells each character took (2 for ^Z and other controls)
    int startRow_ = 0;
    int startColumn_ = 0;
    uint64_t startScrolled_ = 0;
};

}  // namespace vellor::dos
