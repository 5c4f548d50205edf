/*
 * Writes a command's text to its file and reports the outcome, for the JSON command after an
 * optional delay.
 */
#include "content/decks/save_object_to_disk_command.h"

#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "framework/animation/delayed.h"

namespace Brisko {

void SaveTextCommand::Execute() {
    try {
        WriteFileAtomically(path, Content());
    } catch (const std::exception& error) {
        Log::Error(DescribeFailure(error.what()));
        return NotifyFail();
    }
    // Outside the try block, so an exception while reporting success is not taken for a failed
    // write.
    OnSaved();
}

void SaveObjectToDiskCommand::OnSaved() {
    if (delayNotify <= 0) return NotifySuccess();
    InFlight::Hold(*this);
    Delayed::Call(delayNotify, Bind(this, &BaseCommand::NotifySuccess));
}

}  // namespace Brisko
