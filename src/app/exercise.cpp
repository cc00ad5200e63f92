#include "app/exercise.h"

#include "app/io.h"
#include "app/message.h"

namespace vellor {

void doExercise(uint16_t /*topic*/) {
    clearMessage();
    tm[1] = "No exercise is available for this topic";
    tm[2] = "Press any key when ready.";
    displayMessage(0, 0, "");
    waitForAction();
    messageDone();
}

}  // namespace vellor
