/*
 * Turns the names of a sound enum and a folder of files into a sound list, adds the game's limits
 * and volumes, and places a manager that plays from it. Sounds are matched by string id
 * throughout, while volumes are tied to the clips themselves, so a mixer belongs to the list it
 * was made from. Two helpers create audio sources routed to the sound or the music group.
 */
#include "scenes/sounds.h"

#include "engine/base/application.h"
#include "product/sound_id.h"

namespace Brisko::Scenes {
namespace {

using Norvane::SoundLimitationCondition;

struct Limit {
    SoundID id;
    SoundLimitationCondition condition;
    // Read according to `condition`: a number of instances for INSTANCE_COUNT, a play time for
    // PLAY_TIME.
    float value;
};

/// A tap sound retriggered by a fast finger turns into a buzz, and the warning loop must never double.
constexpr Limit limits[] = {
    {SoundID::ButtonDown, SoundLimitationCondition::PLAY_TIME, 0.05f},
    {SoundID::ButtonUp, SoundLimitationCondition::PLAY_TIME, 0.05f},
    {SoundID::DeckFlip, SoundLimitationCondition::PLAY_TIME, 0.05f},
    {SoundID::DeckFlipReverse, SoundLimitationCondition::PLAY_TIME, 0.05f},
    {SoundID::CardNew, SoundLimitationCondition::INSTANCE_COUNT, 2},
    {SoundID::TimeLowLoop, SoundLimitationCondition::INSTANCE_COUNT, 1},
    // A popup that sounds of its own moves in with the popups' sound too.
    {SoundID::PremiumPopUp, SoundLimitationCondition::PLAY_TIME, 0.05f},
    {SoundID::PremiumPopDown, SoundLimitationCondition::PLAY_TIME, 0.05f},
};

/// The recipes set their own levels; only what plays under talk is turned down further.
constexpr std::pair<SoundID, float> quieter[] = {{SoundID::TimeLowLoop, 0.8f}};

std::optional<std::filesystem::path> SoundFile(const std::filesystem::path& folder, const std::string& name) {
    // The order decides: when a name has both files, the .mp3 is taken. With neither, the result
    // is empty and the caller reports it.
    for (const char* extension : {".mp3", ".wav"}) {
        const auto file = folder / (name + extension);
        if (std::filesystem::exists(file)) return file;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Norvane::SoundList> SoundListOf(const std::filesystem::path& folder,
                                                const std::vector<std::string>& names, const std::string& customType) {
    auto list = std::make_shared<Norvane::SoundList>();
    list->customTypes = {customType};
    for (const std::string& name : names) {
        const auto file = SoundFile(folder, name);
        if (!file) {
            Log::Error("The sound {0} has no file in {1}.", name, folder.string());
            // A missing file costs only its own sound. The list can thus be shorter than `names`,
            // so entries must be found by id and not by position.
            continue;
        }
        auto entry = std::make_shared<Norvane::SoundListEntry>();
        entry->id = customType;  // as `SFXUtils::EnumToString` names a value
        // With the type "SoundID" and the name "CardNew" the id becomes "SoundID/CardNew". Limits
        // and volumes are looked up by this form, so a different separator would quietly disable
        // both.
        entry->id += '/';
        entry->id += name;
        entry->sounds = {AudioClip::Deferred(*file)};
        list->sounds.push_back(std::move(entry));
    }
    return list;
}

std::shared_ptr<Norvane::SoundList> GameSoundList(const std::filesystem::path& folder) {
    auto list = SoundListOf<SoundID>(folder);
    for (const auto& entry : list->sounds) {
        for (const Limit& limit : limits) {
            // A limit whose sound was left out for want of a file matches nothing and has no
            // effect.
            if (entry->id != Norvane::SFXUtils::EnumToString(limit.id)) continue;
            entry->limitationCondition = limit.condition;
            entry->limitationConditionValue = limit.value;
        }
    }
    // Initialised only after the limits are on the entries.
    list->Init();
    return list;
}

// Gives every clip in the list a volume: 1 by default, or the level from `quieter`, so the clip of
// TimeLowLoop gets 0.8. Pass the list that the manager plays from, since another list would hold
// other clips.
std::shared_ptr<Norvane::SoundVolumeMixer> GameSoundVolumes(const Norvane::SoundList& list) {
    auto volumes = std::make_shared<Norvane::SoundVolumeMixer>();
    for (const auto& entry : list.sounds) {
        float volume = 1;
        for (const auto& [id, level] : quieter) {
            if (entry->id == Norvane::SFXUtils::EnumToString(id)) volume = level;
        }
        for (const auto& clip : entry->sounds) volumes->mixerData.push_back({clip, volume});
    }
    return volumes;
}

Ref<Norvane::SoundManager> PlaceSoundManager(const Node& parent) {
    auto manager = SceneObject::Create("SoundManager", parent)->Add<Norvane::SoundManager>();
    manager->soundList = GameSoundList(Application::PackagedAssetsPath() / "sounds");
    // Reads the list stored one line above, so the two cannot be swapped.
    manager->soundMixer = GameSoundVolumes(*manager->soundList);
    manager->limitationPolicy = Norvane::SoundLimitationPolicy::SKIP_PLAYING;
    return manager;
}

Ref<AudioSource> SoundSource(const Node& object) {
    auto source = object->Add<AudioSource>();
    // The group sets which volume governs the source: effects go here and music to "musicVolume",
    // so each can be turned down without the other.
    source->outputGroup = AudioMixer::Main()->Group("soundVolume");
    return source;
}

Ref<AudioSource> MusicSource(const Node& object) {
    auto source = object->Add<AudioSource>();
    source->outputGroup = AudioMixer::Main()->Group("musicVolume");
    return source;
}

}  // namespace Brisko::Scenes
