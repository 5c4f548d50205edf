#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

/// The desktop's own dialogs, which a portal on the session bus offers to every program, sandboxed or not.
namespace Engine::DesktopPortal {

struct FileChoice {
    enum class Outcome {
        Chosen,
        Cancelled,
        /// No portal answered: the game offers its own dialog instead.
        Unavailable,
    };
    Outcome outcome = Outcome::Unavailable;
    std::filesystem::path file;  // when chosen
};

struct Limits {
    /// For the portal to take the request; a bus without one answers at once.
    std::chrono::milliseconds reply{5000};
    /// For the player to choose, after which the dialog is closed and counts as cancelled.
    std::chrono::milliseconds answer{std::chrono::minutes(5)};
};

/// Asks the portal on the bus at `busAddress` to let the player choose one PNG or JPEG picture, and waits for the
/// answer; for a thread other than the main one. It gives up as cancelled soon after `stop` is set.
FileChoice ChoosePicture(const std::string& busAddress, const std::string& title, const Limits& limits,
                         const std::atomic<bool>& stop);

/// A local file's path from a "file://" address; empty for any other address, and for one that decodes to a NUL.
std::filesystem::path PathOfFileUri(std::string_view uri);

}  // namespace Engine::DesktopPortal
