// A console without a terminal, for tests: input comes from a script, time from a virtual clock,
// and what was presented can be read back cell by cell.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

namespace vellor {

// Thrown when the program waits for input that the script does not have: the test ends with a
// clear failure instead of hanging.
class HeadlessInputExhausted : public std::runtime_error {
  public:
    explicit HeadlessInputExhausted(const std::string& what) : std::runtime_error(what) {}
};

class HeadlessConsole : public Console {
  public:
    explicit HeadlessConsole(bool color = true, bool mouse = true);

    // --- Script ---------------------------------------------------------------------------
    void pushKey(uint16_t key);
    void pushKeys(std::initializer_list<uint16_t> keys);
    // Each character as the key that types it (US layout).
    void pushText(const std::string& text);
    // Press and release of `buttons` at a 1-based screen cell.
    void pushClick(int col, int row, uint8_t buttons = 1);
    void pushPress(int col, int row, uint8_t buttonsHeld);
    void pushRelease(int col, int row, uint8_t buttonsHeld = 0);
    void pushResize();
    size_t pendingEvents() const { return script_.size(); }

    // --- What was presented ---------------------------------------------------------------
    int presentations() const { return presentations_; }
    // Cells that differed from the previous presentation, summed over all presentations.
    uint64_t cellsPresented() const { return cellsPresented_; }
    int bells() const { return bells_; }
    // The presented cell at a 1-based position (0 outside or before the first presentation).
    CellWord shownCell(int row, int col) const;
    // The characters of a presented row, 1-based, as a byte string.
    std::string shownRow(int row) const;
    int cursorCol() const { return cursorCol_; }
    int cursorRow() const { return cursorRow_; }
    bool cursorVisible() const { return cursorVisible_; }
    bool shutDown() const { return shutDown_; }

    // --- Console --------------------------------------------------------------------------
    void present(const CellWord* cells, int width, int height, int cursorCol, int cursorRow,
                 bool cursorVisible) override;
    InputEvent waitEvent(int timeoutMs) override;
    void sleepMs(int ms) override;
    uint64_t nowMs() override { return clockMs_; }
    void bell() override { ++bells_; }
    bool hasMouse() const override { return mouse_; }
    bool hasColor() const override { return color_; }
    void shutdown() override { shutDown_ = true; }

    // Virtual time that may pass in polls without input before the run counts as stuck.
    static constexpr uint64_t kIdleLimitMs = 60ull * 60 * 1000;
    static constexpr uint64_t kIdlePollLimit = 1000000;

  private:
    bool color_;
    bool mouse_;
    std::deque<InputEvent> script_;
    std::vector<CellWord> shown_;
    int width_ = 0;
    int height_ = 0;
    int cursorCol_ = 0;
    int cursorRow_ = 0;
    bool cursorVisible_ = false;
    int presentations_ = 0;
    uint64_t cellsPresented_ = 0;
    int bells_ = 0;
    uint64_t clockMs_ = 0;
    uint64_t idleSinceMs_ = 0;
    uint64_t idlePolls_ = 0;
    bool shutDown_ = false;
};

}  // namespace vellor
