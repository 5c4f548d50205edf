#include "framework/core/base_command.h"

namespace Norvane {

void BaseCommand::Run() {
    const auto pin = Pin(this);
    InFlight::Hold(*this);
    Execute();
}

void BaseCommand::Report(Result outcome, const CallbackList<BaseCommand&>& listeners) {
    const auto pin = Pin(this);
    // Released before the callbacks, which may run the command again.
    const auto hold = InFlight::Release(*this);
    result = outcome;
    PreNotifyClean();
    listeners(*this);
    PostNotifyClean();
}

}  // namespace Norvane
