/*
 * Runs a command window's loop and handles its errors. process() sets up mouse and break checking,
 * then passes control to processSelf() or to the active child's process(). gotError() records a
 * code, reports it through the active command window's error procedure and keeps it pending only
 * when classifyError() finds it fatal.
 */
#include "window/command_window.h"

#include "command/command_codes.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/mouse.h"

namespace vellor {

bool CommandWindow::initCustom(int x1, int y1, int x2, int y2, const ColorSet& colors,
                               uint32_t options, CommandProcessor& commandHandler,
                               uint8_t unitCode) {
    wHelpIndex = 0;
    cwCmd = 0;
    cwKey = 0;
    cwCmdPtr = &commandHandler;
    cwErrorProc = defaultErrorProc;
    cwError = 0;
    cwUnitCode = unitCode;
    cwExitSetPtr = nullptr;
    // The processor is kept by address, so commandHandler must outlive the window.
    return StackWindow::initCustom(x1, y1, x2, y2, colors, options);
}

CommandWindow* CommandWindow::cwActiveCwPtr() {
    if (wActiveChild != nullptr) {
        // A child that is not a command window leaves this window as the one whose loop runs.
        if (auto* child = dynamic_cast<CommandWindow*>(wActiveChild)) return child;
    }
    return this;
}

void CommandWindow::process() {
    cwCmd = CCERROR;  // what the caller sees if the window returns early
    if (cwError != 0) return;

    // The window that is about to run starts its loop without stale errors.
    cwActiveCwPtr()->clearErrors();

    bool mouseWasOn = false;
    hideMousePrim(mouseWasOn);
    if (cwCmdPtr != nullptr && cwCmdPtr->mouseEnabled()) showMouse();

    const bool savedBreak = checkBreak;
    checkBreak = false;

    if (wActiveChild == nullptr) {
        processSelf();
    } else {
        // The child runs as the current window, and the previous one is put back when it returns.
        RawWindow* savedCurrent = currentWindow;
        currentWindow = wActiveChild;
        wActiveChild->process();
        currentWindow = savedCurrent;
    }

    checkBreak = savedBreak;
    showMousePrim(mouseWasOn);
}

void CommandWindow::getNextCommand() {
    if (cwCmdPtr == nullptr) {
        gotError(ECNOPROCESSOR, "");
        return;
    }
    cwCmd = cwCmdPtr->getCommand(cwKey);
}

void CommandWindow::requestHelp(uint16_t helpIndex) {
    if (cwCmdPtr == nullptr) {
        gotError(ECNOPROCESSOR, "");
        return;
    }
    cwCmdPtr->cpGetHelp(cwActiveCwPtr()->cwUnitCode, this, helpIndex);
}

bool CommandWindow::isExitCommand(uint16_t cmd) const {
    // The bound check comes first because std::bitset::test throws for positions of 256 and up.
    return cwExitSetPtr != nullptr && cmd < 256 && cwExitSetPtr->test(cmd);
}

void CommandWindow::error(uint16_t code) {
    gotError(code, "");
}

void CommandWindow::gotError(uint16_t code, const std::string& msg) {
    RawWindow::error(code);
    CommandWindow* active = cwActiveCwPtr();
    // A class prefix without a base code is no error: nothing is reported, and nothing is left
    // pending that would keep process() from running.
    if (code % 10000 == 0) {
        active->cwError = 0;
        return;
    }
    active->cwError = code;
    if (active->cwErrorProc != nullptr) {
        active->cwErrorProc(active->cwUnitCode, active->cwError, msg);
    }
    // Only a fatal code stays in cwError, so only it makes the next process() return at once.
    if (classifyError(active->cwError) != ETFATAL) active->cwError = 0;
}

// Classes go by the ten-thousands digit: 10205 is non-fatal, 30001 a message, 20000 no error, and
// anything under 10000 or from 40000 up is fatal.
uint8_t CommandWindow::classifyError(uint16_t code) {
    if (code % 10000 == 0) return ETNOERROR;
    if (code >= 40000) return ETFATAL;
    switch (code / 10000) {
        case 1:
            return ETNONFATAL;
        case 2:
            return ETWARNING;
        case 3:
            return ETMESSAGE;
        default:
            return ETFATAL;
    }
}

uint16_t CommandWindow::getLastError() {
    uint16_t e = cwError;
    cwError = 0;
    return e;
}

uint16_t CommandWindow::peekLastError() {
    return cwError;
}

void CommandWindow::clearErrors() {
    while (RawWindow::getLastError() != 0) {
    }
    // The base loop calls the overridden getLastError(), which returns cwError and zeroes it, so
    // that loop ends after one pass.
    AbstractWindow::clearErrors();
}

}  // namespace vellor
