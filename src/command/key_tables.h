// The two default key tables and the global command processors built over them: one shared by
// every help window, one by every pick list. Changing a processor's bindings changes them for
// every window of its kind.
#pragma once

#include <cstdint>

#include "command/command_processor.h"

namespace vellor {

inline constexpr uint16_t HELPKEYSETLAST = 210;  // last usable index of helpKeySet
inline constexpr uint16_t PICKKEYSETLAST = 160;  // last usable index of pickKeySet

// Each table is kept right behind a short identification string, so that the table can be
// found in the program image.
struct HelpKeyArea {
    char helpKeyId[16];
    uint8_t helpKeySet[HELPKEYSETLAST + 1];
};
struct PickKeyArea {
    char pickKeyId[11];
    uint8_t pickKeySet[PICKKEYSETLAST + 1];
};

extern HelpKeyArea helpKeyArea;
extern PickKeyArea pickKeyArea;
// The tables themselves (writable: bindings are added and replaced in place).
extern uint8_t (&helpKeySet)[HELPKEYSETLAST + 1];
extern uint8_t (&pickKeySet)[PICKKEYSETLAST + 1];

extern CommandProcessor helpCommands;
extern CommandProcessor pickCommands;

// Puts both tables back to their shipped bytes and builds helpCommands and pickCommands over
// them with the default options. Called once at start-up; tests call it to start afresh.
void initCommandTables();

// The shipped bytes of the two tables (for comparison; never changed).
const uint8_t* defaultHelpKeySet();
const uint8_t* defaultPickKeySet();

}  // namespace vellor
