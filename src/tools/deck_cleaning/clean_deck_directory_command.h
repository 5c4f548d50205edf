#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "engine/scene/routine.h"

/// Turns an unpacked deck folder into the package that the content server delivers: it removes what the game never
/// reads, can shrink every image through the image service, zips the folder beside itself and removes the folder.
/// The folder is removed only once the package is safely written; any error leaves it where it stood.
class CleanDeckDirectoryCommand {
public:
    static constexpr std::array<std::string_view, 8> AvailableAdditions = {"Additions.plist",
                                                                           "words-scored-overlay@2x~iphone.png",
                                                                           "words-scored-overlay@2x~ipad.png",
                                                                           "scrolling-banner@2x~ipad.png",
                                                                           "starfield-star@2x.png",
                                                                           "card-animated-bg.png",
                                                                           "Magorian.ttf",
                                                                           "magorian"};
    static constexpr std::string_view COVER_FILE_NAME = "Cover.png";

    explicit CleanDeckDirectoryCommand(std::filesystem::path path);

    /// Throws, before touching anything, when the folder does not exist.
    Engine::Routine Execute(bool compress);

    /// Where the package is written: the folder's own path followed by ".zip".
    std::filesystem::path PackagePath() const;

private:
    void CleanAdditions() const;
    void WritePackage() const;

    std::filesystem::path _deckPath;
};
