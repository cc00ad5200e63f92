// Operating-system services: drive, free memory, version, the program's directory, PATH.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vellor {

char defaultDrive();           // current drive letter ('C' here)
void selectDrive(char drive);  // nothing to do without drives; remembered for defaultDrive()
// Largest free memory block in bytes, capped at INT32_MAX; a test override wins.
int32_t largestFreeBlock();
void setLargestFreeBlockOverride(std::optional<int32_t> bytes);
uint16_t dosVersion();            // major in the low byte, minor in the high byte (3.30 or later)
std::string programDirectory();   // directory of the running executable, ending in '/'
std::string pathVariable();       // the PATH environment variable, or empty
int paramCount();                 // count of command-line parameters (recorded by main)
void setCommandLine(int argc);    // called once by main()

void resetDosForTests();

}  // namespace vellor
