// The screens the lessons and the command reference quote are the screens the practice prompt
// shows: each case types the example's command into the simulated DOS on the disk the example
// assumes, and the topic must hold the rows DOS printed, line for line. A lesson that quotes
// output DOS does not print, or a simulator that drifts from what the lessons teach, fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "dos/exercise.h"
#include "dos/line_editor.h"
#include "dos/machine.h"
#include "dos/practice.h"
#include "help/helpfile_format.h"
#include "help/helpfile_reader.h"

namespace vellor {
namespace {

constexpr int kScreenColumns = 80;  // DOS's own screen, wider than the practice window
constexpr int kScreenRows = 400;    // tall enough that no example scrolls

// The topic's text as shown, one string per line, each without its example indent (two
// blanks) and without trailing blanks.
std::vector<std::string> topicLines(uint16_t topic, std::string& error) {
    HelpFileReader reader;
    std::string name = VELLOR_OVL_FILE;
    uint16_t err = reader.hwOpenHelp(name);
    if (err == 0) err = reader.hwCheckHeader();
    if (err == 0) {
        reader.hwCurTopic = topic;
        err = reader.hwLoadTopic();
    }
    if (err != 0) {
        error = "topic " + std::to_string(topic) + " does not load: " + std::to_string(err);
        return {};
    }
    const std::vector<uint8_t>& text = *reader.hwBufp;
    std::vector<std::string> lines(1);
    for (size_t i = 0; i <= reader.textEnd() && i < text.size(); ++i) {
        const uint8_t b = text[i];
        if (b == SECTENDMARK) break;
        if (b == INDEXMARKER) {
            i += 2;
        } else if (b == LINEBRKMARK || b == PAGEBRKMARK) {
            lines.emplace_back();
        } else if (b != ATTR1TOGGLE && b != ATTR2TOGGLE && b != ATTR3TOGGLE && b != XREFTOGGLE) {
            lines.back().push_back(static_cast<char>(b));
        }
    }
    for (auto& line : lines) {
        if (line.rfind("  ", 0) == 0) line.erase(0, 2);
        line.erase(line.find_last_not_of(' ') + 1);
    }
    return lines;
}

// A fresh simulated computer on the disk an example assumes (exercise lines).
class Computer {
  public:
    explicit Computer(const std::vector<std::string>& disk) {
        std::vector<std::string> lines{"EXERCISE"};
        lines.insert(lines.end(), disk.begin(), disk.end());
        lines.insert(lines.end(), {"TASK Look.", "GOAL EXISTS C:\\COMMAND.COM", "SOLVE REM"});
        std::vector<dos::ExerciseProblem> problems;
        ok_ = dos::parseExercise(lines, exercise_, problems);
        for (const auto& p : problems)
            problems_ += std::to_string(p.line) + ": " + p.message + "\n";
        if (ok_)
            practice_ = std::make_unique<dos::Practice>(exercise_, kScreenColumns, kScreenRows);
    }
    bool ok() const { return ok_; }
    const std::string& problems() const { return problems_; }

    // Types the line and Enter; returns the rows it printed up to the next prompt (without the
    // blank row before it) or, when a question waits, up to the question as far as written.
    std::vector<std::string> run(const std::string& line) {
        for (char c : line) practice_->key(static_cast<uint8_t>(c));
        const dos::TextScreen& screen = practice_->screen();
        const int from = screen.cursorRow() + 1;
        practice_->key(dos::KEY_ENTER);
        std::vector<std::string> out;
        for (int r = from; r < screen.cursorRow(); ++r) out.push_back(screen.rowText(r));
        if (practice_->machine().atPrompt()) {
            if (!out.empty() && out.back().empty()) out.pop_back();
        } else {
            out.push_back(screen.rowText(screen.cursorRow()));
        }
        for (auto& row : out) row.erase(row.find_last_not_of(' ') + 1);
        return out;
    }

  private:
    dos::Exercise exercise_;
    std::unique_ptr<dos::Practice> practice_;
    bool ok_ = false;
    std::string problems_;
};

struct Example {
    const char* where;  // the topic and what it shows, for the failure message
    uint16_t topic;
    std::vector<std::string> disk;   // exercise lines for the starting disk
    std::vector<std::string> setup;  // lines typed first; their output is not compared
    std::string command;             // the line whose output the topic quotes
    size_t firstRow = 0;             // the quoted rows of that output: from this one ...
    size_t rowCount = 0;             // ... this many (0: all that follow)
};

const std::vector<std::string> kWorkDisk = {"LABEL C: WORKDISK",
                                            "START C:\\WORK",
                                            "DIR C:\\WORK\\LETTERS",
                                            "FILE C:\\WORK\\AUNT.TXT",
                                            "| Dear Aunt Maud,",
                                            "FILE C:\\WORK\\BANK.TXT",
                                            "| Please send me a statement.",
                                            "FILE C:\\WORK\\SHOP.TXT",
                                            "| bread",
                                            "| milk",
                                            "| apples"};

const Example kExamples[] = {
    {"lesson 1, VER", 10, {}, {}, "VER"},
    {"lesson 1, a mistyped command", 10, {}, {}, "VRE"},
    {"lesson 1, CLS /?", 10, {}, {}, "CLS /?"},
    {"lesson 2, VOL A:", 11, {"LABEL A: HOLIDAY"}, {}, "VOL A:"},
    {"lesson 4, the head of a DIR listing",
     13,
     {"LABEL C: WORKDISK", "START C:\\LETTERS", "DIR C:\\LETTERS"},
     {},
     "DIR",
     0,
     5},
    {"lesson 7, CD alone", 16, kWorkDisk, {}, "CD"},
    {"lesson 7, CD to a misspelt directory", 16, kWorkDisk, {}, "CD LETERS"},
    {"lesson 8, DIR /W after MD",
     17,
     {"LABEL C: WORKDISK", "START C:\\WORK", "DIR C:\\WORK\\LETTERS"},
     {"MD RECIPES"},
     "DIR /W",
     0,
     7},  // not the free space: the lessons set it under the byte count, as DOS does
    {"lesson 8, MD of a name already taken", 17, kWorkDisk, {}, "MD LETTERS"},
    {"lesson 8, RD of a directory that is not empty",
     17,
     kWorkDisk,
     {"MD RECIPES", "MD RECIPES\\CAKES"},
     "RD RECIPES"},
    {"lesson 9, COPY of one file", 18, kWorkDisk, {}, "COPY AUNT.TXT A:"},
    {"lesson 9, COPY with a wildcard",
     18,
     {"START C:\\WORK", "FILE C:\\WORK\\AUNT.TXT", "| a", "FILE C:\\WORK\\BANK.TXT", "| b"},
     {},
     "COPY *.TXT A:"},
    {"lesson 10, REN of a missing file", 19, kWorkDisk, {}, "REN NOSUCH.TXT MAUD.TXT"},
    {"lesson 10, DEL *.*", 19, kWorkDisk, {}, "DEL *.*"},
    {"lesson 11, TYPE", 20, kWorkDisk, {}, "TYPE SHOP.TXT"},
    {"lesson 11, SORT from a file", 20, kWorkDisk, {}, "SORT < SHOP.TXT"},
    {"ATTRIB, one file",
     100,
     {"START C:\\WORK", "FILE C:\\WORK\\BANK.TXT R A", "| b"},
     {},
     "ATTRIB BANK.TXT"},
    {"CHKDSK, the volume lines", 103, {"LABEL C: WORKDISK"}, {}, "CHKDSK", 0, 3},
    {"DISKCOPY, the first question", 109, {}, {}, "DISKCOPY A: A:", 1},
    {"FIND in a file", 111, kWorkDisk, {}, "FIND \"milk\" SHOP.TXT"},
    {"FORMAT, the first question", 112, {}, {}, "FORMAT A: /S"},
    {"FORMAT, the end of the work", 112, {}, {"FORMAT A: /S"}, "", 3, 4},
    {"LABEL alone", 115, {"LABEL C: WORKDISK"}, {}, "LABEL"},
    {"LABEL, Enter for no label", 115, {"LABEL C: WORKDISK"}, {"LABEL"}, "", 1},
    {"PATH alone", 118, {}, {"PATH C:\\DOS;C:\\UTILS"}, "PATH"},
    {"RD of a directory that is not empty",
     121,
     kWorkDisk,
     {"MD RECIPES", "MD RECIPES\\CAKES"},
     "RD RECIPES"},
    {"TREE of a directory",
     127,
     {"LABEL C: WORKDISK", "DIR C:\\WORK\\LETTERS", "DIR C:\\WORK\\SUMS"},
     {},
     "TREE \\WORK"},
    {"VER", 129, {}, {}, "VER"},
    {"VOL of a labelled disk", 130, {"LABEL C: WORKDISK"}, {}, "VOL"},
    {"VOL of a disk without a label", 130, {}, {}, "VOL A:"},
    {"HELP, CLS /?", 136, {}, {}, "CLS /?"},
};

std::string joined(const std::vector<std::string>& rows) {
    std::ostringstream out;
    for (const auto& r : rows) out << "  |" << r << "\n";
    return out.str();
}

bool holdsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& rows) {
    if (rows.empty() || rows.size() > lines.size()) return false;
    for (size_t i = 0; i + rows.size() <= lines.size(); ++i) {
        if (std::equal(rows.begin(), rows.end(), lines.begin() + static_cast<long>(i))) return true;
    }
    return false;
}

TEST(LessonScreens, EachQuotedScreenIsWhatThePracticePromptShows) {
    for (const Example& ex : kExamples) {
        SCOPED_TRACE(ex.where);
        std::string error;
        const std::vector<std::string> lines = topicLines(ex.topic, error);
        ASSERT_TRUE(error.empty()) << error;
        Computer pc(ex.disk);
        ASSERT_TRUE(pc.ok()) << pc.problems();
        for (const auto& line : ex.setup) pc.run(line);
        std::vector<std::string> rows = pc.run(ex.command);
        ASSERT_LT(ex.firstRow, rows.size()) << "DOS printed:\n" << joined(rows);
        rows.erase(rows.begin(), rows.begin() + static_cast<long>(ex.firstRow));
        if (ex.rowCount != 0 && ex.rowCount < rows.size()) rows.resize(ex.rowCount);
        EXPECT_TRUE(holdsInOrder(lines, rows))
            << "topic " << ex.topic << " should quote, line for line:\n"
            << joined(rows);
    }
}

}  // namespace
}  // namespace vellor
