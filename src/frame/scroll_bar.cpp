/*
 * Draws a scroll bar along one screen row or column and maps a user value to one slider cell and
 * back. sbFixPos is the fixed coordinate, and the other positions run along the bar, with the
 * arrows at sbMinPos and sbMaxPos and the slots strictly between them. draw paints the bar and
 * arrows and marks the slider gone. drawSlider repaints only when the slot changes or the slider
 * is hidden. sliderPosition and userValue are linear maps in 64-bit arithmetic. setUserValue and
 * drawSlider set SBUSERINIT.
 */
#include "frame/scroll_bar.h"

#include <algorithm>
#include <string>

#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/strings.h"

namespace vellor {

bool ScrollBar::init(bool vertical, uint8_t fixedPos, uint8_t minPos, uint8_t maxPos,
                     int32_t minUser, int32_t maxUser, uint8_t sliChar, uint8_t barChar,
                     uint8_t decChar, uint8_t incChar, const ColorSet& colors) {
    // The two arrows need distinct cells; when they are adjacent there are no slots.
    if (maxPos <= minPos) {
        initStatus = ECWINCOORDSBAD;
        return false;
    }
    sbFlags = vertical ? SBVERTICAL : 0;
    sbFixPos = fixedPos;
    sbMinPos = minPos;
    sbMaxPos = maxPos;
    // The slider starts on the decrement arrow's position and is not drawn.
    sbCurPos = minPos;
    sbMinUser = minUser;
    sbMaxUser = maxUser;
    sbCurUser = minUser;
    sbSliChar = sliChar;
    sbBarChar = barChar;
    sbDecChar = decChar;
    sbIncChar = incChar;
    sbSliColor = colors.sliderColor;
    sbSliMono = colors.sliderMono;
    sbBarColor = colors.scrollBarColor;
    sbBarMono = colors.scrollBarMono;
    sbArrowColor = colors.hotSpotColor;
    sbArrowMono = colors.hotSpotMono;
    return true;
}

void ScrollBar::writeCell(uint8_t pos, uint8_t ch, uint8_t attr) {
    const std::string cell(1, static_cast<char>(ch));
    if (vertical()) {
        // For a vertical bar pos is the row and sbFixPos the column; for a horizontal bar it is
        // the other way round.
        writeRowClipped(cell, pos, sbFixPos, attr);
    } else {
        writeRowClipped(cell, sbFixPos, pos, attr);
    }
}

void ScrollBar::draw() {
    // The bar fills only the cells between the arrows: with arrows at 2 and 10 it is 7 cells, at
    // positions 3..9.
    const std::string bar = charStr(static_cast<char>(sbBarChar), sbMaxPos - sbMinPos - 1);
    const uint8_t barAttr = colorMono(sbBarColor, sbBarMono);
    const uint8_t arrowAttr = colorMono(sbArrowColor, sbArrowMono);
    {
        MouseHider hide;
        if (vertical()) {
            writeColumnClipped(bar, sbMinPos + 1, sbFixPos, barAttr);
        } else {
            writeRowClipped(bar, sbFixPos, sbMinPos + 1, barAttr);
        }
        writeCell(sbMinPos, sbDecChar, arrowAttr);
        writeCell(sbMaxPos, sbIncChar, arrowAttr);
    }
    // The bar may have painted over the slider, so the slider is marked gone and the next
    // drawSlider repaints it.
    clearSlider();
}

uint8_t ScrollBar::sliderPosition(int32_t value) const {
    const int64_t s0 = sbMinPos + 1;
    const int64_t s1 = sbMaxPos - 1;
    // No slot between the arrows (only a bar built directly can have none): first slot.
    if (sbMaxUser <= sbMinUser || s1 < s0) return static_cast<uint8_t>(s0);
    // Values outside the range land on the end slots.
    const int64_t v = std::clamp<int64_t>(value, sbMinUser, sbMaxUser);
    const int64_t span = static_cast<int64_t>(sbMaxUser) - sbMinUser;
    // With a range of 0..100 and slots 3..9, the value 50 gives 3 + 50*6/100 = 6; the division
    // truncates, so only maxUser reaches the last slot.
    return static_cast<uint8_t>(s0 + (v - sbMinUser) * (s1 - s0) / span);
}

int32_t ScrollBar::userValue(uint8_t pos) const {
    const int64_t s0 = sbMinPos + 1;
    const int64_t s1 = sbMaxPos - 1;
    // With fewer than two slots, every position maps to the range minimum.
    if (s1 <= s0) return sbMinUser;
    const int64_t p = std::clamp<int64_t>(pos, s0, s1);
    const int64_t span = static_cast<int64_t>(sbMaxUser) - sbMinUser;
    // This is the inverse map: slot 6 gives 0 + 100*3/6 = 50.
    return static_cast<int32_t>(sbMinUser + span * (p - s0) / (s1 - s0));
}

void ScrollBar::setUserValue(int32_t value) {
    sbCurUser = value;
    sbCurPos = sliderPosition(value);
    sbFlags |= SBUSERINIT;
}

void ScrollBar::changeUserRange(int32_t minUser, int32_t maxUser, bool eraseFirst) {
    // The slider is erased before the range changes, because eraseSlider paints at the old
    // sbCurPos.
    if (eraseFirst && (minUser != sbMinUser || maxUser != sbMaxUser) && sliderVisible()) {
        eraseSlider();
    }
    sbMinUser = minUser;
    sbMaxUser = maxUser;
    // The user value is kept, and only its slot is worked out again for the new range.
    sbCurPos = sliderPosition(sbCurUser);
}

void ScrollBar::drawSlider(int32_t value) {
    const uint8_t p = sliderPosition(value);
    if (sbMaxPos - sbMinPos < 2) {
        // Adjacent arrows leave no cell for a slider: never paint over an arrow.
        sbCurPos = p;
        sbCurUser = value;
        sbFlags |= SBUSERINIT;
        return;
    }
    // If the slider is already visible on that cell, nothing is repainted.
    if (!(p == sbCurPos && sliderVisible())) {
        MouseHider hide;
        // The old cell is erased and the new one painted under one mouse hide.
        if (sliderVisible()) eraseSlider();
        writeCell(p, sbSliChar, colorMono(sbSliColor, sbSliMono));
    }
    sbCurPos = p;
    sbCurUser = value;
    sbFlags |= SBVISIBLE | SBUSERINIT;
}

void ScrollBar::eraseSlider() {
    if (!sliderVisible()) return;
    {
        MouseHider hide;
        // The erased cell gets the same bar character and attribute that draw used.
        writeCell(sbCurPos, sbBarChar, colorMono(sbBarColor, sbBarMono));
    }
    clearSlider();
}

}  // namespace vellor
