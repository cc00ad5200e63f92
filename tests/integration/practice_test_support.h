// The practice window in the whole program on the headless backend: help files with exercises
// are built from source text in memory (so a test can also make one that the help compiler's
// own checks would refuse), and the window is read cell by cell.
#pragma once

#include <string>
#include <vector>

#include "app/exercise_store.h"
#include "app/practice_window.h"
#include "diagnostics.h"
#include "dos/exercise.h"
#include "help/helpfile_reader.h"
#include "help_builder.h"
#include "help_source.h"
#include "tutorial_test_support.h"

namespace vellor::testing {

inline constexpr uint16_t KEY_CTRL_Z = 0x2C1A;
inline constexpr uint16_t KEY_F5 = 0x3F00;
inline constexpr uint16_t KEY_F6 = 0x4000;
inline constexpr uint16_t KEY_F10 = 0x4400;

// The practice window's frame and the first column of its text area.
inline constexpr int kPracticeFrameLeft = PRACTICEX1 - 1, kPracticeFrameTop = PRACTICEY1 - 1;
inline constexpr int kPracticeFrameRight = PRACTICEX2 + 1, kPracticeFrameBottom = PRACTICEY2 + 1;

// A help file built from source text; the text's #include lines are read from `dir`.
inline std::vector<uint8_t> buildHelp(const std::string& text, const std::string& dir) {
    helpc::Diagnostics diags;
    helpc::HelpSource source;
    helpc::parseHelpSourceText(text, dir + "/inline.hs", source, diags);
    std::vector<uint8_t> file;
    helpc::buildHelpFile(source, diags, file);
    std::string errors;
    for (const auto& m : diags.messages()) errors += m + "\n";
    EXPECT_FALSE(diags.hasErrors()) << errors;
    return file;
}

// A lesson's exercise as the program reads it from a help file.
inline bool readExercise(const std::string& helpFile, uint16_t lesson, dos::Exercise& out,
                         std::string& title) {
    HelpFileReader reader;
    std::string path = helpFile;
    if (reader.hwOpenHelp(path) != 0 || reader.hwCheckHeader() != 0) return false;
    reader.hwCurTopic = static_cast<uint16_t>(lesson + EXERCISETOPICOFFSET);
    if (reader.hwCurTopic > reader.highestTopic() || reader.hwLoadTopic() != 0) return false;
    const std::vector<uint8_t> text(
        reader.hwBufp->begin(),
        reader.hwBufp->begin() + static_cast<std::ptrdiff_t>(reader.textEnd()));
    reader.hwGetTopicName(reader.hwCurTopic, title);
    const auto lines = plainTextLines(text);
    std::vector<dos::ExerciseProblem> problems;
    return dos::isExerciseText(lines) && dos::parseExercise(lines, out, problems);
}

class PracticeTest : public TutorialTest {
  protected:
    // Rows of the window's text area: task lines, the status line, then the simulated screen.
    int taskRows(size_t tasks) const { return static_cast<int>(std::min(tasks, PRACTICETASKROWS)); }
    int statusRow(size_t tasks) const { return PRACTICEY1 + taskRows(tasks); }
    int screenTop(size_t tasks) const { return statusRow(tasks) + 1; }
    // The line of the t-th task row (0-based), without the trailing blanks.
    std::string taskLine(size_t t) const {
        const std::string s =
            text(PRACTICEY1 + static_cast<int>(t), PRACTICEX1, PRACTICEX2 - PRACTICEX1 + 1);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    // The status text between the frame's corners on the status line.
    std::string statusText(size_t tasks) const {
        const std::string s = text(statusRow(tasks), PRACTICEX1, PRACTICEX2 - PRACTICEX1 + 1);
        const size_t b = s.find_first_not_of('\xC4');
        const size_t e = s.find_last_not_of('\xC4');
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    }
    // A row of the simulated screen (0-based), without the trailing blanks.
    std::string screenLine(size_t tasks, int r) const {
        std::string s = text(screenTop(tasks) + r, PRACTICEX1, PRACTICEX2 - PRACTICEX1 + 1);
        const size_t e = s.find_last_not_of(' ');
        return e == std::string::npos ? std::string() : s.substr(0, e + 1);
    }
    bool practiceShown() const {
        return ch(kPracticeFrameTop, kPracticeFrameLeft) == 0xD5 &&
               ch(kPracticeFrameBottom, kPracticeFrameRight) == 0xBE &&
               rowHas(kPracticeFrameTop, " F2 = Back ");
    }
    // Types a line at the prompt: its characters, Ctrl-Z for each ^Z, then Enter.
    void typeLine(const std::string& line) {
        size_t at = 0;
        for (;;) {
            const size_t z = line.find("^Z", at);
            con->pushText(line.substr(at, z == std::string::npos ? std::string::npos : z - at));
            if (z == std::string::npos) break;
            con->pushKey(KEY_CTRL_Z);
            at = z + 2;
        }
        con->pushKey(ENTER);
    }
};

}  // namespace vellor::testing
