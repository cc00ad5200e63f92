/*
 * Drives CommandProcessor through scripted key words and checks which command each key sequence
 * yields. It also covers how options, primary and secondary tables, hooks and command lists
 * behave, and how addCommand edits a table in place. A table is a byte string of entries: a length
 * byte counting the key bytes plus the command byte(s), then the key bytes, then the command. The
 * table ends at a zero length byte within its last index. MatchingTest runs the shared help and
 * pick processors over a list of cases, while ProcessorTest mostly works on a private copy of the
 * help table. Both fixtures call initCommandTables before and after every test, because options
 * can only be turned on and bindings change the shared tables.
 */
#include "command/command_processor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "command/command_codes.h"
#include "command/key_tables.h"
#include "platform/crt.h"
#include "platform/errorcodes.h"
#include "platform/mouse.h"
#include "scripted_keys.h"

namespace vellor {
namespace {

using namespace vellor::testing;

// Selects which shared processor a case runs on: helpCommands or pickCommands.
enum class Table { Help, Pick };

// One row of the matching table; name doubles as the gtest parameter name, so each must be unique
// and made of letters, digits and underscores only.
struct MatchCase {
    const char* name;
    Table table;
    // Options ORed in with cpOptionsOn before reading; 0 leaves the shipped defaults.
    uint16_t extraOptions;
    // Key words fed in order, one per read.
    std::vector<uint16_t> keys;
    uint16_t command;
    uint16_t key;  // the key word reported with the command
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class MatchingTest : public ::testing::TestWithParam<MatchCase> {
  protected:
    // Resetting on both sides keeps a case's cpOptionsOn call, which cannot be undone, from
    // reaching the next case or another suite.
    void SetUp() override { initCommandTables(); }
    void TearDown() override { initCommandTables(); }
};

TEST_P(MatchingTest, GivesTheCommandAndTheLastKey) {
    const MatchCase& c = GetParam();
    // Only a reference is taken, so option changes land on the global processor and are undone by
    // TearDown.
    CommandProcessor& cp = c.table == Table::Help ? helpCommands : pickCommands;
    cp.cpOptionsOn(c.extraOptions);
    scriptedKeys().assign(c.keys.begin(), c.keys.end());
    scriptedKeys().push_back(0x1E61);  // a sentinel that must stay unread
    // Replaces the keyboard read so getCommand pulls from the scripted queue.
    cp.cpGetKeyProc = readScriptedKey;
    uint16_t key = 0;
    EXPECT_EQ(cp.getCommand(key), c.command);
    EXPECT_EQ(key, c.key);
    // The sentinel left as the only word shows exactly the case's keys were read: one read too
    // many would consume it, one too few would leave two words.
    ASSERT_EQ(scriptedKeys().size(), 1u) << "the whole sequence and nothing more is consumed";
}

// With default options (CPMAPWORDSTAR), a letter after Ctrl-Q or Ctrl-K matches the control-letter
// entry in either case, so Ctrl-Q s finds Ctrl-Q Ctrl-S and gives CCHOME. An unmatched second key
// (Ctrl-Q Z) gives CCNONE with that key reported and both keys consumed. An unbound control key
// gives CCNONE unless CPCTRLSARECHARS is on. Ctrl-M and Ctrl-I reach the Enter and Tab bindings,
// and the two tables differ on F1 and the both-buttons chord.
const MatchCase kMatchCases[] = {
    {"CtrlQ_S", Table::Help, 0, {ctrl('Q'), letter('S')}, CCHOME, letter('S')},
    {"CtrlQ_s", Table::Help, 0, {ctrl('Q'), letter('s')}, CCHOME, letter('s')},
    {"CtrlQ_CtrlS", Table::Help, 0, {ctrl('Q'), ctrl('S')}, CCHOME, ctrl('S')},
    {"CtrlQ_Z", Table::Help, 0, {ctrl('Q'), letter('Z')}, CCNONE, letter('Z')},
    {"CtrlQ_x", Table::Help, 0, {ctrl('Q'), letter('x')}, CCSCREENBOT, letter('x')},
    {"CtrlQ_X", Table::Help, 0, {ctrl('Q'), letter('X')}, CCSCREENBOT, letter('X')},
    {"CtrlQ_CtrlX", Table::Help, 0, {ctrl('Q'), ctrl('X')}, CCSCREENBOT, ctrl('X')},
    {"CtrlK_H", Table::Help, 0, {ctrl('K'), letter('H')}, CCBLKTOGGLE, letter('H')},
    {"CtrlK_k", Table::Help, 0, {ctrl('K'), letter('k')}, CCBLKEND, letter('k')},
    {"CtrlQ_F1", Table::Help, 0, {ctrl('Q'), fkey(1)}, CCNONE, fkey(1)},
    {"LetterA", Table::Help, 0, {letter('a')}, CCCHAR, letter('a')},
    {"Digit", Table::Help, 0, {0x0231}, CCCHAR, 0x0231},
    {"HighCharacter", Table::Help, 0, {0x0082}, CCCHAR, 0x0082},
    {"CtrlBackspace", Table::Help, 0, {0x0E7F}, CCNONE, 0x0E7F},
    {"CtrlB", Table::Help, 0, {ctrl('B')}, CCNONE, ctrl('B')},
    {"CtrlBAsChar", Table::Help, CPCTRLSARECHARS, {ctrl('B')}, CCCHAR, ctrl('B')},
    {"Enter", Table::Help, 0, {KEY_ENTER}, CCSELECT, KEY_ENTER},
    {"CtrlM", Table::Help, 0, {ctrl('M')}, CCSELECT, ctrl('M')},
    {"Esc", Table::Help, 0, {KEY_ESC}, CCQUIT, KEY_ESC},
    {"Tab", Table::Help, 0, {KEY_TAB}, CCNEXTXREF, KEY_TAB},
    {"CtrlI", Table::Help, 0, {ctrl('I')}, CCNEXTXREF, ctrl('I')},
    {"UnboundF3", Table::Help, 0, {fkey(3)}, CCNONE, fkey(3)},
    {"UnboundF12", Table::Help, CPCTRLSARECHARS, {KEY_F12}, CCNONE, KEY_F12},
    {"Up", Table::Help, 0, {KEY_UP}, CCUP, KEY_UP},
    {"HelpF1", Table::Help, 0, {fkey(1)}, CCINDEX, fkey(1)},
    {"HelpLeftButton", Table::Help, 0, {KEY_BUTTON_LEFT}, CCMOUSESEL, KEY_BUTTON_LEFT},
    {"HelpRightButton", Table::Help, 0, {KEY_BUTTON_RIGHT}, CCQUIT, KEY_BUTTON_RIGHT},
    {"HelpBothButtons", Table::Help, 0, {KEY_BUTTON_BOTH}, CCINDEX, KEY_BUTTON_BOTH},
    {"CentreButton", Table::Help, 0, {KEY_BUTTON_CENTRE}, CCNONE, KEY_BUTTON_CENTRE},
    {"PickSpace", Table::Pick, 0, {KEY_SPACE}, CCTOGGLE, KEY_SPACE},
    {"PickPlus", Table::Pick, 0, {KEY_PLUS}, CCTOGGLE, KEY_PLUS},
    {"PickMinus", Table::Pick, 0, {KEY_MINUS}, CCDEL, KEY_MINUS},
    {"PickDel", Table::Pick, 0, {KEY_DEL}, CCDEL, KEY_DEL},
    {"PickF1", Table::Pick, 0, {fkey(1)}, CCHELP, fkey(1)},
    {"PickBothButtons", Table::Pick, 0, {KEY_BUTTON_BOTH}, CCHELP, KEY_BUTTON_BOTH},
    {"PickLeftButton", Table::Pick, 0, {KEY_BUTTON_LEFT}, CCMOUSESEL, KEY_BUTTON_LEFT},
    {"PickCtrlEnter", Table::Pick, 0, {0x1C0A}, CCBLKTOGGLE, 0x1C0A},
    {"PickCtrlQ_Z", Table::Pick, 0, {ctrl('Q'), letter('Z')}, CCNONE, letter('Z')},
    {"PickCtrlQ_r", Table::Pick, 0, {ctrl('Q'), letter('r')}, CCHOME, letter('r')},
    {"PickCtrlK_h", Table::Pick, 0, {ctrl('K'), letter('h')}, CCRESTORE, letter('h')},
    {"PickLetter", Table::Pick, 0, {letter('m')}, CCCHAR, letter('m')},
};

// The generator names each instance after MatchCase::name, so output reads e.g.
// DefaultTables/MatchingTest.GivesTheCommandAndTheLastKey/CtrlQ_S.
INSTANTIATE_TEST_SUITE_P(DefaultTables, MatchingTest, ::testing::ValuesIn(kMatchCases),
                         [](const ::testing::TestParamInfo<MatchCase>& info) {
                             return std::string(info.param.name);
                         });

// A processor over a private copy of a table, so that options and bindings can be varied.
class ProcessorTest : public ::testing::Test {
  protected:
    // The shared tables are reset first so helpCopy starts as the shipped help table, not one left
    // edited by a previous test.
    void SetUp() override {
        initCommandTables();
        std::copy(std::begin(helpKeySet), std::end(helpKeySet), helpCopy);
    }
    void TearDown() override { initCommandTables(); }

    // Runs one getCommand over exactly the given keys and fails the test if any are left unread;
    // the key word getCommand reports is passed back through keyOut when one is given.
    uint16_t run(CommandProcessor& cp, std::initializer_list<uint16_t> keys,
                 uint16_t* keyOut = nullptr) {
        useScriptedKeys(cp, keys);
        uint16_t key = 0;
        uint16_t cmd = cp.getCommand(key);
        EXPECT_TRUE(scriptedKeys().empty()) << "keys left over";
        if (keyOut != nullptr) *keyOut = key;
        return cmd;
    }

    // Sized HELPKEYSETLAST + 1 because a table's last value is the index of its final byte, not
    // its length; processors built on it can be edited without touching helpKeySet.
    uint8_t helpCopy[HELPKEYSETLAST + 1] = {};
};

TEST_F(ProcessorTest, WithoutWordStarMappingOnlyControlKeysCompleteASequence) {
    CommandProcessor cp;
    // Options 0 leaves CPMAPWORDSTAR off, so a plain letter after Ctrl-Q is compared as is and
    // only Ctrl-S completes Ctrl-Q Ctrl-S; run still sees both keys consumed in the CCNONE case.
    cp.initCustom(helpCopy, HELPKEYSETLAST, nullptr, 0, 0);
    EXPECT_EQ(run(cp, {ctrl('Q'), letter('S')}), CCNONE);
    EXPECT_EQ(run(cp, {ctrl('Q'), ctrl('S')}), CCHOME);
}

TEST_F(ProcessorTest, UpcaseOptionMatchesLowerCaseKeys) {
    // Two entries: {2, 'Q', CCQUIT} is one key plus command and {3, 'G', 'O', CCSELECT} two keys
    // plus command, then the zero terminator; the last index passed is 15 for the 16-byte array.
    uint8_t table[16] = {0x02, 'Q', CCQUIT, 0x03, 'G', 'O', CCSELECT, 0};
    CommandProcessor cp;
    cp.initCustom(table, 15, nullptr, 0, 0);
    // Without CPUPCASE 'q' does not equal 'Q', so it falls through to a plain character.
    EXPECT_EQ(run(cp, {letter('q')}), CCCHAR);
    cp.cpOptionsOn(CPUPCASE);
    EXPECT_EQ(run(cp, {letter('q')}), CCQUIT);
    // The second key is upper-cased too, but not turned into a control character.
    EXPECT_EQ(run(cp, {letter('g'), letter('o')}), CCSELECT);
}

TEST_F(ProcessorTest, SecondaryTableAndPrioritySwitch) {
    // Entries for F3 (zero byte then scan byte), Esc, Ctrl-Q alone and Ctrl-P Ctrl-A; the primary
    // help table also binds Esc and starts sequences with Ctrl-Q, which the priority checks below
    // rely on.
    uint8_t secondary[32] = {0x03,
                             0x00,
                             0x3D,
                             static_cast<uint8_t>(CCUSER5),  // F3
                             0x02,
                             0x1B,
                             static_cast<uint8_t>(CCUSER6),  // Esc
                             0x02,
                             0x11,
                             static_cast<uint8_t>(CCUSER7),  // Ctrl-Q alone
                             0x03,
                             0x10,
                             0x01,
                             static_cast<uint8_t>(CCUSER8),  // Ctrl-P Ctrl-A
                             0};
    CommandProcessor cp;
    // CPMAPWORDSTAR lets the letter a after Ctrl-P reach the stored Ctrl-A byte 0x01.
    cp.initCustom(helpCopy, HELPKEYSETLAST, secondary, 31, CPMAPWORDSTAR);
    EXPECT_EQ(run(cp, {fkey(3)}), CCUSER5);                 // only in the secondary
    EXPECT_EQ(run(cp, {KEY_UP}), CCUP);                     // only in the primary
    EXPECT_EQ(run(cp, {KEY_ESC}), CCQUIT);                  // in both: the primary decides
    EXPECT_EQ(run(cp, {ctrl('Q')}), CCUSER7);               // primary partial, secondary complete
    EXPECT_EQ(run(cp, {ctrl('P'), letter('a')}), CCUSER8);  // secondary partial, then complete
    // Ctrl-P is partial only in the secondary and b completes nothing there, so the sequence gives
    // CCNONE.
    EXPECT_EQ(run(cp, {ctrl('P'), letter('b')}), CCNONE);
    EXPECT_EQ(run(cp, {letter('z')}), CCCHAR);

    // From the next getCommand on, the secondary table is searched first; Up, bound only in the
    // primary, is still found.
    cp.cpOptionsOn(CPSWITCHPRIORITY);
    EXPECT_EQ(run(cp, {KEY_ESC}), CCUSER6);
    EXPECT_EQ(run(cp, {KEY_UP}), CCUP);
    // The switch lasts only for the call.
    EXPECT_EQ(cp.cpPKeys, helpCopy);
    EXPECT_EQ(cp.cpSKeys, secondary);
    EXPECT_EQ(cp.cpPLast, HELPKEYSETLAST);
    EXPECT_EQ(cp.cpSLast, 31);
}

TEST_F(ProcessorTest, TablesStayInOrderWhenAHookSwitchesPriorityMidCall) {
    uint8_t secondary[4] = {0x02, 0x1B, static_cast<uint8_t>(CCUSER6), 0};  // Esc
    CommandProcessor cp;
    // Options 0: the priority switch is off when the first call starts, so that call runs without
    // a swap.
    cp.initCustom(helpCopy, HELPKEYSETLAST, secondary, 3, 0);
    // The hook runs while each key is matched and turns the switch on part-way through the call.
    cp.cpUserHookProc = [](CommandProcessor* p, MatchType, uint16_t) {
        p->cpOptionsOn(CPSWITCHPRIORITY);
    };
    EXPECT_EQ(run(cp, {KEY_UP}), CCUP);
    // The end of the call leaves both tables where they were, so it does not undo a swap it never
    // made.
    EXPECT_EQ(cp.cpPKeys, helpCopy);
    EXPECT_EQ(cp.cpSKeys, secondary);
    // From the next call on the switch applies, and is undone afterwards.
    EXPECT_EQ(run(cp, {KEY_ESC}), CCUSER6);
    EXPECT_EQ(cp.cpPKeys, helpCopy);
}

TEST_F(ProcessorTest, FixPrioritySwapsOnlyWithSwitchAndSecondary) {
    uint8_t secondary[4] = {0x02, 'x', CCQUIT, 0};
    CommandProcessor cp;
    bool swapped = true;
    // The switch is on from initCustom and a secondary exists, so cpFixPriority exchanges the
    // primary and secondary pointers together with their last indexes.
    cp.initCustom(helpCopy, HELPKEYSETLAST, secondary, 3, CPSWITCHPRIORITY);
    cp.cpFixPriority(swapped);
    EXPECT_TRUE(swapped);
    EXPECT_EQ(cp.cpPKeys, secondary);
    EXPECT_EQ(cp.cpPLast, 3);
    // A second call exchanges them back.
    cp.cpFixPriority(swapped);
    EXPECT_EQ(cp.cpPKeys, helpCopy);
    EXPECT_EQ(cp.cpPLast, HELPKEYSETLAST);

    CommandProcessor noSecondary;
    // With no secondary table its last index is forced to 0 regardless of the 99 given, and
    // cpFixPriority reports no swap even though the switch is on.
    noSecondary.initCustom(helpCopy, HELPKEYSETLAST, nullptr, 99, CPSWITCHPRIORITY);
    EXPECT_EQ(noSecondary.cpSLast, 0);
    noSecondary.cpFixPriority(swapped);
    EXPECT_FALSE(swapped);
    EXPECT_EQ(noSecondary.cpPKeys, helpCopy);
}

TEST_F(ProcessorTest, UserHookSeesEveryKeyWithItsMatch) {
    // Static because the hook lambda captures nothing; cleared so repeated runs of the test start
    // from an empty record.
    static std::vector<std::pair<MatchType, uint16_t>> seen;
    seen.clear();
    CommandProcessor cp;
    // init turns on CPMAPWORDSTAR, which lets lower-case s complete Ctrl-Q Ctrl-S.
    cp.init(helpCopy, HELPKEYSETLAST);
    cp.cpUserHookProc = [](CommandProcessor*, MatchType m, uint16_t k) { seen.emplace_back(m, k); };
    // The hook sees each key with the match it produced: Ctrl-Q partial, s completing it, and y
    // matching nothing before it becomes CCCHAR.
    EXPECT_EQ(run(cp, {ctrl('Q'), letter('s')}), CCHOME);
    EXPECT_EQ(run(cp, {letter('y')}), CCCHAR);
    const std::vector<std::pair<MatchType, uint16_t>> expected = {
        {PARTMATCH, ctrl('Q')}, {FULLMATCH, letter('s')}, {NOMATCH, letter('y')}};
    EXPECT_EQ(seen, expected);
}

TEST_F(ProcessorTest, HelpHookIsCalledOnlyWhenInstalled) {
    static int calls = 0;
    static uint8_t gotUnit = 0;
    static uint16_t gotIndex = 0;
    CommandProcessor cp;
    cp.init(helpCopy, HELPKEYSETLAST);
    // With cpGetHelpProc unset the call has no effect, leaving calls at 0 for the count checked
    // below.
    cp.cpGetHelp(12, &cp, 7);  // no hook: nothing happens
    cp.cpGetHelpProc = [](uint8_t unit, void*, uint16_t index) {
        ++calls;
        gotUnit = unit;
        gotIndex = index;
    };
    // The unit and index reach the hook unchanged; the pointer argument is passed through but not
    // checked here.
    cp.cpGetHelp(2, &cp, 99);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gotUnit, 2);
    EXPECT_EQ(gotIndex, 99);
}

TEST_F(ProcessorTest, WordCommandsReadAndWriteTwoBytes) {
    // With CPWORDCMDS each entry ends in two command bytes, low byte first. F1 is stored as 0x00
    // 0x3B, then 0x2C and 0x01 give 0x012C = 256 + 44 = 300. The length byte 4 counts the two key
    // bytes and the two command bytes.
    uint8_t table[16] = {0x04, 0x00, 0x3B, 0x2C, 0x01, 0};  // F1 -> 300
    CommandProcessor cp;
    cp.initCustom(table, 15, nullptr, 0, CPWORDCMDS);
    EXPECT_EQ(run(cp, {fkey(1)}), 300);
    // Appends {3, 'x', 0x03, 0x02} at index 5, low command byte first, and writes the terminator
    // after it at index 9.
    cp.addCommand(0x0203, 1, letter('x'), 0);
    EXPECT_EQ(cp.getLastError(), 0);
    const uint8_t expected[16] = {0x04, 0x00, 0x3B, 0x2C, 0x01, 0x03, 'x', 0x03, 0x02, 0};
    EXPECT_EQ(std::vector<uint8_t>(table, table + 16),
              std::vector<uint8_t>(expected, expected + 16));
    EXPECT_EQ(run(cp, {letter('x')}), 0x0203);
    // Freeing a word entry clears both command bytes.
    cp.addCommand(CCNONE, 1, fkey(1), 0);
    // The length byte at index 0 stays 4 so the slot can be reused, and both key bytes become
    // 0xFF, so F1 no longer finds this entry.
    EXPECT_EQ(table[1], 0xFF);
    EXPECT_EQ(table[2], 0xFF);
    EXPECT_EQ(table[3], 0);
    EXPECT_EQ(table[4], 0);
    EXPECT_EQ(run(cp, {fkey(1)}), CCNONE);
}

TEST_F(ProcessorTest, BadNumberOfKeysIsRefused) {
    // 0 and 3 keys are both outside the allowed one or two; getLastError inside the loop reads and
    // clears the stored error, so the second pass is judged on its own.
    for (uint8_t n : {uint8_t{0}, uint8_t{3}}) {
        helpCommands.addCommand(CCUSER0, n, fkey(2), fkey(3));
        EXPECT_EQ(helpCommands.getLastError(), EPNONFATAL + ECBADPARAM);
    }
    // Index 171 holds the shipped help table's terminator, so its still being 0 shows neither call
    // appended anything.
    EXPECT_EQ(helpKeySet[171], 0);
}

TEST_F(ProcessorTest, SecondKeyIsIgnoredForOneKeyBindings) {
    // fkey(2) has a zero low byte, so it is stored as 0x00 then its scan byte 0x3C; with nKeys 1
    // the Ctrl-K argument is never stored.
    helpCommands.addCommand(CCUSER0, 1, fkey(2), ctrl('K'));
    EXPECT_EQ(helpCommands.getLastError(), 0);
    // The new entry {3, 0, 0x3C, CCUSER0} takes the old terminator's place at 171 and a new zero
    // follows at 175.
    EXPECT_EQ(helpKeySet[171], 3);
    EXPECT_EQ(helpKeySet[172], 0);
    EXPECT_EQ(helpKeySet[173], 0x3C);
    EXPECT_EQ(helpKeySet[174], CCUSER0);
    EXPECT_EQ(helpKeySet[175], 0);
}

TEST_F(ProcessorTest, TwoKeyBindingIsAddedAndMatched) {
    // Ctrl-K is stored as its single byte 0x0B and the lower-case 'x' unchanged.
    helpCommands.addCommand(CCUSER4, 2, ctrl('K'), letter('x'));
    EXPECT_EQ(helpCommands.getLastError(), 0);
    const uint8_t expected[] = {0x03, 0x0B, 'x', static_cast<uint8_t>(CCUSER4)};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), helpKeySet + 171));
    // Key bytes are stored as given; WordStar mapping applies only while matching.
    EXPECT_EQ(run(helpCommands, {ctrl('K'), letter('x')}), CCNONE);
}

TEST_F(ProcessorTest, OverlongSequenceIsAbandoned) {
    // A malformed table where an earlier, longer entry hides a shorter one: the search keeps
    // finding partial matches and would otherwise read keys for ever.
    uint8_t table[16] = {0x03, 0x0B, 0x02, CCUP, 0x02, 0x0B, CCDOWN, 0};
    CommandProcessor cp;
    // Options 0: no mapping or upcasing, so keys are compared exactly as given.
    cp.initCustom(table, 15, nullptr, 0, 0);
    scriptedKeys().assign({ctrl('K'), letter('x'), letter('x'), letter('x'), letter('x'),
                           letter('x'), letter('y'), letter('z')});
    cp.cpGetKeyProc = readScriptedKey;
    uint16_t key = 0;
    EXPECT_EQ(cp.getCommand(key), CCNONE);
    EXPECT_EQ(key, letter('y'));  // the seventh key byte ends it
    EXPECT_EQ(scriptedKeys().size(), 1u);
}

TEST_F(ProcessorTest, TableWithoutTerminatorIsSearchedOnlyUpToItsLastIndex) {
    // Both entries and a zero follow in storage, but the processor is told its table is indexes 0
    // to 3 only, which covers just the first entry.
    uint8_t storage[8] = {0x03, 0x00, 0x48, CCUP, 0x02, 0x1B, CCQUIT, 0x00};
    CommandProcessor cp;
    cp.initCustom(storage, 3, nullptr, 0, 0);  // only the Up entry lies inside the table
    EXPECT_EQ(run(cp, {KEY_UP}), CCUP);
    // Esc's entry starts at index 4, beyond the last index, so it is never read.
    EXPECT_EQ(run(cp, {KEY_ESC}), CCNONE);
    // No byte past index 3 is free, so the binding is refused and storage[4] keeps its old length
    // byte.
    cp.addCommand(CCSELECT, 1, KEY_ENTER, 0);
    EXPECT_EQ(cp.getLastError(), EPNONFATAL + ECKEYTABLEFULL);
    EXPECT_EQ(storage[4], 0x02);
}

TEST_F(ProcessorTest, ProcessorWithoutTableClassifiesKeysAndRefusesBindings) {
    CommandProcessor cp;
    // A null table with last 0: a letter still comes back as CCCHAR and Esc as CCNONE, and any
    // binding reports the table as full.
    cp.init(nullptr, 0);
    EXPECT_EQ(run(cp, {letter('a')}), CCCHAR);
    EXPECT_EQ(run(cp, {KEY_ESC}), CCNONE);
    cp.addCommand(CCQUIT, 1, KEY_ESC, 0);
    EXPECT_EQ(cp.getLastError(), EPNONFATAL + ECKEYTABLEFULL);
}

TEST_F(ProcessorTest, AppendingMarksTheEndEvenOverDirtySpareRoom) {
    // After the terminator at index 3 the spare bytes hold junk, the first of which, 0x05, would
    // read as a length byte if a scan got past the end.
    uint8_t table[12] = {0x02, 'x', CCQUIT, 0x00, 0x05, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55};
    CommandProcessor cp;
    cp.initCustom(table, 11, nullptr, 0, 0);
    // The F3 entry overwrites the terminator at index 3 and indexes 4 to 6, and a fresh zero is
    // written at 7; bytes 8 to 11 keep their junk.
    cp.addCommand(CCUSER1, 1, fkey(3), 0);
    EXPECT_EQ(cp.getLastError(), 0);
    const uint8_t expected[12] = {0x02,    'x',  CCQUIT, 0x03, 0x00, 0x3D,
                                  CCUSER1, 0x00, 0x55,   0x55, 0x55, 0x55};
    EXPECT_EQ(std::vector<uint8_t>(table, table + 12),
              std::vector<uint8_t>(expected, expected + 12));
    // y coming back as a plain character shows the scan stops at the new terminator rather than
    // running into the 0x55 bytes.
    EXPECT_EQ(run(cp, {letter('y')}), CCCHAR);
    EXPECT_EQ(run(cp, {fkey(3)}), CCUSER1);
}

TEST_F(ProcessorTest, CommandListIsDeliveredBeforeKeys) {
    // CCUP is delivered as a command. Each CCCHAR toggles character mode, so h and i between the
    // two come out as CCCHAR with the byte as key, and CCQUIT follows as a command.
    const uint8_t list[] = {CCUP, CCCHAR, 'h', 'i', CCCHAR, CCQUIT};
    CommandProcessor cp;
    cp.init(helpCopy, HELPKEYSETLAST);
    // CPUPCASE also applies to the characters a command list delivers, turning h and i into H and
    // I.
    cp.cpOptionsOn(CPUPCASE);
    cp.setCommandList(list, 6);
    useScriptedKeys(cp, {KEY_DOWN});
    EXPECT_TRUE(cp.cpKeyPressed());
    uint16_t key = 0xFFFF;
    EXPECT_EQ(cp.getCommand(key), CCUP);
    EXPECT_EQ(cp.getCommand(key), CCCHAR);
    EXPECT_EQ(key, 'H');
    EXPECT_EQ(cp.getCommand(key), CCCHAR);
    EXPECT_EQ(key, 'I');
    EXPECT_EQ(cp.getCommand(key), CCQUIT);
    // Delivering the last listed command leaves no count and clears the list pointer before the
    // keyboard is read.
    EXPECT_EQ(cp.cpCmdsLeft, 0);
    EXPECT_EQ(cp.cpCmdList, nullptr);
    EXPECT_EQ(cp.getCommand(key), CCDOWN);  // then the keyboard again
    EXPECT_EQ(key, KEY_DOWN);
    // Once the list and the scripted key are both used up, nothing is pending.
    EXPECT_FALSE(cp.cpKeyPressed());
}

TEST_F(ProcessorTest, CommandListOfOnlyTogglesGivesNone) {
    const uint8_t list[] = {CCCHAR, CCCHAR};
    CommandProcessor cp;
    cp.init(helpCopy, HELPKEYSETLAST);
    // Two toggles and nothing else: character mode is entered and left with nothing to deliver.
    cp.setCommandList(list, 2);
    uint16_t key = 0;
    // cpNextCmd gives CCNONE for the exhausted list and resets both the list and the CPDOINGCHARS
    // mode bit.
    EXPECT_EQ(cp.cpNextCmd(key), CCNONE);
    EXPECT_EQ(cp.cpCmdList, nullptr);
    EXPECT_EQ(cp.cpOptions & CPDOINGCHARS, 0);
}

TEST_F(ProcessorTest, OptionsOnRefusesInternalBitsAndNeverTurnsOff) {
    CommandProcessor cp;
    cp.init(helpCopy, HELPKEYSETLAST);
    // The internal bits CPDOINGCHARS, CPDEALLOCP and CPDEALLOCS are masked off; only CPUPCASE is
    // ORed onto the CPMAPWORDSTAR that init set.
    cp.cpOptionsOn(CPDOINGCHARS | CPDEALLOCP | CPDEALLOCS | CPUPCASE);
    EXPECT_EQ(cp.cpOptions, CPMAPWORDSTAR | CPUPCASE);
    // Passing 0 changes nothing, since the call can only add bits.
    cp.cpOptionsOn(0);
    EXPECT_EQ(cp.cpOptions, CPMAPWORDSTAR | CPUPCASE);
}

TEST_F(ProcessorTest, MouseOptionWithoutMouseKeepsKeyboardReading) {
    // The mouse globals are reset first so an earlier test's installed mouse does not carry over.
    resetMouseForTests();
    mouseInstalled = false;
    CommandProcessor cp;
    cp.init(helpCopy, HELPKEYSETLAST);
    // The option is recorded even with no mouse, but the key procedures stay on the keyboard-only
    // readers.
    cp.cpOptionsOn(CPENABLEMOUSE);
    EXPECT_TRUE(cp.mouseEnabled());
    EXPECT_EQ(cp.cpGetKeyProc, &readKeyWord);
    EXPECT_EQ(cp.cpKeyPressedProc, &keyPressed);
}

TEST_F(ProcessorTest, MouseOptionWithMouseReadsButtonsToo) {
    resetMouseForTests();
    // With a mouse present, turning the option on swaps in the readers that also deliver button
    // events, whether it comes through cpOptionsOn or through initCustom's options.
    mouseInstalled = true;
    CommandProcessor cp;
    cp.init(helpCopy, HELPKEYSETLAST);
    EXPECT_EQ(cp.cpGetKeyProc, &readKeyWord);
    cp.cpOptionsOn(CPENABLEMOUSE);
    EXPECT_EQ(cp.cpGetKeyProc, &readKeyOrButton);
    EXPECT_EQ(cp.cpKeyPressedProc, &keyOrButtonPressed);
    CommandProcessor custom;
    custom.initCustom(helpCopy, HELPKEYSETLAST, nullptr, 0, CPENABLEMOUSE);
    EXPECT_EQ(custom.cpGetKeyProc, &readKeyOrButton);
    // Undoes mouseInstalled = true for the tests that follow.
    resetMouseForTests();
}

TEST_F(ProcessorTest, KeyIsReadWithButtonReleaseWaitingOn) {
    static std::vector<bool> waitWhileReading;
    waitWhileReading.clear();
    resetMouseForTests();
    // Starts off so that true values recorded during reading can only come from getCommand.
    waitForButtonRelease = false;
    CommandProcessor cp;
    cp.init(helpCopy, HELPKEYSETLAST);
    // Records the flag at each read. The first read returns Ctrl-Q and later ones d, which
    // CPMAPWORDSTAR turns into Ctrl-Q Ctrl-D, bound to CCEND.
    cp.cpGetKeyProc = [] {
        waitWhileReading.push_back(waitForButtonRelease);
        return waitWhileReading.size() == 1 ? ctrl('Q') : letter('d');
    };
    uint16_t key = 0;
    EXPECT_EQ(cp.getCommand(key), CCEND);
    // Both reads happen with button-release waiting on, and the flag is back to false once
    // getCommand returns.
    EXPECT_EQ(waitWhileReading, (std::vector<bool>{true, true}));
    EXPECT_FALSE(waitForButtonRelease);
}

TEST_F(ProcessorTest, OwnedTablesAreReleasedByDone) {
    // make_unique<uint8_t[]> value-initializes, so both arrays start zeroed: primary gets one
    // entry followed by a zero terminator, and secondary is an empty table.
    auto primary = std::make_unique<uint8_t[]>(8);
    primary[0] = 0x02;
    primary[1] = 'x';
    primary[2] = CCQUIT;
    auto secondary = std::make_unique<uint8_t[]>(4);
    CommandProcessor cp;
    // The processor takes ownership of both arrays, which sets CPDEALLOCP and CPDEALLOCS.
    cp.initCustomOwned(std::move(primary), 7, std::move(secondary), 3, CPSWITCHPRIORITY);
    EXPECT_EQ(cp.cpOptions & (CPDEALLOCP | CPDEALLOCS), CPDEALLOCP | CPDEALLOCS);
    EXPECT_EQ(run(cp, {letter('x')}), CCQUIT);
    // done releases both tables, nulls the pointers and clears the ownership bits, so the second
    // done below finds nothing to free.
    cp.done();
    EXPECT_EQ(cp.cpPKeys, nullptr);
    EXPECT_EQ(cp.cpSKeys, nullptr);
    EXPECT_EQ(cp.cpOptions & (CPDEALLOCP | CPDEALLOCS), 0);
    cp.done();  // a second call is harmless

    // Borrowed tables are never owned, whatever the options say.
    CommandProcessor borrowed;
    // CPDEALLOCP passed to initCustom is dropped, so done leaves the borrowed helpCopy in place.
    borrowed.initCustom(helpCopy, HELPKEYSETLAST, nullptr, 0, CPDEALLOCP | CPMAPWORDSTAR);
    EXPECT_EQ(borrowed.cpOptions, CPMAPWORDSTAR);
    borrowed.done();
    EXPECT_EQ(borrowed.cpPKeys, helpCopy);
}

TEST_F(ProcessorTest, ScanReportsTheEntryIndex) {
    uint16_t cmd = 0;
    uint16_t index = 0;
    const uint8_t esc[] = {0x1B};
    // cpScanTable is static and needs no processor; index comes back as the byte offset of the
    // matching entry, here 6 × 4 + 6 × 3 + 2 × 4 = 24 + 18 + 8 = 50.
    EXPECT_EQ(CommandProcessor::cpScanTable(helpKeySet, HELPKEYSETLAST, esc, 1, cmd, index, false),
              FULLMATCH);
    EXPECT_EQ(cmd, CCQUIT);
    EXPECT_EQ(index, 50);  // six arrows (4 bytes), six control keys (3), F1 and Alt-F1 (4)
    const uint8_t ctrlK[] = {0x0B};
    // Ctrl-K alone is only the start of the Ctrl-K sequences, so the scan reports a partial match
    // with no command.
    EXPECT_EQ(
        CommandProcessor::cpScanTable(helpKeySet, HELPKEYSETLAST, ctrlK, 1, cmd, index, false),
        PARTMATCH);
    EXPECT_EQ(cmd, CCNONE);
    // A null table matches nothing.
    EXPECT_EQ(CommandProcessor::cpScanTable(nullptr, 0, ctrlK, 1, cmd, index, false), NOMATCH);
}

}  // namespace
}  // namespace vellor
