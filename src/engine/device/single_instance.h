#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// Keeps a data folder for one running game, and carries the links of later launches to it.
class SingleInstance {
public:
    /// Makes the folder and claims it, or else hands `link` (which may be empty) to the launch that has. Throws the I/O
    /// error when it can do neither.
    SingleInstance(const std::filesystem::path& folder, const std::string& link);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    /// The first takes its socket along, before it lets go of the folder.
    ~SingleInstance();

    bool IsFirst() const { return isFirst; }
    /// The link of the next launch that has called, if one has.
    std::optional<std::string> Receive() const;

private:
    /// Closes its file, which also lets go of a lock.
    struct Descriptor {
        explicit Descriptor(int number) : number(number) {}
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        ~Descriptor();

        const int number;
    };

    Descriptor lockedFolder;
    Descriptor socket;
    bool isFirst = false;
};

}  // namespace Engine
