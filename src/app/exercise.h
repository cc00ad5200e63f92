// The exercise hook of F2: no lesson has an exercise yet, and the user is told so.
#pragma once

#include <cstdint>

namespace vellor {

void doExercise(uint16_t topic);

}  // namespace vellor
