// Bad input never breaks the machine: very long lines, control characters, deep paths, every
// key word, and state that stays consistent afterwards.
#include <gtest/gtest.h>

#include "dos_test_support.h"

namespace vellor::dos::testing {
namespace {

// The machine is back at a prompt and answers a plain command.
void stillWorks(Session& s) {
    for (int i = 0; i < 4 && !s.m.atPrompt(); ++i) {
        s.m.key(KEY_CTRL_C);
        s.m.key('Y');
        s.m.key(KEY_ENTER);
    }
    ASSERT_TRUE(s.m.atPrompt());
    s.m.key(KEY_ESC);
    s.m.typeLine("VER");
    EXPECT_TRUE(s.m.atPrompt());
    EXPECT_EQ(s.m.screen().rowText(s.m.screen().cursorRow() - 2), "DOS Version 5.00");
}

TEST(Robustness, TenThousandCharacterLineAtThePrompt) {
    Session s(80, 25);
    std::string line(10000, 'A');
    for (size_t i = 0; i < line.size(); i += 97) line[i] = ' ';
    s.m.typeLine(line);
    EXPECT_EQ(s.m.lastLine().size(), LineEditor::kMaxLength);
    stillWorks(s);
}

TEST(Robustness, TenThousandCharacterLinesInABatchFile) {
    Session s(80, 25);
    std::string data = "@ECHO OFF\r\nECHO " + std::string(10000, 'x') + "\r\n";
    data += "DIR " + std::string(10000, 'y') + "\r\n";
    data += "COPY " + std::string(5000, 'a') + " " + std::string(5000, 'b') + "\r\n";
    data += "CD " + std::string(10000, '\\') + "\r\n";
    data += "MD " + std::string(10000, '.') + "\r\n";
    data += "IF " + std::string(10000, '=') + "\r\n";
    data += "FOR %%X IN (" + std::string(10000, '*') + ") DO ECHO %%X\r\n";
    data += "SET " + std::string(10000, 'V') + "=" + std::string(10000, 'W') + "\r\n";
    data += "PROMPT " + std::string(10000, '$') + "\r\n";
    data += "TYPE " + std::string(10000, '|') + "\r\n";
    data += std::string(10000, '>') + "\r\n";
    s.file("C:\\LONG.BAT", data);
    s.m.typeLine("LONG");
    stillWorks(s);
}

TEST(Robustness, ControlCharactersInCommandsAndNames) {
    Session s(80, 25);
    std::string data = "@ECHO OFF\r\n";
    for (int c = 1; c < 32; ++c) {
        if (c == '\r' || c == '\n' || c == 0x1A) continue;
        std::string ch(1, static_cast<char>(c));
        data += "MD A" + ch + "B\r\nTYPE X" + ch + ".TXT\r\nECHO " + ch + "\r\n" + ch + "\r\n";
        data += "COPY CONFIG.SYS N" + ch + "\r\nREN CONFIG.SYS C" + ch + ".SYS\r\n";
    }
    s.file("C:\\CTRL.BAT", data);
    s.m.typeLine("CTRL");
    stillWorks(s);
    // Nothing with a control character in its name was made.
    for (const auto& n : s.m.drive('C')->root().children) {
        for (char c : n->name) EXPECT_GE(static_cast<uint8_t>(c), 0x20u) << n->name;
    }
    EXPECT_NE(s.m.drive('C')->root().child("CONFIG.SYS"), nullptr);
}

TEST(Robustness, EveryKeyWordAtThePromptAndInQuestions) {
    Session s(80, 25);
    // Every character code with no scan code, then every scan code with no character, typed at
    // the prompt, into COPY CON, into a Y/N question and at "Press any key".
    for (const char* start : {"", "COPY CON JUNK.TXT", "DEL *.*", "PAUSE", "DATE", "LABEL"}) {
        if (*start) s.m.typeLine(start);
        for (int k = 0; k < 256; ++k) {
            if (k == 0x0D) continue;  // Enter would run what was typed; tested elsewhere
            s.m.key(static_cast<uint16_t>(k));
        }
        for (int scan = 1; scan < 256; ++scan) s.m.key(static_cast<uint16_t>(scan << 8));
        s.m.key(KEY_CTRL_C);
        s.m.key('N');
        s.m.key(KEY_ESC);
    }
    stillWorks(s);
}

TEST(Robustness, PathsOfTwoHundredLevels) {
    Session s(80, 25);
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "..\\";
    std::string named;
    for (int i = 0; i < 200; ++i) named += "\\SUB";
    for (const std::string& p : {deep, named, std::string("C:") + named, deep + named}) {
        std::string part = p.substr(0, 120);
        for (const char* cmd : {"CD ", "MD ", "RD ", "DIR ", "TYPE ", "DEL ", "TREE ", "COPY X "}) {
            s.m.typeLine(cmd + part);
            ASSERT_TRUE(s.m.atPrompt()) << cmd << part;
        }
    }
    // Through a batch file the whole 200 levels arrive at once.
    s.file("C:\\DEEP.BAT", "@ECHO OFF\r\nCD " + named + "\r\nMD " + named + "\r\nDIR " + deep +
                               "\r\nXCOPY " + named + " A: /S\r\n");
    s.m.typeLine("DEEP");
    stillWorks(s);
    EXPECT_EQ(pathText('C', s.m.currentDir('C')), "C:\\");
}

TEST(Robustness, EchoIntoAFileUntilTheDiskIsFull) {
    Session s;
    s.m.typeLine("FORMAT A: /V:FULL");
    s.m.key(KEY_ENTER);
    s.m.typeLine("N");
    // Each round doubles the file through COPY until the diskette is full.
    s.file("A:\\F.TXT", std::string(4096, 'f'));
    s.file("A:\\GROW.BAT",
           "@ECHO OFF\r\n:more\r\nCOPY F.TXT+F.TXT G.TXT > NUL\r\n"
           "IF NOT EXIST G.TXT GOTO done\r\nDEL F.TXT\r\nREN G.TXT F.TXT\r\n"
           "GOTO more\r\n:done\r\nECHO full\r\n");
    s.m.typeLine("A:");
    std::vector<std::string> out = s.run("GROW");
    EXPECT_EQ(out, lines({"full"}));
    EXPECT_LT(s.m.drive('A')->freeBytes(), 4096u * 256u);
    stillWorks(s);
}

}  // namespace
}  // namespace vellor::dos::testing

namespace vellor::dos::testing {
namespace {

// Typing out a program shows its bytes as signs up to the first ^Z and may ring the bell; the
// machine goes on as before.
TEST(Robustness, TypingProgramFiles) {
    Session s(80, 25);
    bool rang = false;
    for (const auto& f : s.m.drive('C')->find({"DOS"})->children) {
        s.m.typeLine("TYPE \\DOS\\" + f->name);
        rang = rang || s.m.bell();
        ASSERT_TRUE(s.m.atPrompt()) << f->name;
    }
    s.m.typeLine("TYPE COMMAND.COM");
    stillWorks(s);
    (void)rang;  // whether a given file holds a bell byte is chance; only no breakage matters
}

TEST(Robustness, SlashIsNoPathSeparator) {
    Session s;
    s.m.typeLine("MD WORK");
    EXPECT_EQ(s.run("TYPE /WORK"), lines({"Invalid switch - /WORK"}));
    ResolvedPath p;
    EXPECT_EQ(s.m.resolveQuietly("\\WORK/LETTERS", p), PathError::InvalidPath);
    EXPECT_EQ(s.m.resolveQuietly("/WORK", p), PathError::InvalidPath);
}

}  // namespace
}  // namespace vellor::dos::testing

namespace vellor::dos::testing {
namespace {

uint64_t clustersIn(const Drive& d, const Node& dir) {
    uint64_t total = 0;
    for (const auto& c : dir.children) {
        EXPECT_EQ(c->parent, &dir) << c->name;
        total += c->isDirectory() ? 1 + clustersIn(d, *c) : d.clustersFor(c->data.size());
    }
    return total;
}

// Thousands of random command lines from the commands, names and switches the lessons use:
// the machine always comes back to its prompt, names stay 8.3, and the free space it reports
// is what the files on it leave.
TEST(Robustness, RandomCommandLinesKeepTheDiskConsistent) {
    const char* const words[] = {
        "DIR",     "CD",     "MD",     "RD",    "COPY",  "XCOPY",       "DEL",
        "REN",     "TYPE",   "ATTRIB", "TREE",  "ECHO",  "SET",         "PATH",
        "PROMPT",  "SORT",   "FIND",   "MORE",  "IF",    "FOR",         "CALL",
        "GOTO",    "LABEL",  "VOL",    "VER",   "CLS",   "A:",          "C:",
        "GO",      "FORMAT", "CHKDSK", "DATE",  "TIME",  "*.*",         "*.TXT",
        "A:",      "C:\\",   "..",     "\\",    "WORK",  "WORK\\X.TXT", "X.TXT",
        "Y.BAT",   "CON",    "NUL",    "/S",    "/E",    "/W",          "/P",
        "/B",      "/A",     "/O",     "+R",    "-R",    "+H",          ">",
        ">>",      "<",      "|",      "+",     "\"x\"", "%1",          "%%F",
        "IN",      "(*.*)",  "DO",     "EXIST", "NOT",   "==",          "LONGFILENAME.TEXT",
        "A:\\SUB", "%PATH%", "^Z"};
    constexpr size_t kWords = sizeof(words) / sizeof(words[0]);
    Session s(80, 25);
    s.file("C:\\GO.BAT", "ECHO %1\r\nIF EXIST X.TXT TYPE X.TXT\r\nCALL Y\r\n");
    s.file("C:\\Y.BAT", "DIR /B > LIST.TXT\r\nSORT < LIST.TXT\r\n");
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string line;
        int count = 1 + static_cast<int>(next() % 5);
        for (int w = 0; w < count; ++w) {
            if (w > 0 && next() % 4 != 0) line += ' ';
            line += words[next() % kWords];
        }
        s.m.typeLine(line);
        // Answer whatever it asks: a key, a line, or break off.
        for (int guard = 0; guard < 20 && !s.m.atPrompt(); ++guard) {
            switch (next() % 4) {
                case 0:
                    s.m.key('N');
                    break;
                case 1:
                    s.m.key(KEY_ENTER);
                    break;
                case 2:
                    s.m.key(KEY_CTRL_C);
                    break;
                default:
                    s.m.typeLine("Y");
                    break;
            }
        }
        ASSERT_TRUE(s.m.atPrompt()) << "stuck after: " << line;
        for (char d : {'A', 'C'}) {
            const Drive& drive = *s.m.drive(d);
            ASSERT_EQ(drive.usedClusters(), clustersIn(drive, drive.root())) << line;
            ASSERT_EQ(drive.freeBytes(),
                      (drive.totalClusters() - drive.usedClusters()) * drive.clusterBytes());
        }
    }
    for (char d : {'A', 'C'}) {
        std::vector<const Node*> todo{&s.m.drive(d)->root()};
        while (!todo.empty()) {
            const Node* n = todo.back();
            todo.pop_back();
            for (const auto& c : n->children) {
                EXPECT_EQ(normalizeName(c->name, false), c->name);
                todo.push_back(c.get());
            }
        }
    }
    stillWorks(s);
}

}  // namespace
}  // namespace vellor::dos::testing
