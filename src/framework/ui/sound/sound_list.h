#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/type.h"
#include "framework/norvane.h"

namespace Norvane {

/// What holds a sound back from playing too often.
enum class SoundLimitationCondition {
    NONE = 0,
    PLAY_TIME = 1,       // at least this many seconds must have passed since it last started
    INSTANCE_COUNT = 2,  // fewer than this many must be sounding
};

/// One sound: its id, the clips to choose from, and its play limit.
struct SoundListEntry {
    std::string id;
    std::vector<std::shared_ptr<AudioClip>> sounds;
    SoundLimitationCondition limitationCondition = SoundLimitationCondition::NONE;
    float limitationConditionValue = 0;
};

/// The sounds that can be played, by id. A deck brings its own by patching a copy.
class SoundList {
public:
    using Entry = std::shared_ptr<SoundListEntry>;

    std::vector<Entry> sounds;
    /// The full names of the enumerations that the ids come from.
    std::vector<std::string> customTypes;
    SoundLimitationCondition globalLimitationCondition = SoundLimitationCondition::NONE;
    float globalLimitationConditionValue = 0;

    /// Makes `sounds` findable. Of two entries with one id the first wins, and an error is logged.
    void Init();
    /// The same without complaints, for entries that were added later.
    void UpdateLookupList();
    /// Null, with a warning, for an unknown id.
    Entry GetSounds(const std::string& id) const;

    void AddSound(const Entry& entry, bool logError = true);
    void MergeSoundList(const SoundList& additionalSoundList, bool logError = true);
    void DetachSoundList(const SoundList& additionalSoundList, bool logError = true);
    /// Each entry replaces those of its id, and goes to the end.
    void PatchSoundList(const std::vector<Entry>& entries);

    bool IsCustomType(const Type& type) const;
    /// With entries of its own; only the clips are shared.
    std::shared_ptr<SoundList> Copy() const;

private:
    /// False when the id is taken.
    bool TryAppend(const Entry& entry);
    void RemoveEntries(const std::string& id);

    std::unordered_map<std::string, Entry> soundsLookup;
};

struct SoundVolumeData {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
};

/// How loud each clip plays.
class SoundVolumeMixer {
public:
    static constexpr float unlistedVolume = 0.5f;

    std::vector<SoundVolumeData> mixerData;

    float GetVolume(const std::shared_ptr<AudioClip>& clip);
    void Init();
    /// Takes in changes to `mixerData`.
    void ReInit();

private:
    std::unordered_map<std::shared_ptr<AudioClip>, float> volumeList;
    bool inited = false;
};

}  // namespace Norvane
