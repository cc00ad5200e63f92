// An off-screen copy of the text screen. While it is activated every fast-write service writes
// into it instead of the physical screen, so that several steps can be shown as one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/crt.h"
#include "platform/root.h"

namespace vellor {

class VirtScreen : public Root {
  public:
    uint16_t vsWidth = 0;            // columns
    uint16_t vsHeight = 0;           // rows
    CellWord* vsVideoSeg = nullptr;  // first cell of the buffer: output goes here when activated
    uint16_t vsSize = 0;             // bytes: columns * rows * 2
    bool vsAllocated = false;
    CellWord* vsSaveSeg = nullptr;  // output target and size before activation
    int vsSaveWidth = 0;
    int vsSaveHeight = 0;

    VirtScreen() = default;
    ~VirtScreen() override { done(); }

    // A buffer of rows x cols cells cleared with the text attribute. False with initStatus
    // 8100 for an empty or too large size, 8 without memory.
    bool alloc(int rows, int cols);
    void done() override;
    // Redirects output into the buffer; deactivate() puts back what was in force before.
    void activate();
    void deactivate();
    void clear(uint8_t attr, char ch);
    // Copies the cells of the output screen into the buffer from row, col on (or back), as many
    // as fit in both; with the Crt window temporarily the whole screen.
    void copyFromScreen(int row, int col);
    void copyToScreen(int row, int col);

  private:
    std::vector<CellWord> buffer_;
};

}  // namespace vellor
