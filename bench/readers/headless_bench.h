// vellor's own figures on the headless console: for every command of the help window and of the
// topic index, the cells it changes against the cells it writes; start-up to the first frame
// without the designed delays; CPU per keystroke (Google Benchmark, medians of repetitions).
#pragma once

#include <ostream>
#include <string>

namespace vellor::bench {

// Runs the program on the help file in helpFileDir, walking to lesson topicNumber with F8.
// Must be the last thing the process does with the program (one run per process).
void printHeadlessFigures(std::ostream& out, const std::string& helpFileDir, int topicNumber);

}  // namespace vellor::bench
