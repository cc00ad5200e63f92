#include "command/key_tables.h"

#include <algorithm>

#include "command/command_codes.h"

namespace vellor {

namespace {

// Entry: length byte, key bytes (an extended key is 0 and its scan code), command code.
// Nothing is bound to Ctrl-K or Ctrl-Q alone: they start the two-key sequences.
// clang-format off
constexpr uint8_t HELP_DEFAULTS[HELPKEYSETLAST + 1] = {
    0x03, 0x00, 0x48, CCUP,           // Up arrow
    0x03, 0x00, 0x50, CCDOWN,         // Down arrow
    0x03, 0x00, 0x49, CCPAGEUP,       // PgUp
    0x03, 0x00, 0x51, CCPAGEDN,       // PgDn
    0x03, 0x00, 0x4B, CCLEFT,         // Left arrow
    0x03, 0x00, 0x4D, CCRIGHT,        // Right arrow
    0x02, 0x05, CCUP,                 // Ctrl-E
    0x02, 0x18, CCDOWN,               // Ctrl-X
    0x02, 0x12, CCPAGEUP,             // Ctrl-R
    0x02, 0x03, CCPAGEDN,             // Ctrl-C
    0x02, 0x13, CCLEFT,               // Ctrl-S
    0x02, 0x04, CCRIGHT,              // Ctrl-D
    0x03, 0x00, 0x3B, CCINDEX,        // F1
    0x03, 0x00, 0x68, CCPREVTOPIC,    // Alt-F1
    0x02, 0x1B, CCQUIT,               // Esc
    0x02, 0x0D, CCSELECT,             // Enter
    0x03, 0x00, 0x47, CCHOME,         // Home
    0x03, 0x00, 0x4F, CCEND,          // End
    0x03, 0x11, 0x13, CCHOME,         // Ctrl-Q, Ctrl-S
    0x03, 0x11, 0x04, CCEND,          // Ctrl-Q, Ctrl-D
    0x03, 0x00, 0x75, CCSCREENBOT,    // Ctrl-End
    0x03, 0x00, 0x76, CCENDOFFILE,    // Ctrl-PgDn
    0x03, 0x00, 0x77, CCSCREENTOP,    // Ctrl-Home
    0x03, 0x00, 0x84, CCTOPOFFILE,    // Ctrl-PgUp
    0x03, 0x11, 0x03, CCENDOFFILE,    // Ctrl-Q, Ctrl-C
    0x03, 0x11, 0x05, CCSCREENTOP,    // Ctrl-Q, Ctrl-E
    0x03, 0x11, 0x12, CCTOPOFFILE,    // Ctrl-Q, Ctrl-R
    0x03, 0x11, 0x18, CCSCREENBOT,    // Ctrl-Q, Ctrl-X
    0x02, 0x17, CCSCROLLUP,           // Ctrl-W
    0x02, 0x1A, CCSCROLLDN,           // Ctrl-Z
    0x03, 0x00, 0x73, CCWORDLEFT,     // Ctrl-Left
    0x03, 0x00, 0x74, CCWORDRIGHT,    // Ctrl-Right
    0x02, 0x01, CCWORDLEFT,           // Ctrl-A
    0x02, 0x06, CCWORDRIGHT,          // Ctrl-F
    0x02, 0x09, CCNEXTXREF,           // Tab
    0x03, 0x00, 0x0F, CCPREVXREF,     // Shift-Tab
    0x03, 0x00, 0xEF, CCMOUSESEL,     // left mouse button
    0x03, 0x00, 0xEE, CCQUIT,         // right mouse button
    0x03, 0x00, 0xED, CCINDEX,        // both mouse buttons
    0x03, 0x0B, 0x02, CCBLKBEGIN,     // Ctrl-K, Ctrl-B
    0x03, 0x0B, 0x03, CCBLKCOPY,      // Ctrl-K, Ctrl-C
    0x03, 0x0B, 0x08, CCBLKTOGGLE,    // Ctrl-K, Ctrl-H
    0x03, 0x0B, 0x0B, CCBLKEND,       // Ctrl-K, Ctrl-K
    0x03, 0x00, 0x3E, CCBLKCOPY,      // F4
    0x03, 0x00, 0x41, CCBLKBEGIN,     // F7
    0x03, 0x00, 0x42, CCBLKEND,       // F8
    0x00,                             // end of table; the rest is spare room for added bindings
};

constexpr uint8_t PICK_DEFAULTS[PICKKEYSETLAST + 1] = {
    0x03, 0x00, 0x48, CCUP,           // Up arrow
    0x03, 0x00, 0x50, CCDOWN,         // Down arrow
    0x03, 0x00, 0x49, CCPAGEUP,       // PgUp
    0x03, 0x00, 0x51, CCPAGEDN,       // PgDn
    0x03, 0x00, 0x4B, CCLEFT,         // Left arrow
    0x03, 0x00, 0x4D, CCRIGHT,        // Right arrow
    0x03, 0x00, 0x3B, CCHELP,         // F1
    0x03, 0x00, 0x47, CCHOME,         // Home
    0x03, 0x00, 0x4F, CCEND,          // End
    0x02, 0x05, CCUP,                 // Ctrl-E
    0x02, 0x17, CCUP,                 // Ctrl-W
    0x02, 0x18, CCDOWN,               // Ctrl-X
    0x02, 0x1A, CCDOWN,               // Ctrl-Z
    0x02, 0x12, CCPAGEUP,             // Ctrl-R
    0x02, 0x03, CCPAGEDN,             // Ctrl-C
    0x02, 0x13, CCLEFT,               // Ctrl-S
    0x02, 0x04, CCRIGHT,              // Ctrl-D
    0x02, 0x1B, CCQUIT,               // Esc
    0x02, 0x0D, CCSELECT,             // Enter
    0x03, 0x11, 0x12, CCHOME,         // Ctrl-Q, Ctrl-R
    0x03, 0x11, 0x03, CCEND,          // Ctrl-Q, Ctrl-C
    0x03, 0x00, 0x52, CCINS,          // Ins
    0x03, 0x00, 0x53, CCDEL,          // Del
    0x02, 0x20, CCTOGGLE,             // Space
    0x02, 0x2B, CCTOGGLE,             // +
    0x02, 0x2D, CCDEL,                // -
    0x02, 0x0A, CCBLKTOGGLE,          // Ctrl-J
    0x03, 0x0B, 0x02, CCBLKBEGIN,     // Ctrl-K, Ctrl-B
    0x03, 0x0B, 0x0B, CCBLKEND,       // Ctrl-K, Ctrl-K
    0x03, 0x00, 0x41, CCBLKBEGIN,     // F7
    0x03, 0x00, 0x42, CCBLKEND,       // F8
    0x03, 0x0B, 0x08, CCRESTORE,      // Ctrl-K, Ctrl-H
    0x03, 0x00, 0xEF, CCMOUSESEL,     // left mouse button
    0x03, 0x00, 0xEE, CCQUIT,         // right mouse button
    0x03, 0x00, 0xED, CCHELP,         // both mouse buttons
    0x00,                             // end of table; the rest is spare room for added bindings
};

// clang-format on

constexpr HelpKeyArea shippedHelpArea() {
    HelpKeyArea a{};
    constexpr char id[] = "ophelp key array";
    std::copy(id, id + sizeof a.helpKeyId, a.helpKeyId);
    std::copy(std::begin(HELP_DEFAULTS), std::end(HELP_DEFAULTS), a.helpKeySet);
    return a;
}

constexpr PickKeyArea shippedPickArea() {
    PickKeyArea a{};
    constexpr char id[] = "oppick keys";
    std::copy(id, id + sizeof a.pickKeyId, a.pickKeyId);
    std::copy(std::begin(PICK_DEFAULTS), std::end(PICK_DEFAULTS), a.pickKeySet);
    return a;
}

}  // namespace

// The tables hold their shipped bindings from the start; initCommandTables() puts them back.
constinit HelpKeyArea helpKeyArea = shippedHelpArea();
constinit PickKeyArea pickKeyArea = shippedPickArea();
uint8_t (&helpKeySet)[HELPKEYSETLAST + 1] = helpKeyArea.helpKeySet;
uint8_t (&pickKeySet)[PICKKEYSETLAST + 1] = pickKeyArea.pickKeySet;

CommandProcessor helpCommands;
CommandProcessor pickCommands;

const uint8_t* defaultHelpKeySet() {
    return HELP_DEFAULTS;
}
const uint8_t* defaultPickKeySet() {
    return PICK_DEFAULTS;
}

void initCommandTables() {
    std::copy(std::begin(HELP_DEFAULTS), std::end(HELP_DEFAULTS), std::begin(helpKeySet));
    std::copy(std::begin(PICK_DEFAULTS), std::end(PICK_DEFAULTS), std::begin(pickKeySet));
    helpCommands.done();
    pickCommands.done();
    helpCommands.init(helpKeySet, HELPKEYSETLAST);
    pickCommands.init(pickKeySet, PICKKEYSETLAST);
}

}  // namespace vellor
