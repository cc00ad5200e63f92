// An exercise as stored in the help file: the starting disk, the starting drive and directory,
// the tasks with the goals that show each one done, and the model solution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellor::dos {

struct ExerciseProblem {
    int line;  // 1-based within the exercise text
    std::string message;
};

enum class GoalKind : uint8_t {
    Typed,    // a command line was run: its command word, or with more words the whole line
    Shown,    // the last command's screen output contained the text
    Exists,   // the path names a file or directory
    Missing,  // the path names nothing
    Holds,    // the file's contents contain the text
    Attrib,   // the file has (+) or lacks (-) the attributes
    Cwd,      // the current drive and its current directory
    Drive     // the current drive
};

struct Goal {
    GoalKind kind = GoalKind::Typed;
    std::string path;  // full path (drive, root backslash, upper case) for the path kinds
    // Typed: the words, upper case, single spaces; Shown/Holds: the text as written.
    std::string text;
    uint8_t attributesSet = 0;    // Attrib: attribute bits that must be set
    uint8_t attributesClear = 0;  // Attrib: attribute bits that must be clear
    char drive = 'C';             // Drive and Cwd
    int line = 0;
};

struct Task {
    std::string text;
    std::vector<Goal> goals;
    int line = 0;
};

// A directory or file of the starting disk.
struct StartEntry {
    std::string path;  // full path, upper case
    bool directory = false;
    uint16_t date = 0;  // packed as in a directory entry; 0 = the simulated clock's date
    uint16_t time = 0;
    uint8_t attributes = 0;
    std::string contents;  // lines joined with CR LF, each line ended
    int line = 0;
};

struct VolumeLabel {
    char drive = 'C';
    std::string label;
};

struct Exercise {
    // Every exercise's disk also holds C:\COMMAND.COM, C:\CONFIG.SYS, C:\AUTOEXEC.BAT and the
    // program files in C:\DOS; FILE lines may replace the start-up files.
    char startDrive = 'C';
    std::string startDirectory = "\\";  // on the start drive, from its root
    int startLine = 0;                  // the START line, 0 when there is none
    std::vector<VolumeLabel> labels;
    bool diskInA = true;  // NODISK A: starts with the diskette drive empty
    std::vector<StartEntry> entries;
    std::vector<Task> tasks;
    std::vector<std::string> solution;
    std::vector<int> solutionLines;  // source line of each solution line
};

// True when the lines (a topic's text lines, markup already removed, CP437 bytes) are an
// exercise: the first line is exactly "EXERCISE".
bool isExerciseText(const std::vector<std::string>& lines);

// Parses and validates; on failure fills problems (each with its line) and returns false.
// Validation covers unknown keywords, bad paths or names, unknown commands in TYPED goals, tasks
// without a goal, and the model solution, typed into a fresh simulator, meeting every task in
// order.
bool parseExercise(const std::vector<std::string>& lines, Exercise& out,
                   std::vector<ExerciseProblem>& problems);
// The same, running the model solution on a screen of the given size: commands that page
// (DIR /P, MORE) wait at other places on a smaller screen, so a solution that answers them
// should be checked at the size the learner sees. The three-argument form uses 80 by 25.
bool parseExercise(const std::vector<std::string>& lines, Exercise& out,
                   std::vector<ExerciseProblem>& problems, int columns, int rows);

}  // namespace vellor::dos
