/*
 * Keeps the playable sounds in two forms, the ordered `sounds` and a lookup by id, and gives each
 * clip its volume. Finding a sound goes through the lookup alone, so an entry pushed straight into
 * `sounds` stays unknown until `UpdateLookupList`, `Init` or `PatchSoundList` indexes it. Adding,
 * merging and detaching change both forms together. The mixer builds its own map from `mixerData`
 * on first use.
 */
#include "framework/ui/sound/sound_list.h"

#include <algorithm>

#include "engine/base/log.h"
#include "framework/ui/sound/sfx_utils.h"

namespace Norvane {
namespace {

void ReportDuplicate(const std::string& id) { Log::Error("Sound ID duplicated:{0}", id); }

}  // namespace

// `emplace` leaves a present id alone, so a second run over a filled lookup reports the entries
// already in it.
void SoundList::Init() {
    for (const Entry& entry : sounds) {
        if (!soundsLookup.emplace(entry->id, entry).second) ReportDuplicate(entry->id);
    }
}

void SoundList::UpdateLookupList() {
    for (const Entry& entry : sounds) soundsLookup.emplace(entry->id, entry);
}

SoundList::Entry SoundList::GetSounds(const std::string& id) const {
    if (const auto found = soundsLookup.find(id); found != soundsLookup.end()) return found->second;
    if (id != SFXUtils::noSound) Log::Warning("Unknown sound: {0}", id);
    return nullptr;
}

void SoundList::AddSound(const Entry& entry, bool logError) {
    if (!entry) return;
    const bool isListed = std::ranges::find(sounds, entry) != sounds.end();
    if ((!isListed && TryAppend(entry)) || !logError) return;
    Log::Error("Sound entry {0}{1}", entry->id,
               isListed ? " is already in sound List! Use UpdateLookupList instead."
                        : " is already in soundLookup List! Action unnecessary.");
}

void SoundList::MergeSoundList(const SoundList& additionalSoundList, bool logError) {
    for (const Entry& entry : std::vector(additionalSoundList.sounds)) {
        if (!TryAppend(entry) && logError) ReportDuplicate(entry->id);
    }
}

void SoundList::DetachSoundList(const SoundList& additionalSoundList, bool logError) {
    // Goes over a copy, since `RemoveEntries` would erase from the very vector being looped over
    // if a list were detached from itself.
    for (const Entry& entry : std::vector(additionalSoundList.sounds)) {
        if (soundsLookup.erase(entry->id) > 0) {
            RemoveEntries(entry->id);
        } else if (logError) {
            Log::Error("Sound ID doesn't exist in list:{0}", entry->id);
        }
    }
}

void SoundList::PatchSoundList(const std::vector<Entry>& entries) {
    for (const Entry& entry : std::vector(entries)) {
        // Removing by id first means that of two patch entries with one id the later stays, the
        // reverse of `Init`.
        RemoveEntries(entry->id);
        sounds.push_back(entry);
    }
    soundsLookup.clear();
    Init();
}

bool SoundList::IsCustomType(const Type& type) const {
    return std::ranges::find(customTypes, type.FullName()) != customTypes.end();
}

std::shared_ptr<SoundList> SoundList::Copy() const {
    auto copy = std::make_shared<SoundList>(*this);
    for (Entry& entry : copy->sounds) entry = std::make_shared<SoundListEntry>(*entry);
    // The copied lookup still points at the source's entries, so it is rebuilt from the clones.
    copy->soundsLookup.clear();
    copy->UpdateLookupList();
    return copy;
}

bool SoundList::TryAppend(const Entry& entry) {
    if (!soundsLookup.emplace(entry->id, entry).second) return false;
    sounds.push_back(entry);
    return true;
}

void SoundList::RemoveEntries(const std::string& id) {
    std::erase_if(sounds, [&id](const Entry& entry) { return entry->id == id; });
}

float SoundVolumeMixer::GetVolume(const std::shared_ptr<AudioClip>& clip) {
    Init();
    const auto found = volumeList.find(clip);
    // A null clip gets the default even if `mixerData` lists one.
    return clip && found != volumeList.end() ? found->second : unlistedVolume;
}

void SoundVolumeMixer::Init() {
    if (std::exchange(inited, true)) return;
    // When a clip is listed twice, the later row wins.
    for (const auto& [clip, volume] : mixerData) volumeList[clip] = volume;
}

void SoundVolumeMixer::ReInit() {
    inited = false;
    volumeList.clear();
    Init();
}

}  // namespace Norvane
