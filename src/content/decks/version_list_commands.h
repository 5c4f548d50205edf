#pragma once

#include "content/decks/content_version_list.h"
#include "content/decks/save_object_to_disk_command.h"

namespace Brisko {

/// Reads the installed versions from the data folder. A missing or damaged file gives an empty list, and success.
class LoadVersionListFromDiskCommand final : public BaseCommand {
public:
    explicit LoadVersionListFromDiskCommand(const std::string& fileName);

    bool IsValid() override { return true; }
    void Execute() override;
    std::string ToString() const override { return "LoadVersionListCommand"; }

    std::shared_ptr<ContentVersionList> contentList;

private:
    std::filesystem::path path;
};

/// Writes them back.
class SaveVersionListToDiskCommand final : public SaveTextCommand {
public:
    SaveVersionListToDiskCommand(std::shared_ptr<ContentVersionList> contentVersionList,
                                 const std::string& contentFileName);

    bool IsValid() override { return contentList != nullptr; }
    std::string ToString() const override { return "SaveVersionListCommand"; }

private:
    std::string Content() override;
    std::string DescribeFailure(std::string_view /*reason*/) const override { return "Error saving content list"; }

    std::shared_ptr<ContentVersionList> contentList;
};

}  // namespace Brisko
