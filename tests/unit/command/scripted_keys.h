// Test support: a key source that a command processor reads instead of the keyboard.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>

#include "command/command_processor.h"

namespace vellor::testing {

inline std::deque<uint16_t>& scriptedKeys() {
    static std::deque<uint16_t> keys;
    return keys;
}

// Running out of keys is a test failure, never a hang: it answers with a key bound to nothing.
inline uint16_t readScriptedKey() {
    auto& keys = scriptedKeys();
    if (keys.empty()) {
        ADD_FAILURE() << "the command processor asked for more keys than the test scripted";
        return 0x8600;
    }
    uint16_t k = keys.front();
    keys.pop_front();
    return k;
}

inline bool scriptedKeyWaiting() {
    return !scriptedKeys().empty();
}

inline void useScriptedKeys(CommandProcessor& cp, std::initializer_list<uint16_t> keys) {
    scriptedKeys().assign(keys.begin(), keys.end());
    cp.cpGetKeyProc = readScriptedKey;
    cp.cpKeyPressedProc = scriptedKeyWaiting;
}

// Key words of a US PC keyboard.
inline constexpr uint16_t KEY_ESC = 0x011B;
inline constexpr uint16_t KEY_ENTER = 0x1C0D;
inline constexpr uint16_t KEY_TAB = 0x0F09;
inline constexpr uint16_t KEY_SHIFTTAB = 0x0F00;
inline constexpr uint16_t KEY_SPACE = 0x3920;
inline constexpr uint16_t KEY_PLUS = 0x0D2B;
inline constexpr uint16_t KEY_MINUS = 0x0C2D;
inline constexpr uint16_t KEY_UP = 0x4800;
inline constexpr uint16_t KEY_DOWN = 0x5000;
inline constexpr uint16_t KEY_LEFT = 0x4B00;
inline constexpr uint16_t KEY_RIGHT = 0x4D00;
inline constexpr uint16_t KEY_PGUP = 0x4900;
inline constexpr uint16_t KEY_PGDN = 0x5100;
inline constexpr uint16_t KEY_HOME = 0x4700;
inline constexpr uint16_t KEY_END = 0x4F00;
inline constexpr uint16_t KEY_INS = 0x5200;
inline constexpr uint16_t KEY_DEL = 0x5300;
inline constexpr uint16_t KEY_CTRLLEFT = 0x7300;
inline constexpr uint16_t KEY_CTRLRIGHT = 0x7400;
inline constexpr uint16_t KEY_CTRLEND = 0x7500;
inline constexpr uint16_t KEY_CTRLPGDN = 0x7600;
inline constexpr uint16_t KEY_CTRLHOME = 0x7700;
inline constexpr uint16_t KEY_CTRLPGUP = 0x8400;
inline constexpr uint16_t KEY_ALTF1 = 0x6800;
inline constexpr uint16_t KEY_F11 = 0x8500;
inline constexpr uint16_t KEY_F12 = 0x8600;
inline constexpr uint16_t KEY_BUTTON_LEFT = 0xEF00;
inline constexpr uint16_t KEY_BUTTON_RIGHT = 0xEE00;
inline constexpr uint16_t KEY_BUTTON_BOTH = 0xED00;
inline constexpr uint16_t KEY_BUTTON_CENTRE = 0xEC00;

constexpr uint16_t fkey(int n) {
    return static_cast<uint16_t>((0x3A + n) << 8);
}  // F1..F10

// Scan code of a letter key.
constexpr uint8_t letterScan(char letter) {
    constexpr uint8_t scans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                   0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                   0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    const char up = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
    return scans[up - 'A'];
}
constexpr uint16_t ctrl(char letter) {
    const char up = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
    return static_cast<uint16_t>((letterScan(letter) << 8) | (up - 0x40));
}
constexpr uint16_t letter(char ch) {
    return static_cast<uint16_t>((letterScan(ch) << 8) | static_cast<uint8_t>(ch));
}
constexpr uint16_t alt(char letterKey) {
    return static_cast<uint16_t>(letterScan(letterKey) << 8);
}

}  // namespace vellor::testing
