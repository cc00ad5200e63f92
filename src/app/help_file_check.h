// What the program tells about its help file when the run cannot go on: where it looked for a
// file it did not find, why a found file cannot be used, and whether a file that opened holds
// sections or topic texts that run past its end (found out before anything is drawn over it).
#pragma once

#include <cstdint>
#include <string>

#include "help/helpfile_reader.h"

namespace vellor {

// Empty when every section the header describes and every topic text lies inside the file;
// otherwise what is wrong, in a few words.
std::string helpFileDamage(HelpFileReader& reader);

// The line that explains a failed start of the tutorial window (its INITSTATUS) over the file
// `name`: not found (with the directories looked in), damaged, unreadable, too little memory.
std::string windowFailureExplanation(uint16_t status, const std::string& name);

// "<file> is damaged (<what>): rebuild or reinstall it".
std::string damagedHelpFileLine(const std::string& file, const std::string& what);

}  // namespace vellor
