// Pop-up messages: the caller fills up to 22 lines, displayMessage sizes and places a framed,
// shadowed window around them (the sprite glides to its middle first), messageDone removes it.
// The window reads no input itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "window/stack_window.h"

namespace vellor {

inline constexpr int MESSAGELINES = 22;

// tm[1] .. tm[22]; tm[0] is unused so that the numbering reads as the lines do.
extern std::array<std::string, MESSAGELINES + 1> tm;
extern StackWindow messageWindow;
extern uint8_t backHeaderIndex;
extern uint8_t backHotHeaderIndex;
extern uint8_t forwardHeaderIndex;
extern uint8_t forwardHotHeaderIndex;

void clearMessage();
// x = 0: placed automatically; otherwise x, y are the column and row of the text area.
void displayMessage(uint16_t x, uint16_t y, const std::string& title);
void messageDone();

// Takes a message window down and empties the lines (tests).
void resetMessageForTests();

}  // namespace vellor
