#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "product/brisko.h"
#include "product/language.h"

namespace Engine {
class Text;
}

namespace Brisko {

/// One timed line of a SubRip text.
struct SubtitleBlock {
    double from = 0;  // seconds
    double to = 0;
    std::string text;
    bool operator==(const SubtitleBlock&) const = default;
};

/// Hands out the blocks of a SubRip text in order as the time goes on: a blank block between two, none after the last.
class SubRipParser {
public:
    explicit SubRipParser(std::string_view source);
    std::optional<SubtitleBlock> GetForTime(double seconds);

private:
    std::deque<SubtitleBlock> blocks;
};

/// Shows timed subtitles over a video, in the player's language, in a box that hides between lines.
class SubtitleDisplayer final : public Component {
public:
    void Begin();
    void Show();
    void Stop();
    void Load(Language lang);

    Ref<Text> text;
    std::string textEng;
    std::string textSpa;
    Language language = Language::ENGLISH;
    bool IsPlaying() const { return playing; }

private:
    Routine Play();
    void ShowBox(bool value);

    const std::string* subtitle = nullptr;
    Ref<SceneObject> boxContainer;
    bool visible = false;
    bool playing = false;
};

}  // namespace Brisko
