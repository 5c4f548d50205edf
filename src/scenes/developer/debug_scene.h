#pragma once

namespace Brisko::Scenes {

/// The developer scene "debug": the game with the round settings of the settings file's [debug] table, and a panel of
/// buttons that try the permission requests, the card order and the crash reports.
void BuildDebugGame();

}  // namespace Brisko::Scenes
