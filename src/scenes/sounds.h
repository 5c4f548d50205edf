#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "framework/ui/sound/sound_manager.h"
#include "scenes/widgets.h"

// The game's sounds: one clip for each sound id, how loud each plays, and how often it may.
namespace Brisko::Scenes {

/// A clip for every name, from the sound files of `folder` named like it, decoded when first played. `customType` is
/// the dotted name of the enumeration whose values the names are. The list still needs its `Init`.
std::shared_ptr<Norvane::SoundList> SoundListOf(const std::filesystem::path& folder,
                                                const std::vector<std::string>& names, const std::string& customType);

/// A clip for every value of the enumeration; the list still needs its `Init`.
template <NamedEnum Ids>
std::shared_ptr<Norvane::SoundList> SoundListOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& [id, name] : EnumEntries<Ids>()) names.emplace_back(name);
    return SoundListOf(folder, names, DottedName(typeid(Ids)));
}

/// A clip for every value of `SoundID`, from the sound files of `folder`, decoded when first played.
std::shared_ptr<Norvane::SoundList> GameSoundList(const std::filesystem::path& folder);
/// How loud each of those clips plays; a clip that is left out would play at half volume.
std::shared_ptr<Norvane::SoundVolumeMixer> GameSoundVolumes(const Norvane::SoundList& list);

/// The one sound manager, with the game's sounds from the packaged assets. Call it before the first sound.
Ref<Norvane::SoundManager> PlaceSoundManager(const Node& parent);

/// An audio source of a component's own, heard at the level of the game's sounds, so the sound switch reaches it.
Ref<AudioSource> SoundSource(const Node& object);
/// The same at the level of the music.
Ref<AudioSource> MusicSource(const Node& object);

}  // namespace Brisko::Scenes
