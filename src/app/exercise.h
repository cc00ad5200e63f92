// The exercise hook of F2: a lesson with an exercise in the help file opens its practice
// window; any other topic gets the notice that no exercise is available.
#pragma once

#include <cstdint>

namespace vellor {

void doExercise(uint16_t topic);

}  // namespace vellor
