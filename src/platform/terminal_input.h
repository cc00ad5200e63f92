// Terminal input read in whole chunks and decoded by the console itself: the key strings of the
// terminal description first, then the sequences terminals commonly send, mouse reports, and
// the terminal's answers to questions asked of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace vellor {

struct TerminalInputItem {
    enum Kind : uint8_t { None, Key, Mouse, Answer };
    Kind kind = None;
    uint16_t key = 0;  // PC key word, for Key
    // Mouse: the button as reported (0 left, 1 middle, 2 right, -1 a release that does not say
    // which, 64 and up wheel), 0-based terminal cell, press or release.
    int button = 0;
    int x = 0;
    int y = 0;
    bool press = false;
    // A report the terminal sent (ESC [ ? ... $ y, or ESC P ... without its end), for Answer.
    std::string answer;
};

class TerminalInput {
  public:
    void attach(int fd, bool utf8, int escapeDelayMs);
    // Reads the key capabilities of the current terminal description (ncurses' cur_term).
    void learnKeys();
    // A key string and the key word it stands for (0: a key with no PC word, ignored).
    void addKeyString(const std::string& bytes, uint16_t word);
    size_t keyStringCount() const { return keyStrings_.size(); }

    // The next input byte; waits at most waitMs (negative: no limit) and gives -1 when none
    // came or a signal came first.
    int nextByte(int waitMs);
    // Decodes what starts with the byte first (taken from nextByte); false when it gives
    // nothing (an unknown sequence, a key without a PC word).
    bool decode(int first, TerminalInputItem& item);
    // Forgets everything read and not yet decoded.
    void discard() { start_ = end_; }

    // The key word a key capability of the terminal description stands for, given its name and
    // its string; 0 when none.
    static uint16_t wordForCapability(const std::string& name, const std::string& value);

  private:
    // The rest of a key: a signal does not cut it short.
    int restOfKey(int waitMs);
    bool decodeEscape(TerminalInputItem& item);
    bool decodeCharacter(int first, TerminalInputItem& item);

    int fd_ = -1;
    bool utf8_ = false;
    int escapeDelayMs_ = 25;
    std::unordered_map<std::string, uint16_t> keyStrings_;
    unsigned char input_[512];
    size_t start_ = 0;
    size_t end_ = 0;
};

}  // namespace vellor
