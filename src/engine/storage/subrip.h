#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct SubtitleBlock {
    int index = 0;    // 0 in the blank block
    double from = 0;  // seconds
    double to = 0;
    std::string text;

    bool operator==(const SubtitleBlock&) const = default;
};

/// Hands out the blocks of a SubRip text as time goes on. Blocks without a readable time line are skipped.
class SubRipReader {
public:
    explicit SubRipReader(std::string_view text);

    /// A blank block between two subtitles, and null after the last. Each call drops at most one block that is over.
    const SubtitleBlock* BlockAt(double seconds);

private:
    std::vector<SubtitleBlock> blocks;
    std::size_t current = 0;
    SubtitleBlock blank;
};

}  // namespace Engine
