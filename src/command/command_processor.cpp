/*
 * Turns keystrokes into commands by matching them against byte tables of key sequences. Each table
 * entry is a length byte, the key bytes and a one- or two-byte command; a zero length ends the
 * table. getCommand first serves any queued list set by setCommandList. Otherwise it reads keys
 * one at a time, adds them to a byte sequence and scans the primary and secondary tables, until a
 * full match, no match or an over-long sequence ends the read. cpAddPrim writes bindings in the
 * same format and stores errors in cpError until getLastError reads them.
 */
#include "command/command_processor.h"

#include <utility>

#include "command/command_codes.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/mouse.h"
#include "platform/strings.h"

namespace vellor {

uint16_t defCmdOptions = CPMAPWORDSTAR;
// cpOptionsOn filters these bits out, so they can never be switched on through it.
uint16_t badCmdOptions = CPDOINGCHARS | CPDEALLOCP | CPDEALLOCS;

uint16_t bellPitch = 700;
uint16_t bellDuration = 100;

void ringBell() {
    sound(bellPitch);
    delay(bellDuration);
    noSound();
}

void defaultErrorProc(uint8_t /*unitCode*/, uint16_t& errorCode, const std::string& /*msg*/) {
    // Only a non-zero error code rings the bell; the unit code and the message are ignored.
    if (errorCode != 0) ringBell();
}

namespace {

// The control character a WordStar-style second key stands for: K, k and Ctrl-K all give 0x0B.
uint8_t mapToControl(uint8_t ch) {
    ch = upcase(ch);
    // Bytes outside 0x41..0x5F after upcasing pass through unchanged, including ones already in
    // the control range.
    if (ch >= 0x41 && ch <= 0x5F) ch = static_cast<uint8_t>(ch - 0x40);
    return ch;
}

}  // namespace

bool CommandProcessor::init(uint8_t* table, uint16_t lastIndex) {
    return initCustom(table, lastIndex, nullptr, 0, defCmdOptions);
}

bool CommandProcessor::initCustom(uint8_t* primary, uint16_t primaryLast, uint8_t* secondary,
                                  uint16_t secondaryLast, uint16_t options) {
    ownedPrimary_.reset();
    ownedSecondary_.reset();
    cpPKeys = primary;
    cpPLast = primaryLast;
    cpSKeys = secondary;
    // Without a secondary table, its last index is forced to 0 whatever was passed.
    cpSLast = secondary != nullptr ? secondaryLast : 0;
    // Borrowed tables are never released, whatever the caller asked for.
    cpOptions = static_cast<uint16_t>(options & ~(CPDEALLOCP | CPDEALLOCS));
    cpCmdList = nullptr;
    cpCmdsLeft = 0;
    cpGetHelpProc = nullptr;
    cpUserHookProc = nullptr;
    cpError = 0;
    // The key-reading functions are chosen here from the options and from whether a mouse is
    // installed.
    cpEnableMouseSupport();
    return true;
}

bool CommandProcessor::initCustomOwned(std::unique_ptr<uint8_t[]> primary, uint16_t primaryLast,
                                       std::unique_ptr<uint8_t[]> secondary, uint16_t secondaryLast,
                                       uint16_t options) {
    // initCustom clears both owned holders and the release bits first. Only after that are the
    // ownership bits set and the arrays moved in. The table pointers stay valid because moving a
    // unique_ptr keeps the address it holds.
    initCustom(primary.get(), primaryLast, secondary.get(), secondaryLast, options);
    if (primary) cpOptions |= CPDEALLOCP;
    if (secondary) cpOptions |= CPDEALLOCS;
    ownedPrimary_ = std::move(primary);
    ownedSecondary_ = std::move(secondary);
    return true;
}

void CommandProcessor::done() {
    // The owned tables may have been exchanged by the priority switch; release both holders
    // and forget every pointer into them.
    if (ownedPrimary_ || ownedSecondary_) {
        cpPKeys = nullptr;
        cpSKeys = nullptr;
        cpPLast = 0;
        cpSLast = 0;
    }
    ownedPrimary_.reset();
    ownedSecondary_.reset();
    cpOptions = static_cast<uint16_t>(cpOptions & ~(CPDEALLOCP | CPDEALLOCS));
    cpCmdList = nullptr;
    cpCmdsLeft = 0;
}

uint16_t CommandProcessor::getLastError() {
    // Reading the error also clears it, and only that lets cpAddPrim bind again.
    uint16_t e = cpError;
    cpError = 0;
    return e;
}

void CommandProcessor::cpOptionsOn(uint16_t options) {
    // Bits in badCmdOptions are filtered out. Switching on the mouse option also reselects the key
    // functions.
    cpOptions = static_cast<uint16_t>(cpOptions | (options & ~badCmdOptions));
    if ((options & CPENABLEMOUSE) != 0) cpEnableMouseSupport();
}

void CommandProcessor::cpEnableMouseSupport() {
    if (mouseInstalled && (cpOptions & CPENABLEMOUSE) != 0) {
        enableEventHandling();
        cpGetKeyProc = readKeyOrButton;
        cpKeyPressedProc = keyOrButtonPressed;
    } else {
        cpGetKeyProc = readKeyWord;
        cpKeyPressedProc = keyPressed;
    }
}

uint16_t CommandProcessor::cpGetKey() {
    return cpGetKeyProc != nullptr ? cpGetKeyProc() : 0;
}

bool CommandProcessor::cpKeyPressed() {
    // Queued commands are reported as available before the keyboard is asked.
    if (cpCmdsLeft > 0) return true;
    return cpKeyPressedProc != nullptr && cpKeyPressedProc();
}

void CommandProcessor::cpGetHelp(uint8_t unitCode, void* object, uint16_t helpIndex) {
    if (cpGetHelpProc != nullptr) cpGetHelpProc(unitCode, object, helpIndex);
}

void CommandProcessor::cpUserHook(MatchType match, uint16_t key) {
    if (cpUserHookProc != nullptr) cpUserHookProc(this, match, key);
}

void CommandProcessor::cpFixPriority(bool& swapped) {
    swapped = false;
    // Swaps only when a secondary table exists; getCommand swaps back when it ends.
    if ((cpOptions & CPSWITCHPRIORITY) != 0 && cpSKeys != nullptr) {
        std::swap(cpPKeys, cpSKeys);
        std::swap(cpPLast, cpSLast);
        swapped = true;
    }
}

void CommandProcessor::setCommandList(const uint8_t* items, uint16_t count) {
    // A zero count clears the list pointer, and a null list forces the count to 0.
    cpCmdList = count != 0 ? items : nullptr;
    cpCmdsLeft = items != nullptr ? count : 0;
}

uint16_t CommandProcessor::cpNextCmd(uint16_t& key) {
    const bool wordCmds = (cpOptions & CPWORDCMDS) != 0;
    while (cpCmdsLeft > 0 && cpCmdList != nullptr) {
        uint16_t item = cpCmdList[0];
        // With word commands each item is two bytes, low byte first: bytes 0x05 and 0x01 give
        // 0x0105.
        if (wordCmds) item = static_cast<uint16_t>(item | (cpCmdList[1] << 8));
        cpCmdList += wordCmds ? 2 : 1;
        --cpCmdsLeft;
        // A CCCHAR item is a toggle, not a command. It flips character mode, and until the next
        // toggle the following items are handed out as keys, with CCCHAR as the command.
        if (item == CCCHAR) {
            cpOptions ^= CPDOINGCHARS;
            continue;
        }
        if (cpCmdsLeft == 0) cpCmdList = nullptr;
        if ((cpOptions & CPDOINGCHARS) != 0) {
            key = item;
            return CCCHAR;
        }
        key = 0;
        return item;
    }
    cpCmdList = nullptr;
    cpCmdsLeft = 0;
    return CCNONE;
}

int CommandProcessor::cpKeyBytes(uint8_t* bytes, uint8_t numKeys, uint16_t key1, uint16_t key2) {
    int n = 0;
    const uint16_t keys[2] = {key1, key2};
    for (int i = 0; i < numKeys && i < 2; ++i) {
        const uint8_t lo = static_cast<uint8_t>(keys[i] & 0xFF);
        // An extended key (low byte 0) takes two bytes, 0 and then its high byte; any other key
        // takes one. Two extended keys therefore need four bytes.
        if (lo == 0) {
            bytes[n++] = 0;
            bytes[n++] = static_cast<uint8_t>(keys[i] >> 8);
        } else {
            bytes[n++] = lo;
        }
    }
    return n;
}

MatchType CommandProcessor::cpScanTable(const uint8_t* table, uint16_t lastIndex,
                                        const uint8_t* keys, int numBytes, uint16_t& command,
                                        uint16_t& entryIndex, bool wordCommands) {
    command = CCNONE;
    if (table == nullptr) return NOMATCH;
    const int c = wordCommands ? 2 : 1;
    size_t p = 0;
    // Entries are walked by their length bytes. The entry at p has its length at p, then its key
    // bytes, and its command in its last c bytes; the next entry starts at p + 1 + len.
    while (p <= lastIndex && table[p] != 0) {
        const int len = table[p];
        // An entry that runs past the last usable index, or has no room for its command, is
        // not a well-formed entry: treat it as the end of the table.
        if (p + len > lastIndex || len < c) break;
        entryIndex = static_cast<uint16_t>(p);
        const int keyLen = len - c;
        bool equal = true;
        // Only the bytes both sequences have are compared, so a typed sequence that is a prefix of
        // an entry's keys still counts as equal here.
        for (int j = 0; j < numBytes && j < keyLen; ++j) {
            if (table[p + 1 + j] != keys[j]) {
                equal = false;
                break;
            }
        }
        if (equal) {
            // Equal on the shared bytes but of a different length gives PARTMATCH. For example,
            // Ctrl-K alone against an entry for Ctrl-K Ctrl-B, after which getCommand reads
            // another key.
            if (keyLen != numBytes) return PARTMATCH;
            const size_t cmdAt = p + 1 + keyLen;
            command = table[cmdAt];
            if (wordCommands) command = static_cast<uint16_t>(command | (table[cmdAt + 1] << 8));
            return FULLMATCH;
        }
        p += 1 + len;
    }
    return NOMATCH;
}

void CommandProcessor::classifyUnmatched(const uint8_t* bytes, int numBytes,
                                         uint16_t& command) const {
    command = CCNONE;
    if (numBytes != 1) return;
    const uint8_t ch = bytes[0];
    // Only a single unmatched byte can become a character. Printable bytes and bytes from 0x80 up
    // always do; control bytes do only with CPCTRLSARECHARS. An unmatched extended key has two
    // bytes and gives CCNONE.
    if ((ch >= 0x20 && ch <= 0x7E) || ch >= 0x80) {
        command = CCCHAR;
    } else if (ch >= 0x01 && ch <= 0x1F && (cpOptions & CPCTRLSARECHARS) != 0) {
        command = CCCHAR;
    }
}

uint16_t CommandProcessor::getCommand(uint16_t& key) {
    if (cpCmdsLeft != 0) {
        uint16_t cmd = cpNextCmd(key);
        // Queued commands skip the tables; only the upcase option still applies, to the key's low
        // byte.
        if ((cpOptions & CPUPCASE) != 0) {
            key = static_cast<uint16_t>((key & 0xFF00) | upcase(static_cast<uint8_t>(key & 0xFF)));
        }
        return cmd;
    }

    const bool wordCmds = (cpOptions & CPWORDCMDS) != 0;
    uint8_t bytes[KEYLENGTH] = {};
    int n = 0;
    uint16_t command = CCNONE;
    bool finished = false;
    bool primaryOff = false;
    bool swapped = false;
    cpFixPriority(swapped);

    while (!finished) {
        const bool savedWait = waitForButtonRelease;
        // Each key is read with waitForButtonRelease forced on, and the caller's setting is put
        // back afterwards.
        waitForButtonRelease = true;
        key = cpGetKey();
        waitForButtonRelease = savedWait;

        MatchType match = NOMATCH;
        const uint8_t lo = static_cast<uint8_t>(key & 0xFF);
        const int needed = lo == 0 ? 2 : 1;
        if (n + needed > KEYLENGTH) {
            // A sequence longer than any a table may hold: give up on it.
            command = CCNONE;
            finished = true;
        } else {
            if (lo == 0) {
                bytes[n++] = 0;
                bytes[n++] = static_cast<uint8_t>(key >> 8);
            } else {
                uint8_t ch = lo;
                if ((cpOptions & CPUPCASE) != 0) ch = upcase(ch);
                // The WordStar mapping applies only to keys after the first, so Ctrl-K followed by
                // B is stored like Ctrl-K Ctrl-B.
                if (n > 0 && (cpOptions & CPMAPWORDSTAR) != 0) ch = mapToControl(ch);
                bytes[n++] = ch;
            }

            uint16_t index = 0;
            uint16_t found = CCNONE;
            match = primaryOff ? NOMATCH
                               : cpScanTable(cpPKeys, cpPLast, bytes, n, found, index, wordCmds);
            if (match == FULLMATCH) {
                command = found;
                finished = true;
            } else if (match == PARTMATCH) {
                if (cpSKeys != nullptr &&
                    cpScanTable(cpSKeys, cpSLast, bytes, n, found, index, wordCmds) == FULLMATCH) {
                    command = found;
                    match = FULLMATCH;
                    finished = true;
                }
            } else if (cpSKeys != nullptr) {
                match = cpScanTable(cpSKeys, cpSLast, bytes, n, found, index, wordCmds);
                if (match == FULLMATCH) {
                    command = found;
                    finished = true;
                } else if (match == PARTMATCH) {
                    // Once only the secondary table can still complete the sequence, later keys
                    // skip the primary table.
                    primaryOff = true;
                } else {
                    classifyUnmatched(bytes, n, command);
                    finished = true;
                }
            } else {
                classifyUnmatched(bytes, n, command);
                finished = true;
            }
        }
        // The hook sees every key that is read, together with the result of matching it.
        cpUserHook(match, key);
    }

    // Undo exactly the swap made above, even if a hook changed the options meanwhile.
    if (swapped) {
        std::swap(cpPKeys, cpSKeys);
        std::swap(cpPLast, cpSLast);
    }
    return command;
}

void CommandProcessor::addCommand(uint16_t cmd, uint8_t numKeys, uint16_t key1, uint16_t key2) {
    cpAddPrim(cpPKeys, cpPLast, cmd, numKeys, key1, key2);
}

void CommandProcessor::cpAddPrim(uint8_t* table, uint16_t lastIndex, uint16_t cmd, uint8_t numKeys,
                                 uint16_t key1, uint16_t key2) {
    if (cpError != 0) return;  // a stored error blocks every binding until it is read
    // A bad key count or a missing table sets a non-fatal error and binds nothing.
    if (numKeys != 1 && numKeys != 2) {
        cpError = EPNONFATAL + ECBADPARAM;
        return;
    }
    if (table == nullptr) {
        cpError = EPNONFATAL + ECKEYTABLEFULL;
        return;
    }
    uint8_t bytes[4];
    const int n = cpKeyBytes(bytes, numKeys, key1, key2);
    const bool wordCmds = (cpOptions & CPWORDCMDS) != 0;
    const int c = wordCmds ? 2 : 1;

    auto writeCommand = [&](size_t at) {
        table[at] = static_cast<uint8_t>(cmd & 0xFF);
        if (wordCmds) table[at + 1] = static_cast<uint8_t>(cmd >> 8);
    };

    uint16_t existing = CCNONE;
    uint16_t index = 0;
    switch (cpScanTable(table, lastIndex, bytes, n, existing, index, wordCmds)) {
        case FULLMATCH: {
            const int len = table[index];
            // An existing sequence is rebound in place. Binding it to CCNONE first fills the whole
            // entry with 0xFF so its old keys no longer match, and then writes the command.
            if (cmd == CCNONE) {
                for (int j = 1; j <= len; ++j) table[index + j] = 0xFF;
            }
            writeCommand(index + 1 + (len - c));
            return;
        }
        case PARTMATCH:
            // A new sequence that is a prefix of an existing one, or that starts with one, is
            // refused.
            cpError = EPNONFATAL + ECPARTIALMATCH;
            return;
        case NOMATCH:
            break;
    }

    // A free slot of the same length is reused; otherwise the entry goes at the terminator.
    const int len = n + c;
    size_t place = 0;
    bool reuse = false;
    // The walk looks for an entry of the same length whose command bytes are all zero. If there is
    // none, it stops at the terminator.
    while (place <= lastIndex && table[place] != 0) {
        const int entryLen = table[place];
        if (place + entryLen > lastIndex || entryLen < c) break;
        if (entryLen == len) {
            const size_t cmdAt = place + 1 + (entryLen - c);
            reuse = table[cmdAt] == 0 && (!wordCmds || table[cmdAt + 1] == 0);
            if (reuse) break;
        }
        place += 1 + entryLen;
    }
    // There must be room for the length byte, the entry and a new terminator. With lastIndex 100,
    // the terminator at 95 and len 3, the test 4 > 5 fails, so the entry goes at 95..98 and the
    // new terminator at 99.
    if (place > lastIndex || static_cast<size_t>(len + 1) > lastIndex - place) {
        cpError = EPNONFATAL + ECKEYTABLEFULL;
        return;
    }
    table[place] = static_cast<uint8_t>(len);
    for (int j = 0; j < n; ++j) table[place + 1 + j] = bytes[j];
    writeCommand(place + 1 + n);
    // Spare room is zero in a sound table; writing the end mark keeps a damaged one usable.
    if (!reuse) table[place + 1 + len] = 0;
}

}  // namespace vellor
