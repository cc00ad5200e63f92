// A scroll bar on a frame edge: two arrows, a bar between them and one slider cell that shows
// where a 32-bit user value lies in a range.
#pragma once

#include <cstdint>

#include "frame/frame_types.h"
#include "platform/colorset.h"
#include "platform/root.h"

namespace vellor {

class ScrollBar : public Root {
  public:
    uint8_t sbFlags = 0;   // SBVERTICAL, SBVISIBLE, SBUSERINIT
    uint8_t sbFixPos = 0;  // column (vertical) or row (horizontal) of the bar
    uint8_t sbMinPos = 0;  // decrement arrow
    uint8_t sbMaxPos = 0;  // increment arrow
    uint8_t sbCurPos = 0;  // slider
    int32_t sbMinUser = 0;
    int32_t sbMaxUser = 0;
    int32_t sbCurUser = 0;
    uint8_t sbSliChar = 0, sbBarChar = 0, sbDecChar = 0, sbIncChar = 0;
    uint8_t sbSliColor = 0, sbSliMono = 0;
    uint8_t sbBarColor = 0, sbBarMono = 0;
    uint8_t sbArrowColor = 0, sbArrowMono = 0;
    MemCharge nodeCharge;  // the bar's own bytes when built by the frame

    ScrollBar() = default;

    // False with initStatus 8100 unless maxPos > minPos.
    bool init(bool vertical, uint8_t fixedPos, uint8_t minPos, uint8_t maxPos, int32_t minUser,
              int32_t maxUser, uint8_t sliChar, uint8_t barChar, uint8_t decChar, uint8_t incChar,
              const ColorSet& colors);
    void done() override {}
    // Arrows and bar; the slider counts as gone afterwards.
    void draw();
    // Slot of a user value (first slot for an empty range); 64-bit intermediates.
    uint8_t sliderPosition(int32_t value) const;
    // User value of a slot (range minimum when there is at most one slot); 64-bit intermediates.
    int32_t userValue(uint8_t pos) const;
    void setUserValue(int32_t value);  // records the value; draws nothing
    // New range; optionally repaints a visible slider as bar first. Does not redraw the slider.
    void changeUserRange(int32_t minUser, int32_t maxUser, bool eraseFirst);
    void drawSlider(int32_t value);
    void drawCurrentSlider() { drawSlider(sbCurUser); }
    void eraseSlider();  // repaints a visible slider cell as bar
    void clearSlider() { sbFlags &= static_cast<uint8_t>(~SBVISIBLE); }
    bool sliderVisible() const { return (sbFlags & SBVISIBLE) != 0; }
    bool sliderInitialized() const { return (sbFlags & SBUSERINIT) != 0; }
    bool vertical() const { return (sbFlags & SBVERTICAL) != 0; }

  private:
    void writeCell(uint8_t pos, uint8_t ch, uint8_t attr);
};

}  // namespace vellor
