// Time per command of the simulated DOS, keys included: each line is typed key by key and run,
// as the practice window feeds it. Nothing is asserted here; the figures go in the README.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "dos/exercise.h"
#include "dos/machine.h"
#include "dos/practice.h"

namespace {

using namespace vellor::dos;

Machine& readyMachine(int columns, int rows) {
    static std::unique_ptr<Machine> m;
    m = std::make_unique<Machine>(columns, rows);
    m->installStandardDisk();
    m->boot();
    return *m;
}

void oneCommand(benchmark::State& state, const char* line) {
    Machine& m = readyMachine(80, 25);
    m.typeLine("MD \\WORK");
    m.typeLine("CD \\WORK");
    m.typeLine("ECHO balance > BANK.TXT");
    for (auto _ : state) m.typeLine(line);
    state.SetLabel(line);
}
BENCHMARK_CAPTURE(oneCommand, ver, "VER");
BENCHMARK_CAPTURE(oneCommand, cd, "CD \\DOS\\..\\WORK");
BENCHMARK_CAPTURE(oneCommand, dir, "DIR");
BENCHMARK_CAPTURE(oneCommand, copy, "COPY BANK.TXT A:");
BENCHMARK_CAPTURE(oneCommand, pipe, "TYPE \\AUTOEXEC.BAT | SORT | FIND \"P\"");

void dirOf500Files(benchmark::State& state) {
    Machine& m = readyMachine(80, 25);
    Drive& c = *m.drive('C');
    Node* dir = c.create(c.root(), "MANY", true, m.date(), m.time());
    for (int i = 0; i < 500; ++i) {
        Node* f = c.create(*dir, "FILE" + std::to_string(i) + ".DAT", false, m.date(), m.time());
        c.setData(*f, std::string(static_cast<size_t>(i * 7), 'x'));
    }
    for (auto _ : state) m.typeLine("DIR \\MANY");
}
BENCHMARK(dirOf500Files);

const std::vector<std::string> kExercise = {
    "EXERCISE",
    "START C:\\",
    "LABEL C: LESSONS",
    "DIR C:\\LETTERS",
    "FILE C:\\LETTERS\\MAY.TXT 05-04-93 10:15a",
    "| Dear Sam,",
    "| see you soon.",
    "FILE C:\\LETTERS\\JUNE.TXT",
    "| Dear Ann,",
    "TASK Go into LETTERS.",
    "GOAL CWD C:\\LETTERS",
    "TASK List the letters.",
    "GOAL TYPED DIR",
    "TASK Copy them to the diskette.",
    "GOAL EXISTS A:\\MAY.TXT",
    "GOAL EXISTS A:\\JUNE.TXT",
    "TASK Write a note.",
    "GOAL HOLDS C:\\LETTERS\\NOTE.TXT milk",
    "TASK Protect it.",
    "GOAL ATTRIB C:\\LETTERS\\NOTE.TXT +R",
    "TASK Sort the note.",
    "GOAL SHOWN bread",
    "SOLVE CD LETTERS",
    "SOLVE DIR",
    "SOLVE COPY *.TXT A:",
    "SOLVE COPY CON NOTE.TXT",
    "SOLVE milk",
    "SOLVE bread",
    "SOLVE ^Z",
    "SOLVE ATTRIB +R NOTE.TXT",
    "SOLVE SORT < NOTE.TXT",
};

// Parsing with its validation (which runs the model solution once), then a learner's run of the
// same solution; reported per command line typed.
void wholeExercise(benchmark::State& state) {
    size_t lines = 0;
    for (auto _ : state) {
        Exercise ex;
        std::vector<ExerciseProblem> problems;
        bool ok = parseExercise(kExercise, ex, problems);
        Practice p(ex, 76, 18);
        for (const auto& line : ex.solution) p.typeLine(line);
        benchmark::DoNotOptimize(ok && p.allDone());
        lines += 2 * ex.solution.size();
    }
    state.counters["per_command"] = benchmark::Counter(
        static_cast<double>(lines), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(wholeExercise);

}  // namespace

BENCHMARK_MAIN();
