#pragma once

#include "engine/base/enum_names.h"
#include "framework/core/event.h"

// The names and values that the sample multi-scene game shares between its scenes and its flow.
namespace AppTemplateMini {

/// Counters in the data store; 0 when absent.
struct StoredDataKeys {
    static constexpr const char* WIN_COUNT = "WIN_COUNT";
    static constexpr const char* LOOSES_COUNT = "LOOSES_COUNT";
};

struct BaseEvents {
    static constexpr const char* goToMainMenu = "goToMainMenu";
    static constexpr const char* goToLevelSelector = "goToLevelSelector";
    static constexpr const char* goToGameplay = "goToGameplay";
    static constexpr const char* quitApplication = "quitApplication";
    static constexpr const char* gameplayWin = "gameplayWin";
    static constexpr const char* gameplayLose = "gameplayLose";
};

/// The flow's value cache keys.
struct GameplayStateData {
    static constexpr const char* LEVEL_INDEX = "LEVEL_INDEX";
};

enum class PopupNames { SampleResultPopup = 0 };
ENGINE_ENUM_NAMES(PopupNames, SampleResultPopup)

enum class SampleSounds { MUSIC_MENU = 0, MUSIC_GAMEPLAY = 1, BUTTON_CLICK = 2, VICTORY_SOUND = 3, LOOSE_SOUND = 4 };
ENGINE_ENUM_NAMES(SampleSounds, MUSIC_MENU, MUSIC_GAMEPLAY, BUTTON_CLICK, VICTORY_SOUND, LOOSE_SOUND)

namespace Events {

/// A level button was pressed.
class LevelSelectorEvent final : public Norvane::Event {
public:
    static constexpr const char* LEVEL_SELECTED = "LEVEL_SELECTED";

    explicit LevelSelectorEvent(int levelIndex) : Event(LEVEL_SELECTED), levelIndex(levelIndex) {}

    int levelIndex;  // from 0
};

}  // namespace Events
}  // namespace AppTemplateMini
