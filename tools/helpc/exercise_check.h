// Exercises in help files: a topic whose text starts with the line EXERCISE is read by the
// practice window. These checks run the simulator's own parser (and with it the model
// solution) over every such topic, in sources and in compiled files.
#pragma once

#include <string>
#include <vector>

#include "diagnostics.h"
#include "help_image.h"
#include "help_source.h"

namespace vellor::helpc {

// The topic that holds lesson T's exercise is T + this.
inline constexpr int kExerciseTopicOffset = 1000;

// Reports each problem of each exercise topic as file:line of the line it is about.
void checkSourceExercises(const HelpSource& source, Diagnostics& diags);

// Appends a fault "topic N:L: ..." for each problem of each exercise topic of a loaded file.
void checkImageExercises(const HelpImage& image, std::vector<std::string>& faults);

// A source text line as the help window shows it: markup taken out.
std::string plainSourceLine(const std::string& line);

}  // namespace vellor::helpc
