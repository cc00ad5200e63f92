#include "platform/headless_console.h"

#include "platform/keymap.h"

namespace vellor {

HeadlessConsole::HeadlessConsole(bool color, bool mouse) : color_(color), mouse_(mouse) {}

void HeadlessConsole::pushKey(uint16_t key) {
    InputEvent e;
    e.kind = InputEvent::Key;
    e.key = key;
    script_.push_back(e);
}

void HeadlessConsole::pushKeys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) pushKey(k);
}

// Characters that asciiKeyWord() maps to 0 are skipped, not queued.
void HeadlessConsole::pushText(const std::string& text) {
    for (char c : text) {
        uint16_t k = asciiKeyWord(static_cast<uint8_t>(c));
        if (k != 0) pushKey(k);
    }
}

void HeadlessConsole::pushPress(int col, int row, uint8_t buttonsHeld) {
    InputEvent e;
    e.kind = InputEvent::MousePress;
    e.col = col;
    e.row = row;
    e.buttons = buttonsHeld;
    script_.push_back(e);
}

void HeadlessConsole::pushRelease(int col, int row, uint8_t buttonsHeld) {
    InputEvent e;
    e.kind = InputEvent::MouseRelease;
    e.col = col;
    e.row = row;
    e.buttons = buttonsHeld;
    script_.push_back(e);
}

// The release reports no buttons held, as after a real click.
void HeadlessConsole::pushClick(int col, int row, uint8_t buttons) {
    pushPress(col, row, buttons);
    pushRelease(col, row, 0);
}

void HeadlessConsole::pushResize() {
    InputEvent e;
    e.kind = InputEvent::Resize;
    script_.push_back(e);
}

CellWord HeadlessConsole::shownCell(int row, int col) const {
    if (row < 1 || col < 1 || row > height_ || col > width_) return 0;
    return shown_[static_cast<size_t>((row - 1) * width_ + col - 1)];
}

std::string HeadlessConsole::shownRow(int row) const {
    std::string out;
    for (int col = 1; col <= width_; ++col)
        out.push_back(static_cast<char>(cellChar(shownCell(row, col))));
    return out;
}

// A size change counts every cell as presented (an 80x25 screen adds 2000). Otherwise only cells
// that differ from the last copy are counted.
void HeadlessConsole::present(const CellWord* cells, int width, int height, int cursorCol,
                              int cursorRow, bool cursorVisible) {
    size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (width != width_ || height != height_) {
        shown_.assign(n, 0);
        width_ = width;
        height_ = height;
        cellsPresented_ += n;
        for (size_t i = 0; i < n; ++i) shown_[i] = cells[i];
    } else {
        for (size_t i = 0; i < n; ++i) {
            if (shown_[i] != cells[i]) {
                shown_[i] = cells[i];
                ++cellsPresented_;
            }
        }
    }
    cursorCol_ = cursorCol;
    cursorRow_ = cursorRow;
    cursorVisible_ = cursorVisible;
    ++presentations_;
}

InputEvent HeadlessConsole::waitEvent(int timeoutMs) {
    if (!script_.empty()) {
        InputEvent e = script_.front();
        script_.pop_front();
        idleSinceMs_ = clockMs_;
        idlePolls_ = 0;
        return e;
    }
    // A negative timeout means waiting forever, which an empty script can never satisfy.
    if (timeoutMs < 0) {
        throw HeadlessInputExhausted(
            "headless console: the program waits for input, but the scripted input is used up");
    }
    // Each empty poll advances the simulated clock by its timeout. Too many polls, or too much
    // simulated time since the last scripted event, ends the run. The default event is returned.
    clockMs_ += static_cast<uint64_t>(timeoutMs);
    if (++idlePolls_ > kIdlePollLimit || clockMs_ - idleSinceMs_ > kIdleLimitMs) {
        throw HeadlessInputExhausted(
            "headless console: the program keeps polling for input that the script does not have");
    }
    return {};
}

// Sleeping only moves the simulated clock, so the time counts toward the idle limit checked at the
// next empty poll.
void HeadlessConsole::sleepMs(int ms) {
    if (ms > 0) clockMs_ += static_cast<uint64_t>(ms);
}

}  // namespace vellor
