// Console state and prompts: the start-up memory test, recording and restoring the console,
// the simulated prompt, the yes/no question and the wait for any key.
#pragma once

#include <cstdint>
#include <string>

namespace vellor {

inline constexpr int32_t MINIMUMFREEMEMORY = 6000;

void testSystem();
void getSystemInfo();
void changeSystem();
void initProgram();
void restoreSystem();
// True exactly for y, Y and the left button.
bool sure(uint16_t x, uint16_t y, const std::string& msg);
void waitForAction();

}  // namespace vellor
