/*
 * F2's exercise hook: findExercise looks up the exercise of the given topic. A ready exercise runs
 * in its practice window. Otherwise a three-line notice is shown, which for a damaged exercise
 * names its first problem, cut to 70 characters.
 */
#include "app/exercise.h"

#include "app/exercise_store.h"
#include "app/help_unit.h"
#include "app/io.h"
#include "app/message.h"
#include "app/practice_window.h"

namespace vellor {

namespace {

// The three lines are filled in after clearMessage. The notice stays up until waitForAction
// returns, and messageDone follows it.
void showNotice(const std::string& line1, const std::string& line2, const std::string& line3) {
    clearMessage();
    tm[1] = line1;
    tm[2] = line2;
    tm[3] = line3;
    displayMessage(0, 0, "");
    waitForAction();
    messageDone();
}

}  // namespace

void doExercise(uint16_t topic) {
    const ExerciseLookup found = findExercise(helpWindow.hwHelpFile, topic);
    switch (found.status) {
        case ExerciseLookup::Ready:
            // found.run points at the run kept in the store, so the learner's progress is still
            // there on the next F2 for this topic.
            runPracticeWindow(*found.run->practice, found.run->title);
            break;
        case ExerciseLookup::Damaged:
            // A help file that helpc did not check: say what is wrong instead of guessing.
            showNotice("The exercise for this topic cannot be used:", found.problem.substr(0, 70),
                       "Press any key when ready.");
            break;
        case ExerciseLookup::None:
            showNotice("No exercise is available for this topic", "Press any key when ready.", "");
            break;
    }
}

}  // namespace vellor
