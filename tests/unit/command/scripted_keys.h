// Test support: a key source that a command processor reads instead of the keyboard.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>

#include "command/command_processor.h"
#include "key_words.h"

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
