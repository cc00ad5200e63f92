// A command window: a stack window that runs its own input loop. It asks a command processor for
// commands, acts on them in processSelf() (defined by pick lists and help windows) and returns
// to its caller on a command that ends the loop; getLastCommand() then tells why. Errors are
// reported through a replaceable procedure (the bell by default); only fatal ones stay pending.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "command/command_processor.h"
#include "platform/colorset.h"
#include "window/stack_window.h"

namespace vellor {

// A set of command codes (one bit per 8-bit code).
using ByteSet = std::bitset<256>;

// Unit codes: tell the error procedure and the help hook what kind of window is asking.
inline constexpr uint8_t UCPICK = 2;
inline constexpr uint8_t UCHELP = 12;

// Error classes.
inline constexpr uint8_t ETFATAL = 0;
inline constexpr uint8_t ETNONFATAL = 1;
inline constexpr uint8_t ETWARNING = 2;
inline constexpr uint8_t ETMESSAGE = 3;
inline constexpr uint8_t ETNOERROR = 4;

class CommandWindow : public StackWindow {
  public:
    uint16_t wHelpIndex = 0;
    uint16_t cwCmd = 0;                    // last command obtained
    uint16_t cwKey = 0;                    // the key word that produced it
    CommandProcessor* cwCmdPtr = nullptr;  // not owned
    ErrorProc cwErrorProc = nullptr;
    uint16_t cwError = 0;  // pending (fatal) error
    uint8_t cwUnitCode = 0;
    const ByteSet* cwExitSetPtr = nullptr;  // extra commands that end the loop; not owned

    CommandWindow() = default;

    // As StackWindow::initCustom; the window reads its commands from commandHandler.
    bool initCustom(int x1, int y1, int x2, int y2, const ColorSet& colors, uint32_t options,
                    CommandProcessor& commandHandler, uint8_t unitCode);

    // Runs the window's loop once. A pending fatal error makes it return at once with CCERROR
    // as the last command.
    void process() override;
    // The loop itself: draw if needed, then getNextCommand() and act until a command ends it.
    virtual void processSelf() = 0;
    // cwCmd and cwKey := the next command from the processor.
    virtual void getNextCommand();
    virtual void requestHelp(uint16_t helpIndex);

    uint16_t getLastCommand() const { return cwCmd; }
    void setLastCommand(uint16_t cmd) { cwCmd = cmd; }
    void setExitCommands(const ByteSet& exitCommands) { cwExitSetPtr = &exitCommands; }
    const ByteSet* getExitCommandPtr() const { return cwExitSetPtr; }
    // Whether cmd is in the exit set (for the loops of descendants).
    bool isExitCommand(uint16_t cmd) const;

    // Errors: recorded in wRes and cwError and reported through cwErrorProc.
    void error(uint16_t code) override;
    void gotError(uint16_t code, const std::string& msg);
    static uint8_t classifyError(uint16_t code);
    uint16_t getLastError() override;
    uint16_t peekLastError() override;
    uint16_t cwGetLastError() const { return cwError; }
    // Clears the window's own, the frames' and the rectangles' errors, then cwError.
    void clearErrors() override;

    // The window whose loop runs: the active child if there is one, else this window.
    CommandWindow* cwActiveCwPtr();
};

}  // namespace vellor
