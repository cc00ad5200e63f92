// The program driver: the whole run from the memory test to the closing notice.
#pragma once

#include <cstdint>
#include <string>

namespace vellor {

// The help file's integrity topic: its name and the number it must have.
inline constexpr uint16_t INTEGRITYTOPIC = 98;
inline constexpr const char* INTEGRITYNAME = "ID";
inline constexpr const char* HELPFILENAME = "VELLOR.OVL";

void runMotor();
// What the closing screen showed of an error (empty after a normal run), for standard error
// once the terminal is restored.
const std::string& runMotorReport();
// The exit status the run ends with: 0 after the closing notice, 1 after a fatal error.
int runMotorStatus();
void resetMotorForTests();

}  // namespace vellor
