#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/storage/subrip.h"
#include "product/brisko.h"
#include "product/language.h"

namespace Engine {
class Text;
}

namespace Brisko {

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
