/*
 * Checks the shipped help and pick key tables byte for byte against bindings written as key words
 * and re-encoded here. It then tests how addCommand edits the shared help table: in-place
 * rebinding, appending before the terminator, reusing freed slots, and refusing when the table is
 * full or a key would overlap an existing sequence. encode, walk, spareIsZero and snapshot work on
 * raw table bytes, each indexing up to a last index that names the final byte. Every test starts
 * and ends with initCommandTables, so edits to helpKeySet never outlive a test.
 */
#include "command/key_tables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "command/command_codes.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "scripted_keys.h"

namespace vellor {
namespace {

using namespace vellor::testing;

// A binding as the tests write it; encode produces the table's byte form from it.
struct Binding {
    std::vector<uint16_t> keys;  // key words as the keyboard delivers them
    uint16_t command;
};

// The expected shipped bindings, written as keys and commands; encoded independently below.
const std::vector<Binding> kHelpBindings = {
    {{KEY_UP}, CCUP},
    {{KEY_DOWN}, CCDOWN},
    {{KEY_PGUP}, CCPAGEUP},
    {{KEY_PGDN}, CCPAGEDN},
    {{KEY_LEFT}, CCLEFT},
    {{KEY_RIGHT}, CCRIGHT},
    {{ctrl('E')}, CCUP},
    {{ctrl('X')}, CCDOWN},
    {{ctrl('R')}, CCPAGEUP},
    {{ctrl('C')}, CCPAGEDN},
    {{ctrl('S')}, CCLEFT},
    {{ctrl('D')}, CCRIGHT},
    {{fkey(1)}, CCINDEX},
    {{KEY_ALTF1}, CCPREVTOPIC},
    {{KEY_ESC}, CCQUIT},
    {{KEY_ENTER}, CCSELECT},
    {{KEY_HOME}, CCHOME},
    {{KEY_END}, CCEND},
    {{ctrl('Q'), ctrl('S')}, CCHOME},
    {{ctrl('Q'), ctrl('D')}, CCEND},
    {{KEY_CTRLEND}, CCSCREENBOT},
    {{KEY_CTRLPGDN}, CCENDOFFILE},
    {{KEY_CTRLHOME}, CCSCREENTOP},
    {{KEY_CTRLPGUP}, CCTOPOFFILE},
    {{ctrl('Q'), ctrl('C')}, CCENDOFFILE},
    {{ctrl('Q'), ctrl('E')}, CCSCREENTOP},
    {{ctrl('Q'), ctrl('R')}, CCTOPOFFILE},
    {{ctrl('Q'), ctrl('X')}, CCSCREENBOT},
    {{ctrl('W')}, CCSCROLLUP},
    {{ctrl('Z')}, CCSCROLLDN},
    {{KEY_CTRLLEFT}, CCWORDLEFT},
    {{KEY_CTRLRIGHT}, CCWORDRIGHT},
    {{ctrl('A')}, CCWORDLEFT},
    {{ctrl('F')}, CCWORDRIGHT},
    {{KEY_TAB}, CCNEXTXREF},
    {{KEY_SHIFTTAB}, CCPREVXREF},
    {{KEY_BUTTON_LEFT}, CCMOUSESEL},
    {{KEY_BUTTON_RIGHT}, CCQUIT},
    {{KEY_BUTTON_BOTH}, CCINDEX},
    {{ctrl('K'), ctrl('B')}, CCBLKBEGIN},
    {{ctrl('K'), ctrl('C')}, CCBLKCOPY},
    {{ctrl('K'), ctrl('H')}, CCBLKTOGGLE},
    {{ctrl('K'), ctrl('K')}, CCBLKEND},
    {{fkey(4)}, CCBLKCOPY},
    {{fkey(7)}, CCBLKBEGIN},
    {{fkey(8)}, CCBLKEND},
};

// Pick bindings in shipped order; order matters because encode lays entries out in this sequence
// and the comparison is byte for byte.
const std::vector<Binding> kPickBindings = {
    {{KEY_UP}, CCUP},
    {{KEY_DOWN}, CCDOWN},
    {{KEY_PGUP}, CCPAGEUP},
    {{KEY_PGDN}, CCPAGEDN},
    {{KEY_LEFT}, CCLEFT},
    {{KEY_RIGHT}, CCRIGHT},
    {{fkey(1)}, CCHELP},
    {{KEY_HOME}, CCHOME},
    {{KEY_END}, CCEND},
    {{ctrl('E')}, CCUP},
    {{ctrl('W')}, CCUP},
    {{ctrl('X')}, CCDOWN},
    {{ctrl('Z')}, CCDOWN},
    {{ctrl('R')}, CCPAGEUP},
    {{ctrl('C')}, CCPAGEDN},
    {{ctrl('S')}, CCLEFT},
    {{ctrl('D')}, CCRIGHT},
    {{KEY_ESC}, CCQUIT},
    {{KEY_ENTER}, CCSELECT},
    {{ctrl('Q'), ctrl('R')}, CCHOME},
    {{ctrl('Q'), ctrl('C')}, CCEND},
    {{KEY_INS}, CCINS},
    {{KEY_DEL}, CCDEL},
    {{KEY_SPACE}, CCTOGGLE},
    {{KEY_PLUS}, CCTOGGLE},
    {{KEY_MINUS}, CCDEL},
    {{ctrl('J')}, CCBLKTOGGLE},
    {{ctrl('K'), ctrl('B')}, CCBLKBEGIN},
    {{ctrl('K'), ctrl('K')}, CCBLKEND},
    {{fkey(7)}, CCBLKBEGIN},
    {{fkey(8)}, CCBLKEND},
    {{ctrl('K'), ctrl('H')}, CCRESTORE},
    {{KEY_BUTTON_LEFT}, CCMOUSESEL},
    {{KEY_BUTTON_RIGHT}, CCQUIT},
    {{KEY_BUTTON_BOTH}, CCHELP},
};

// Lays bindings out as table entries. A key word with a zero low byte becomes two bytes, 0 then
// its high byte; any other key word becomes only its low byte. The length byte counts the key
// bytes plus one command byte, so 0x3C00 gives {3, 0x00, 0x3C, cmd} and Ctrl-Q Ctrl-S gives length
// 3 with two single bytes. The result is padded with zeros, or cut, to size.
std::vector<uint8_t> encode(const std::vector<Binding>& bindings, size_t size) {
    std::vector<uint8_t> out;
    for (const Binding& b : bindings) {
        std::vector<uint8_t> keyBytes;
        for (uint16_t k : b.keys) {
            if ((k & 0xFF) == 0) {
                keyBytes.push_back(0);
                keyBytes.push_back(static_cast<uint8_t>(k >> 8));
            } else {
                keyBytes.push_back(static_cast<uint8_t>(k & 0xFF));
            }
        }
        out.push_back(static_cast<uint8_t>(keyBytes.size() + 1));
        out.insert(out.end(), keyBytes.begin(), keyBytes.end());
        // Only the low byte of the command is kept, matching tables without CPWORDCMDS.
        out.push_back(static_cast<uint8_t>(b.command));
    }
    out.resize(size, 0);
    return out;
}

struct TableShape {
    int entries = 0;
    size_t terminator = 0;
};

// Hops from length byte to length byte (p += 1 + length) and stops at a zero length byte or once p
// passes last; terminator is where it stopped, which exceeds last if the table has no zero.
TableShape walk(const uint8_t* table, size_t last) {
    TableShape s;
    size_t p = 0;
    while (p <= last && table[p] != 0) {
        ++s.entries;
        p += 1 + table[p];
    }
    s.terminator = p;
    return s;
}

// Checks the inclusive range from..last, the table's unused room after its terminator.
bool spareIsZero(const uint8_t* table, size_t from, size_t last) {
    for (size_t i = from; i <= last; ++i) {
        if (table[i] != 0) return false;
    }
    return true;
}

// last is the index of the final byte, so the copy holds last + 1 bytes.
std::vector<uint8_t> snapshot(const uint8_t* table, size_t last) {
    return std::vector<uint8_t>(table, table + last + 1);
}

class KeyTablesTest : public ::testing::Test {
  protected:
    void SetUp() override { initCommandTables(); }
    void TearDown() override { initCommandTables(); }

    // Reads one command from exactly the given keys, failing if any remain unread.
    uint16_t command(CommandProcessor& cp, std::initializer_list<uint16_t> keys) {
        useScriptedKeys(cp, keys);
        uint16_t key = 0;
        uint16_t cmd = cp.getCommand(key);
        EXPECT_TRUE(scriptedKeys().empty());
        return cmd;
    }

    // The tutorial's re-bindings, each checked as the tutorial checks them.
    void applyTutorialBindings(bool withMouse) {
        struct Step {
            uint16_t cmd;
            uint16_t key;
        };
        // Rebinds Esc in place and appends F10, F2 and F9, then rebinds F7 and F8. 0x001B has a
        // nonzero low byte, so it is stored as the single byte Esc already has. The last step is
        // left out without a mouse, and the expectations change the right-button entry only in
        // that case.
        const Step steps[] = {{CCPREVTOPIC, 0x001B}, {CCQUIT, 0x4400},  {CCUSER0, 0x3C00},
                              {CCUSER1, 0x4300},     {CCUSER2, 0x4100}, {CCUSER3, 0x4200},
                              {CCPREVTOPIC, 0xEE00}};
        for (const Step& s : steps) {
            if (s.key == 0xEE00 && !withMouse) continue;
            helpCommands.addCommand(s.cmd, 1, s.key, 0);
            // getLastError also clears the error, so each step is checked on its own.
            ASSERT_EQ(helpCommands.getLastError(), 0) << std::hex << s.key;
        }
    }
};

TEST_F(KeyTablesTest, HelpTableIsShippedByteForByte) {
    // 211 bytes in all: 46 entries in bytes 0 to 170, the terminator at 171 and 39 zeroed spare
    // bytes from 172 to HELPKEYSETLAST.
    EXPECT_EQ(sizeof(helpKeySet), 211u);
    EXPECT_EQ(snapshot(helpKeySet, HELPKEYSETLAST), encode(kHelpBindings, 211));
    TableShape s = walk(helpKeySet, HELPKEYSETLAST);
    EXPECT_EQ(s.entries, 46);
    EXPECT_EQ(s.terminator, 171u);
    EXPECT_TRUE(spareIsZero(helpKeySet, 172, HELPKEYSETLAST));
    // The 16-byte identifier sits directly in front of the table, with no padding before
    // helpKeySet.
    EXPECT_EQ(std::memcmp(helpKeyArea.helpKeyId, "ophelp key array", 16), 0);
    EXPECT_EQ(offsetof(HelpKeyArea, helpKeySet), 16u);
}

TEST_F(KeyTablesTest, PickTableIsShippedByteForByte) {
    // 161 bytes: 35 entries ending at the terminator at 126, then 34 spare zero bytes from 127.
    EXPECT_EQ(sizeof(pickKeySet), 161u);
    EXPECT_EQ(snapshot(pickKeySet, PICKKEYSETLAST), encode(kPickBindings, 161));
    TableShape s = walk(pickKeySet, PICKKEYSETLAST);
    EXPECT_EQ(s.entries, 35);
    EXPECT_EQ(s.terminator, 126u);
    EXPECT_TRUE(spareIsZero(pickKeySet, 127, PICKKEYSETLAST));
    // The pick identifier is 11 bytes and the table follows it at offset 11.
    EXPECT_EQ(std::memcmp(pickKeyArea.pickKeyId, "oppick keys", 11), 0);
    EXPECT_EQ(offsetof(PickKeyArea, pickKeySet), 11u);
}

TEST_F(KeyTablesTest, ProcessorsStartOverTheirTablesKeyboardOnly) {
    struct Expect {
        CommandProcessor* cp;
        uint8_t* table;
        uint16_t last;
    };
    // Both shared processors start on their shipped table alone, with CPMAPWORDSTAR as the only
    // option, no stored error and keyboard-only procedures.
    for (const Expect& e : {Expect{&helpCommands, helpKeySet, HELPKEYSETLAST},
                            Expect{&pickCommands, pickKeySet, PICKKEYSETLAST}}) {
        EXPECT_EQ(e.cp->cpPKeys, e.table);
        EXPECT_EQ(e.cp->cpPLast, e.last);
        EXPECT_EQ(e.cp->cpSKeys, nullptr);
        EXPECT_EQ(e.cp->cpSLast, 0);
        EXPECT_EQ(e.cp->cpOptions, CPMAPWORDSTAR);
        EXPECT_EQ(e.cp->cpError, 0);
        EXPECT_FALSE(e.cp->mouseEnabled());
        EXPECT_EQ(e.cp->cpGetKeyProc, &readKeyWord);
        EXPECT_EQ(e.cp->cpKeyPressedProc, &keyPressed);
    }
}

TEST_F(KeyTablesTest, InitCommandTablesUndoesEarlierChanges) {
    // One append to help and one freed slot in pick must both be undone.
    helpCommands.addCommand(CCQUIT, 1, fkey(10), 0);
    pickCommands.addCommand(CCNONE, 1, KEY_SPACE, 0);
    initCommandTables();
    EXPECT_EQ(snapshot(helpKeySet, HELPKEYSETLAST), encode(kHelpBindings, 211));
    EXPECT_EQ(snapshot(pickKeySet, PICKKEYSETLAST), encode(kPickBindings, 161));
}

// Parameterized on whether a mouse is present.
class TutorialBindingsTest : public KeyTablesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialBindingsTest, LeaveTheTableAsTheTutorialExpects) {
    const bool withMouse = GetParam();
    applyTutorialBindings(withMouse);

    std::vector<Binding> expected = kHelpBindings;
    // Entry indexes follow kHelpBindings: 14 is Esc, 37 the right button, 44 and 45 F7 and F8.
    // Rebinding keeps these entries in place, and the three new keys are appended in the order
    // they were bound.
    expected[14].command = CCPREVTOPIC;                 // Esc
    expected[44].command = CCUSER2;                     // F7
    expected[45].command = CCUSER3;                     // F8
    if (withMouse) expected[37].command = CCPREVTOPIC;  // right button
    expected.push_back({{fkey(10)}, CCQUIT});
    expected.push_back({{fkey(2)}, CCUSER0});
    expected.push_back({{fkey(9)}, CCUSER1});
    EXPECT_EQ(snapshot(helpKeySet, HELPKEYSETLAST), encode(expected, 211));

    TableShape s = walk(helpKeySet, HELPKEYSETLAST);
    // The three appended four-byte entries at 171, 175 and 179 move the terminator to 171 + 12 =
    // 183, leaving 210 - 183 = 27 bytes after it.
    EXPECT_EQ(s.terminator, 183u);
    EXPECT_EQ(HELPKEYSETLAST - s.terminator, 27u);
    EXPECT_TRUE(spareIsZero(helpKeySet, 184, HELPKEYSETLAST));
    // The appended entries sit where the tutorial expects them.
    EXPECT_EQ(helpKeySet[171], 3);
    // Each entry's scan byte sits two bytes into it: 171 + 2, 175 + 2 and 179 + 2.
    EXPECT_EQ(helpKeySet[173], 0x44);
    EXPECT_EQ(helpKeySet[177], 0x3C);
    EXPECT_EQ(helpKeySet[181], 0x43);

    EXPECT_EQ(command(helpCommands, {ctrl('K'), ctrl('B')}), CCBLKBEGIN);
    // Lower-case k still reaches Ctrl-K Ctrl-K through CPMAPWORDSTAR.
    EXPECT_EQ(command(helpCommands, {ctrl('K'), letter('k')}), CCBLKEND);
    EXPECT_EQ(command(helpCommands, {fkey(8)}), CCUSER3);
    EXPECT_EQ(command(helpCommands, {fkey(10)}), CCQUIT);
    EXPECT_EQ(command(helpCommands, {KEY_ESC}), CCPREVTOPIC);
    // Without the mouse step the right button keeps its shipped CCQUIT.
    EXPECT_EQ(command(helpCommands, {KEY_BUTTON_RIGHT}), withMouse ? CCPREVTOPIC : CCQUIT);

    // Six more four-byte bindings fit; the seventh finds the table full and changes nothing.
    const char more[] = {'A', 'B', 'C', 'D', 'E', 'F'};
    for (char c : more) {
        helpCommands.addCommand(CCUSER10, 1, alt(c), 0);
        EXPECT_EQ(helpCommands.getLastError(), 0) << c;
    }
    // 183 + 6 × 4 = 207; a seventh entry would fill 207 to 210 and leave no index for a
    // terminator, since 211 is past HELPKEYSETLAST.
    EXPECT_EQ(walk(helpKeySet, HELPKEYSETLAST).terminator, 207u);
    const std::vector<uint8_t> before = snapshot(helpKeySet, HELPKEYSETLAST);
    helpCommands.addCommand(CCUSER10, 1, alt('G'), 0);
    EXPECT_EQ(helpCommands.getLastError(), EPNONFATAL + ECKEYTABLEFULL);
    // The first read returned and cleared the error, so a second read gives 0.
    EXPECT_EQ(helpCommands.getLastError(), 0);
    EXPECT_EQ(snapshot(helpKeySet, HELPKEYSETLAST), before);
    EXPECT_EQ(command(helpCommands, {alt('F')}), CCUSER10);
    EXPECT_EQ(command(helpCommands, {alt('G')}), CCNONE);
}

INSTANTIATE_TEST_SUITE_P(MouseOrNot, TutorialBindingsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithMouse" : "WithoutMouse";
                         });

TEST_F(KeyTablesTest, UnchangedHelpTableTakesNineMoreFourByteEntries) {
    for (int i = 0; i < 9; ++i) {
        // Each key word has a zero low byte, so each entry takes 4 bytes: 171 + 9 × 4 = 207, and a
        // tenth would need its terminator at 211, past the last index 210.
        helpCommands.addCommand(CCUSER20, 1, static_cast<uint16_t>(0x7800 + (i << 8)), 0);
        EXPECT_EQ(helpCommands.getLastError(), 0) << i;
    }
    helpCommands.addCommand(CCUSER20, 1, 0x8100, 0);
    EXPECT_EQ(helpCommands.getLastError(), EPNONFATAL + ECKEYTABLEFULL);
}

TEST_F(KeyTablesTest, CtrlKAloneIsAPartialMatch) {
    applyTutorialBindings(true);
    const std::vector<uint8_t> before = snapshot(helpKeySet, HELPKEYSETLAST);
    // Ctrl-K alone is the first key of the shipped Ctrl-K sequences, so binding it is refused and
    // the table is untouched.
    helpCommands.addCommand(CCUSER5, 1, ctrl('K'), 0);
    // cpError is read directly, which leaves the error stored.
    EXPECT_EQ(helpCommands.cpError, EPNONFATAL + ECPARTIALMATCH);
    EXPECT_EQ(snapshot(helpKeySet, HELPKEYSETLAST), before);

    // A stored error blocks the next binding even though it would succeed...
    helpCommands.addCommand(CCUSER0, 1, fkey(3), 0);
    EXPECT_EQ(snapshot(helpKeySet, HELPKEYSETLAST), before);
    EXPECT_EQ(helpCommands.getLastError(), EPNONFATAL + ECPARTIALMATCH);
    EXPECT_EQ(command(helpCommands, {fkey(3)}), CCNONE);

    // ...until it has been read.
    helpCommands.addCommand(CCUSER0, 1, fkey(3), 0);
    EXPECT_EQ(helpCommands.getLastError(), 0);
    EXPECT_EQ(command(helpCommands, {fkey(3)}), CCUSER0);

    // So is Ctrl-Q alone, and a sequence that begins with a bound key (Esc).
    helpCommands.addCommand(CCUSER5, 1, ctrl('Q'), 0);
    EXPECT_EQ(helpCommands.getLastError(), EPNONFATAL + ECPARTIALMATCH);
    helpCommands.addCommand(CCUSER5, 2, KEY_ESC, letter('x'));
    EXPECT_EQ(helpCommands.getLastError(), EPNONFATAL + ECPARTIALMATCH);
    // Only the F3 entry was added after the tutorial bindings: 183 + 4 = 187.
    EXPECT_EQ(walk(helpKeySet, HELPKEYSETLAST).terminator, 187u);
}

TEST_F(KeyTablesTest, BindingToNoneFreesASlotForTheNextBindingOfThatLength) {
    // F4 is entry 44 (index 159..162).
    size_t f4 = 0;
    // Walks entry starts until the terminator, keeping the start of the entry whose two key bytes
    // are 0x00 and 0x3E.
    for (size_t p = 0; helpKeySet[p] != 0; p += 1 + helpKeySet[p]) {
        if (helpKeySet[p + 1] == 0 && helpKeySet[p + 2] == 0x3E) f4 = p;
    }
    ASSERT_EQ(f4, 159u);

    helpCommands.addCommand(CCNONE, 1, fkey(4), 0);
    EXPECT_EQ(helpCommands.getLastError(), 0);
    // The freed slot keeps its length 3 and its position, so the terminator stays at 171 and the
    // slot waits for another binding of that length.
    EXPECT_EQ(helpKeySet[f4], 3);
    EXPECT_EQ(helpKeySet[f4 + 1], 0xFF);
    EXPECT_EQ(helpKeySet[f4 + 2], 0xFF);
    EXPECT_EQ(helpKeySet[f4 + 3], 0);
    EXPECT_EQ(command(helpCommands, {fkey(4)}), CCNONE);
    EXPECT_EQ(walk(helpKeySet, HELPKEYSETLAST).terminator, 171u);

    // An entry of another length goes to the end...
    helpCommands.addCommand(CCUSER1, 1, 0x353F, 0);  // '?'
    EXPECT_EQ(helpCommands.getLastError(), 0);
    EXPECT_EQ(walk(helpKeySet, HELPKEYSETLAST).terminator, 174u);

    // ...one of the same length takes the free slot and the table does not grow.
    helpCommands.addCommand(CCUSER2, 1, KEY_F11, 0);
    EXPECT_EQ(helpCommands.getLastError(), 0);
    EXPECT_EQ(helpKeySet[f4 + 1], 0x00);
    EXPECT_EQ(helpKeySet[f4 + 2], 0x85);
    EXPECT_EQ(helpKeySet[f4 + 3], CCUSER2);
    EXPECT_EQ(walk(helpKeySet, HELPKEYSETLAST).terminator, 174u);
    EXPECT_EQ(command(helpCommands, {KEY_F11}), CCUSER2);
    // F4 stays unbound, since its slot now holds F11.
    EXPECT_EQ(command(helpCommands, {fkey(4)}), CCNONE);
}

TEST_F(KeyTablesTest, ReplacingEscKeepsItsPlace) {
    // 0x001B stores only the byte 0x1B, which is what the shipped Esc entry holds, so the existing
    // entry is rewritten rather than a new one appended.
    helpCommands.addCommand(CCPREVTOPIC, 1, 0x001B, 0);
    EXPECT_EQ(helpCommands.getLastError(), 0);
    EXPECT_EQ(walk(helpKeySet, HELPKEYSETLAST).terminator, 171u);
    // Esc is entry 15: 13 entries before it are 4 bytes or 3 bytes long.
    std::vector<Binding> expected = kHelpBindings;
    expected[14].command = CCPREVTOPIC;
    EXPECT_EQ(snapshot(helpKeySet, HELPKEYSETLAST), encode(expected, 211));
    // The whole Esc key word (scan code and all) matches the same entry.
    EXPECT_EQ(command(helpCommands, {KEY_ESC}), CCPREVTOPIC);
}

}  // namespace
}  // namespace vellor
