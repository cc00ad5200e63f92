// Exploding windows: a window grows out of its centre when it opens and shrinks back when it
// closes, optionally with a rising or falling tone. Positions run in fixed point, 200 units per
// screen cell.
#pragma once

#include <cstdint>

#include "window/raw_window.h"

namespace vellor {

inline constexpr int32_t EXPLODEUNITS = 200;

// Step sizes and stage count for a frame rectangle.
struct ExplodeSteps {
    int32_t dx = 0;  // horizontal step per stage, in units
    int32_t dy = 0;  // vertical step per stage
    int stages = 0;
};
ExplodeSteps explodeSteps(int fxl, int fyl, int fxh, int fyh);

struct ExplodeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// The rectangle shown at a stage (0 = the full frame rectangle).
ExplodeRect explodeStageRect(int fxl, int fyl, int fxh, int fyh, const ExplodeSteps& steps,
                             int stage);
// The tone of a stage, wrapped to 16 bits as the sound service takes it.
uint16_t explodeTone(int stage);
// Next stage after `stage` while opening (counting down) or closing (counting up); large
// windows skip every other stage.
int explodeNextOpenStage(int stage, int stages);
int explodeNextCloseStage(int stage, int stages);

void explodeOpenProc(RawWindow& w);
void explodeCloseProc(RawWindow& w);
void emptyOpenCloseProc(RawWindow& w);

}  // namespace vellor
