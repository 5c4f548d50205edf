#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/callback.h"
#include "engine/base/setting.h"

/// What the game hands to the player's other programs, and takes from them. Callbacks come in a later frame, always.
namespace Engine::Desktop {

/// The program that opens addresses and folders, "xdg-open" by default; empty opens nothing.
extern const Setting<std::string> openerSetting;
/// Where shared files go; by default "Brisko" in the player's videos folder.
extern const Setting<std::string> shareFolderSetting;

/// An http, https, mailto or market address; any other is logged and left alone.
void OpenUrl(const std::string& url);
/// Whether the desktop names a program for the address's scheme; web and mail addresses always have one.
bool CanOpen(const std::string& url);

/// Puts a copy of the file, named after `subject`, into the player's videos folder and tells them so.
void Share(const std::filesystem::path& file, const std::string& subject, Callback<> onDone = {});

/// The file, or nothing when the player cancelled.
using PictureCallback = Callback<const std::optional<std::filesystem::path>&>;
/// Lets the player choose a PNG or JPEG file.
void PickPicture(PictureCallback onPicked);
bool IsPickingPicture();
/// Shows the camera's picture until the player takes a photo, which is a JPEG file.
void TakePhoto(PictureCallback onTaken);

}  // namespace Engine::Desktop
