/*
 * Loads the content version list from a JSON file in the persistent data folder, and writes it
 * back through `SaveTextCommand`.
 */
#include "content/decks/version_list_commands.h"

#include "content/decks/format/deck_folder.h"
#include "content/decks/format/stored_json.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace Brisko {

LoadVersionListFromDiskCommand::LoadVersionListFromDiskCommand(const std::string& fileName)
    : path(Application::PersistentDataPath() / fileName) {}

void LoadVersionListFromDiskCommand::Execute() {
    contentList = std::make_shared<ContentVersionList>();
    try {
        if (DeckFolder::HasFile(path)) StoredJson::Read(ReadTextFile(path), *contentList);
    } catch (const std::exception& error) {
        // A read that throws midway may already have added entries, and a partial list must not
        // pass for the installed versions.
        contentList->versionList.clear();
        Log::Error("Error parsing content version list. Json corrupted!");
        Log::Error("Error message: {0}", error.what());
    }
    NotifySuccess();
}

SaveVersionListToDiskCommand::SaveVersionListToDiskCommand(std::shared_ptr<ContentVersionList> contentVersionList,
                                                           const std::string& contentFileName)
    : SaveTextCommand(Application::PersistentDataPath() / contentFileName),
      contentList(std::move(contentVersionList)) {}

// Runs inside the try block of `SaveTextCommand::Execute`, so an exception here ends in
// `NotifyFail`. The list is written as it stands at that moment.
std::string SaveVersionListToDiskCommand::Content() { return StoredJson::Write(*contentList); }

}  // namespace Brisko
