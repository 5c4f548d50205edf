#pragma once

#include <filesystem>
#include <functional>

#include "framework/core/base_command.h"
#include "product/brisko.h"

namespace Brisko {

/// Replaces a file with a text in one step, so that an interrupted write leaves the old content.
class SaveTextCommand : public BaseCommand {
public:
    explicit SaveTextCommand(std::filesystem::path path) : path(std::move(path)) {}

    void Execute() override;

protected:
    virtual std::string Content() = 0;
    /// The error to log.
    virtual std::string DescribeFailure(std::string_view reason) const = 0;
    virtual void OnSaved() { NotifySuccess(); }

    const std::filesystem::path path;
};

/// Saves any record as JSON.
class SaveObjectToDiskCommand final : public SaveTextCommand {
public:
    /// `toJson` gives the record's text at the time of saving. Success is reported `delayNotify` seconds after that.
    SaveObjectToDiskCommand(std::filesystem::path path, std::function<std::string()> toJson, float delayNotify = 0)
        : SaveTextCommand(std::move(path)), toJson(std::move(toJson)), delayNotify(delayNotify) {}

    bool IsValid() override { return !path.empty(); }

private:
    std::string Content() override { return toJson(); }
    std::string DescribeFailure(std::string_view /*reason*/) const override { return "Can't save data"; }
    void OnSaved() override;

    std::function<std::string()> toJson;
    float delayNotify;
};

}  // namespace Brisko
