// The tutorial window: built over the help file and dressed with headers, hot spots, shadows,
// scroll bars and the tutorial's key bindings; then the lesson loop that runs it.
#pragma once

#include <cstdint>
#include <string>

#include "help/scrolling_help_window.h"

namespace vellor {

extern ScrollingHelpWindow helpWindow;
extern bool helpInstalled;

// Geometry of the tutorial window's text area.
inline constexpr int HELPX1 = 8;
inline constexpr int HELPY1 = 3;
inline constexpr int HELPX2 = 71;
inline constexpr int HELPY2 = 21;

void initHelp(const std::string& fileName);
void checkHelp(uint16_t expected, const std::string& name);
void finishHelp();
void showHelp(uint16_t firstLesson, uint16_t lastLesson, uint16_t startTopic, uint16_t extraTopic1,
              uint16_t extraTopic2, uint16_t f9Topic);

// Takes the tutorial window down and rebuilds it empty (tests).
void resetHelpUnitForTests();

}  // namespace vellor
