// Index mode: the help window as the pick list of the topic names of the file's topic index.
#include "command/command_codes.h"
#include "help/abstract_help_window.h"
#include "platform/errorcodes.h"

namespace vellor {

void AbstractHelpWindow::itemString(uint16_t item, PkMode mode, PkItemType&, std::string& s) {
    if (mode == PKGETTYPE) return;  // every item keeps the ordinary type
    const uint16_t entry = nameIndexEntry(pickTopic(item));
    s = entry != NOTOPICNAME ? hwRealTopicName(entry) : std::string();
    if (mode == PKDISPLAY && hwPickPad > 0) {
        const std::string pad(hwPickPad, wBackChar);
        s = pad + s + pad;
    }
}

void AbstractHelpWindow::hwPickHelpTopic() {
    lastPick_ = PickOutcome::Ran;
    if (const uint16_t code = hwLoadTopicNames(); code != 0) {
        gotError(EPNONFATAL + code, "");
        lastPick_ = PickOutcome::NamesFailed;
        return;
    }
    hwSetHelpMode(false);
    if (pkItems == 0) lastPick_ = PickOutcome::NoItems;
    PickList::processSelf();
    if (lastPick_ == PickOutcome::Ran && cwCmd != CCQUIT && cwCmd != CCERROR)
        hwPckTopic = pickTopic(getLastChoice());
    if ((hwFlags & HWSTATICNAMEBUFFER) == 0) hwFreeTopicNames();
}

bool AbstractHelpWindow::mayChoose(uint16_t item) {
    const uint16_t code = topicLoadError(pickTopic(item));
    if (code == 0) return true;
    refuseWithBell(code);
    return false;
}

bool AbstractHelpWindow::hwHelpIndex() {
    hwPushCurTopic();
    setTopic(0);
    processSelf();
    switch (lastPick_) {
        case PickOutcome::NamesFailed:
            // The index could not be shown: the loop ends, the place stays on the history.
            return true;
        case PickOutcome::NoItems:
            // Nothing could be chosen: back where the user was, after the warning.
            hwSetHelpMode(true);
            hwPopCurTopic();
            return false;
        case PickOutcome::Ran:
            break;
    }
    if (cwCmd == CCSELECT) {
        hwSetHelpMode(true);
        hwNewTopic(hwPckTopic);
        return false;
    }
    if (cwCmd == CCPREVTOPIC) {
        hwSetHelpMode(true);
        hwPopCurTopic();
        return false;
    }
    return true;
}

}  // namespace vellor
