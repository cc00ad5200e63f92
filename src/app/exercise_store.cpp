/*
 * Remembers, for each lesson topic, what was found for its exercise. findExercise looks in a map
 * that lives until the program ends, and calls lookUp only on the first request for a topic.
 * lookUp reads the hidden topic at lesson + EXERCISETOPICOFFSET with a reader of its own. It turns
 * the stored text into lines with plainTextLines, parses it and starts a dos::Practice over it.
 * The outcome is stored as is: None, Damaged with the first problem, or Ready with the run. A
 * lookup is therefore not repeated until resetExercisesForTests clears the map.
 */
#include "app/exercise_store.h"

#include <map>
#include <utility>

#include "app/practice_window.h"
#include "help/helpfile_format.h"
#include "help/helpfile_reader.h"

namespace vellor {

namespace {

// What was found for each lesson topic; a lesson without an exercise is remembered too, so that
// the file is read once per lesson at most.
struct StoreEntry {
    ExerciseLookup::Status status = ExerciseLookup::None;
    std::unique_ptr<PracticeRun> run;
    std::string problem;
};

std::map<uint16_t, StoreEntry>& store() {
    static std::map<uint16_t, StoreEntry> entries;
    return entries;
}

// The text and name of one topic, read with a reader of its own so that the tutorial window's
// topic buffer and place stay untouched. False when the topic has no readable text.
bool readTopic(const std::string& helpFile, uint16_t topic, std::vector<uint8_t>& text,
               std::string& name) {
    HelpFileReader reader;
    std::string path = helpFile;
    if (reader.hwOpenHelp(path) != 0 || reader.hwCheckHeader() != 0) return false;
    // A topic number above the file's highest is refused before anything is loaded.
    if (topic > reader.highestTopic()) return false;
    reader.hwCurTopic = topic;
    if (reader.hwLoadTopic() != 0) return false;
    const std::vector<uint8_t>& buffer = *reader.hwBufp;
    // Copies the topic's text only up to textEnd, not the whole buffer.
    text.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(reader.textEnd()));
    // A name that cannot be read is left empty, so the title falls back to "Practice".
    if (reader.hwGetTopicName(topic, name) != 0) name.clear();
    return true;
}

StoreEntry lookUp(const std::string& helpFile, uint16_t lessonTopic) {
    StoreEntry entry;
    // Zero, and any lesson above 0xFFFF - 1000 = 64535, give None, because adding the offset would
    // wrap the 16-bit number; lesson 5, for example, reads topic 1005.
    if (lessonTopic == 0 || lessonTopic > 0xFFFF - EXERCISETOPICOFFSET) return entry;
    const auto topic = static_cast<uint16_t>(lessonTopic + EXERCISETOPICOFFSET);
    std::vector<uint8_t> text;
    std::string name;
    if (!readTopic(helpFile, topic, text, name)) return entry;
    const std::vector<std::string> lines = plainTextLines(text);
    // A topic whose text is not an exercise gives None, not Damaged.
    if (!dos::isExerciseText(lines)) return entry;

    auto run = std::make_unique<PracticeRun>();
    std::vector<dos::ExerciseProblem> problems;
    if (!dos::parseExercise(lines, run->exercise, problems)) {
        entry.status = ExerciseLookup::Damaged;
        // Only the first problem is reported, as "line N: message".
        entry.problem = problems.empty() ? std::string("it cannot be read")
                                         : "line " + std::to_string(problems.front().line) + ": " +
                                               problems.front().message;
        return entry;
    }
    run->title = name.empty() ? std::string("Practice") : name;
    // The Practice is built over run->exercise inside the same heap object, so the exercise keeps
    // its address when the entry moves into the map.
    run->practice = std::make_unique<dos::Practice>(run->exercise, practiceScreenColumns(),
                                                    practiceScreenRows(run->exercise.tasks.size()));
    // An exercise that parses but cannot start counts as Damaged too.
    if (!run->practice->startProblem().empty()) {
        entry.status = ExerciseLookup::Damaged;
        entry.problem = "line " + std::to_string(run->practice->startProblemLine()) + ": " +
                        run->practice->startProblem();
        return entry;
    }
    entry.status = ExerciseLookup::Ready;
    entry.run = std::move(run);
    return entry;
}

}  // namespace

std::vector<std::string> plainTextLines(const std::vector<uint8_t>& text) {
    // Starts with one empty line, so empty text gives one empty line, and each line or page break
    // opens a new one.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t b = text[i];
        if (b == SECTENDMARK) break;
        if (b == LINEBRKMARK || b == PAGEBRKMARK) {
            lines.emplace_back();
        } else if (b == INDEXMARKER) {
            // Skips the two bytes after the marker; with the loop's ++i, three bytes go in all. A
            // marker in the last two bytes ends the loop.
            i += 2;  // the target topic number
        } else if (b == ATTR1TOGGLE || b == ATTR2TOGGLE || b == ATTR3TOGGLE || b == XREFTOGGLE) {
            // highlights carry no meaning in an exercise
        } else {
            lines.back().push_back(static_cast<char>(b));
        }
    }
    return lines;
}

ExerciseLookup findExercise(const std::string& helpFile, uint16_t lessonTopic) {
    auto it = store().find(lessonTopic);
    // emplace runs only for a topic not yet in the map. Map nodes do not move, so the run pointers
    // handed out stay valid until the reset.
    if (it == store().end()) it = store().emplace(lessonTopic, lookUp(helpFile, lessonTopic)).first;
    ExerciseLookup found;
    found.status = it->second.status;
    // A pointer that does not own the run; it dangles once resetExercisesForTests clears the
    // store.
    found.run = it->second.run.get();
    found.problem = it->second.problem;
    return found;
}

void resetExercisesForTests() {
    store().clear();
}

}  // namespace vellor
