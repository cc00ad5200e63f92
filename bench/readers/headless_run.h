// The whole program on the headless console, one keystroke at a time. The program runs on a stack
// of its own; each time it blocks for input it hands control back, so that the caller can look
// at the screen and measure what the last keystroke cost. Delays run on the console's virtual
// clock and cost nothing. One run per process: the program keeps its state in globals.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/crt.h"

namespace vellor::bench {

struct KeyCost {
    uint64_t cpuNs = 0;           // CPU time of the program from the key to its next wait
    uint64_t cellsChanged = 0;    // cells whose character or attribute differ afterwards
    uint64_t cellsWritten = 0;    // cells of the physical screen whose stored value changed
    uint64_t cellsRequested = 0;  // cells the program asked the screen services to draw
    uint64_t cellsPresented = 0;  // cells handed to the console (changed since its last frame)
    int presentations = 0;
    // cellsRequested split: the help text view's own cells, then each screen service's.
    uint64_t helpTextCells = 0;
    uint64_t serviceCells[8] = {};
};

class HeadlessRun {
  public:
    HeadlessRun();
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Starts the program in helpFileDir (where VELLOR.OVL is) and runs it to its first wait for
    // input. False if it could not run or ended before waiting.
    bool start(const std::string& helpFileDir);

    // One keystroke; false once the program has ended.
    bool key(uint16_t keyWord, KeyCost* cost = nullptr);
    // A left click (press and release) on a screen cell, measured as one keystroke.
    bool click(int col, int row, KeyCost* cost = nullptr);

    // Start-up to the first wait: CPU and wall time, and the designed delays it contained.
    uint64_t startCpuNs() const { return startCpuNs_; }
    uint64_t startWallNs() const { return startWallNs_; }
    uint64_t startDelaysMs() const { return startDelaysMs_; }

    // A presented row of the screen as text.
    std::string screenRow(int row) const;
    bool ended() const;

    // Answers the quit question and the closing notice until the program returns.
    void quit();

  private:
    bool input(const std::function<void()>& push, KeyCost* cost);

    uint64_t startCpuNs_ = 0;
    uint64_t startWallNs_ = 0;
    uint64_t startDelaysMs_ = 0;
    std::vector<CellWord> before_;
};

}  // namespace vellor::bench
