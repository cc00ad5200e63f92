// Operating-system services: drive, free memory, version, the program's directory, PATH.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vellor {

char defaultDrive();           // current drive letter ('C' here)
void selectDrive(char drive);  // nothing to do without drives; remembered for defaultDrive()
// Largest free memory block in bytes, capped at INT32_MAX; a test override wins.
int32_t largestFreeBlock();
void setLargestFreeBlockOverride(std::optional<int32_t> bytes);
uint16_t dosVersion();           // major in the low byte, minor in the high byte (3.30 or later)
std::string programDirectory();  // directory of the running executable, ending in '/'
std::string pathVariable();      // the PATH environment variable, or empty
int paramCount();                // count of command-line parameters (recorded by main)
void setCommandLine(int argc);   // called once by main()

// The directories where a file called `name` is looked for, in order, absolute: the working
// directory (or the directory the name gives), beside the program (systems from 3.00 on), each
// directory of PATH, then the installed data directory, ../share/vellor beside the program's
// own directory. An absolute name is looked for only where it says. Each ends in '/'.
std::vector<std::string> fileSearchDirectories(const std::string& name);
// Looks for `name` in those directories; the first regular file wins. Where a directory lacks the
// exact name, a regular file whose name differs only in letter case is taken (the first in
// byte order when there are several). `fullName` becomes its absolute name.
bool searchFile(const std::string& name, std::string& fullName);

void resetDosForTests();

}  // namespace vellor
