// The command processor: turns key words (and mouse buttons read as pseudo keys) into command
// codes by matching them against compact byte tables of key sequences.
//
// Table format: entries of one length byte L, then L - C key bytes, then the command in C bytes
// (C = 2, low byte first, with CPWORDCMDS, else 1). A length byte 0 ends the table; the bytes
// after it up to the last usable index are zero spare room. An entry whose command is 0 is a
// free slot. An ordinary key is its character byte alone (Enter and Ctrl-M are the same key);
// an extended key or mouse button is 0 followed by its scan code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/root.h"

namespace vellor {

inline constexpr int KEYLENGTH = 6;  // longest key sequence, in key bytes

enum MatchType : uint8_t { NOMATCH = 0, PARTMATCH = 1, FULLMATCH = 2 };

// Option bits of cpOptions.
inline constexpr uint16_t CPMAPWORDSTAR = 0x0001;
inline constexpr uint16_t CPENABLEMOUSE = 0x0002;
inline constexpr uint16_t CPUPCASE = 0x0004;
inline constexpr uint16_t CPWORDCMDS = 0x0008;
inline constexpr uint16_t CPSWITCHPRIORITY = 0x0010;
inline constexpr uint16_t CPCTRLSARECHARS = 0x0020;
inline constexpr uint16_t CPDOINGCHARS = 0x2000;
inline constexpr uint16_t CPDEALLOCP = 0x4000;
inline constexpr uint16_t CPDEALLOCS = 0x8000;

extern uint16_t defCmdOptions;  // options init() uses
extern uint16_t badCmdOptions;  // bits cpOptionsOn() refuses to set

class CommandProcessor;

using GetKeyProc = uint16_t (*)();
using KeyPressedProc = bool (*)();
using GetHelpProc = void (*)(uint8_t unitCode, void* object, uint16_t helpIndex);
using UserHookProc = void (*)(CommandProcessor* processor, MatchType match, uint16_t key);
// How a command window reports an error; the procedure may change the code it is given.
using ErrorProc = void (*)(uint8_t unitCode, uint16_t& errorCode, const std::string& msg);

// The error bell: a tone of bellPitch Hz for bellDuration ms (on a terminal any tone is the
// terminal bell, and the duration is a pause).
extern uint16_t bellPitch;
extern uint16_t bellDuration;
void ringBell();

// Sounds the error bell when errorCode is not 0; the message is ignored.
void defaultErrorProc(uint8_t unitCode, uint16_t& errorCode, const std::string& msg);

class CommandProcessor : public Root {
  public:
    CommandProcessor() = default;
    ~CommandProcessor() override { done(); }

    // Keyboard-only processor over one table with defCmdOptions. Does not fail.
    bool init(uint8_t* table, uint16_t lastIndex);
    // Tables are not owned: CPDEALLOCP and CPDEALLOCS are dropped from options here.
    bool initCustom(uint8_t* primary, uint16_t primaryLast, uint8_t* secondary,
                    uint16_t secondaryLast, uint16_t options);
    // As initCustom, but the processor owns the tables it is given (CPDEALLOCP/CPDEALLOCS are
    // set for those given) and releases them in done().
    bool initCustomOwned(std::unique_ptr<uint8_t[]> primary, uint16_t primaryLast,
                         std::unique_ptr<uint8_t[]> secondary, uint16_t secondaryLast,
                         uint16_t options);
    void done() override;

    // Blocks until a key or key sequence is complete; key receives the last key word read.
    uint16_t getCommand(uint16_t& key);
    // Binds a sequence of one or two keys in the primary table.
    void addCommand(uint16_t cmd, uint8_t numKeys, uint16_t key1, uint16_t key2);
    void cpAddPrim(uint8_t* table, uint16_t lastIndex, uint16_t cmd, uint8_t numKeys, uint16_t key1,
                   uint16_t key2);
    uint16_t getLastError();
    void cpOptionsOn(uint16_t options);
    void cpEnableMouseSupport();
    bool mouseEnabled() const { return (cpOptions & CPENABLEMOUSE) != 0; }

    virtual uint16_t cpGetKey();
    virtual bool cpKeyPressed();
    virtual void cpGetHelp(uint8_t unitCode, void* object, uint16_t helpIndex);
    virtual void cpUserHook(MatchType match, uint16_t key);

    // With CPSWITCHPRIORITY and a secondary table, exchanges the two tables; calling it again
    // restores the order.
    void cpFixPriority(bool& swapped);
    // Next command of a pending command list (CCNONE once it is used up).
    uint16_t cpNextCmd(uint16_t& key);
    // Queues a list of command items (1 or 2 bytes each, per CPWORDCMDS); the list is not owned
    // and must outlive its delivery. A CCCHAR item switches literal-character delivery on or off.
    void setCommandList(const uint8_t* items, uint16_t count);

    // Searches a table bounded by lastIndex; entries that would run past it end the search.
    static MatchType cpScanTable(const uint8_t* table, uint16_t lastIndex, const uint8_t* keys,
                                 int numBytes, uint16_t& command, uint16_t& entryIndex,
                                 bool wordCommands);
    // One or two key words as key bytes; returns the number of bytes (at most 4).
    static int cpKeyBytes(uint8_t* bytes, uint8_t numKeys, uint16_t key1, uint16_t key2);

    const uint8_t* cpCmdList = nullptr;
    uint16_t cpCmdsLeft = 0;
    uint16_t cpOptions = 0;
    uint16_t cpPLast = 0;
    uint16_t cpSLast = 0;
    uint8_t* cpPKeys = nullptr;
    uint8_t* cpSKeys = nullptr;
    GetKeyProc cpGetKeyProc = nullptr;
    KeyPressedProc cpKeyPressedProc = nullptr;
    GetHelpProc cpGetHelpProc = nullptr;
    UserHookProc cpUserHookProc = nullptr;
    uint16_t cpError = 0;

  private:
    void classifyUnmatched(const uint8_t* bytes, int numBytes, uint16_t& command) const;

    std::unique_ptr<uint8_t[]> ownedPrimary_;
    std::unique_ptr<uint8_t[]> ownedSecondary_;
};

}  // namespace vellor
