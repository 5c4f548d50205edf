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
/// The session bus on which the desktop's portal offers its own file chooser: by default the one that
/// DBUS_SESSION_BUS_ADDRESS names; "none" always opens the game's own.
extern const Setting<std::string> portalBusSetting;

/// An http, https, mailto or market address; any other is logged and left alone.
void OpenUrl(const std::string& url);
/// Whether the desktop names a program for the address's scheme; web and mail addresses always have one.
bool CanOpen(const std::string& url);

/// Puts a copy of the file into the player's videos folder and tells them so. The copy is named `name`, made safe as a
/// file name, else after the file itself; a number in brackets keeps it apart from one there already.
void Share(const std::filesystem::path& file, const std::string& name, Callback<> onDone = {});

/// The file, or nothing when the player cancelled.
using PictureCallback = Callback<const std::optional<std::filesystem::path>&>;
/// Lets the player choose a PNG or JPEG file: in the desktop's own file chooser where a portal offers one, else in
/// the game's, which starts in the player's pictures and stays inside their home folder.
void PickPicture(PictureCallback onPicked);
bool IsPickingPicture();
/// Shows the camera's picture until the player takes a photo, which is a JPEG file.
void TakePhoto(PictureCallback onTaken);

}  // namespace Engine::Desktop
