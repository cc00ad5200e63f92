// The exercises of the help file. A lesson's exercise is the hidden topic numbered 1000 above
// the lesson, whose text starts with the line EXERCISE. Each is read and checked on first use
// and kept, with the learner's progress in it, until the program ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dos/exercise.h"
#include "dos/practice.h"

namespace vellor {

inline constexpr uint16_t EXERCISETOPICOFFSET = 1000;

// One exercise and the learner's run of it.
struct PracticeRun {
    dos::Exercise exercise;
    std::unique_ptr<dos::Practice> practice;  // built over `exercise`, which must outlive it
    std::string title;                        // the exercise topic's name, for the frame
};

struct ExerciseLookup {
    enum Status { None, Ready, Damaged };
    Status status = None;
    PracticeRun* run = nullptr;  // Ready: the run kept for this lesson
    std::string problem;         // Damaged: the first problem, with its line in the topic
};

// The exercise of a lesson topic in the help file `helpFile`. None when the file holds no
// exercise for it (no such topic, or a topic that is not an exercise).
ExerciseLookup findExercise(const std::string& helpFile, uint16_t lessonTopic);

// A help text as stored (line ends, highlight and cross-reference codes) as plain lines.
std::vector<std::string> plainTextLines(const std::vector<uint8_t>& text);

// Forgets every exercise and its progress (tests).
void resetExercisesForTests();

}  // namespace vellor
