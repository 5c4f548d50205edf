/*
 * Parses SubRip text once, in the constructor, and then steps through the blocks with a cursor
 * that only moves forward. BlockAt therefore wants times that do not run backwards: an earlier
 * time gives the blank block, not the older subtitle.
 */
#include "engine/storage/subrip.h"

#include <optional>

#include "engine/base/date_time.h"
#include "engine/base/text.h"
#include "engine/storage/files.h"

namespace Engine {
namespace {

/// "00:00:01,500 --> 00:00:03,000", which a position on the screen may follow.
std::optional<SubtitleBlock> ParseTimeLine(const std::string& line) {
    const auto words = Split(ReplaceAll(line, ",", "."), " \t", EmptyPieces::Drop);
    if (words.size() < 3 || words[1] != "-->") return std::nullopt;
    const auto from = TimeSpan::Parse(words[0]);
    const auto to = TimeSpan::Parse(words[2]);
    if (!from || !to) return std::nullopt;
    return SubtitleBlock{.from = from->TotalSeconds(), .to = to->TotalSeconds()};
}

}  // namespace

SubRipReader::SubRipReader(std::string_view text) {
    bool inText = false;
    for (const std::string& untrimmed : Split(WithoutByteOrderMark(text), "\n")) {
        const std::string line = Trim(untrimmed);
        // An empty line ends the text of a block. The number above a time line fails to parse as
        // one and is passed over, so blocks are numbered by their place here.
        if (line.empty()) {
            inText = false;
        } else if (inText) {
            blocks.back().text += (blocks.back().text.empty() ? "" : "\n") + line;
        } else if (auto block = ParseTimeLine(line)) {
            block->index = static_cast<int>(blocks.size()) + 1;
            blocks.push_back(*block);
            inText = true;
        }
    }
}

const SubtitleBlock* SubRipReader::BlockAt(double seconds) {
    // A block still shows at exactly its end time.
    if (current < blocks.size() && seconds > blocks[current].to) ++current;
    if (current == blocks.size()) return nullptr;
    return seconds < blocks[current].from ? &blank : &blocks[current];
}

}  // namespace Engine
