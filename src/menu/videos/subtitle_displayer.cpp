/*
 * Runs SubRip text against the game clock. Begin picks the language's text and starts a routine
 * that looks up the block for the elapsed time once a frame, until the reader has none left or
 * Stop clears the flag. The box stays hidden until Show is called, though the text under it
 * already follows the time.
 */
#include "menu/videos/subtitle_displayer.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace Brisko {
void SubtitleDisplayer::Load(Language lang) { subtitle = lang == Language::SPANISH ? &textSpa : &textEng; }

void SubtitleDisplayer::ShowBox(bool value) {
    if (boxContainer) boxContainer->SetActive(value);
}

void SubtitleDisplayer::Begin() {
    if (text) text->text.clear();
    Load(language);
    boxContainer = Owner()->ChildCount() > 0 ? Owner()->Child(0) : nullptr;
    playing = true;
    StartRoutine(Play());
}

Routine SubtitleDisplayer::Play() {
    SubRipReader reader(*subtitle);
    const double start = Time::GameTime();
    const SubtitleBlock* shown = nullptr;
    while (playing) {
        const SubtitleBlock* block = reader.BlockAt(Time::GameTime() - start);
        // No block at all ends the run; a block of blank text only hides the box.
        if (!block) {
            Log::Info("Subtitles ended");
            ShowBox(false);
            if (text) text->Owner()->SetActive(false);
            playing = false;
            co_return;
        }
        // Text and layout are touched only when the block changes, not each frame.
        if (block != shown) {
            ShowBox(!Trim(block->text).empty() && visible);
            shown = block;
            if (text) text->text = block->text;
            if (boxContainer) Layout::Rebuild(boxContainer);
        }
        co_await NextFrame();
    }
}

void SubtitleDisplayer::Show() {
    visible = true;
    if (!boxContainer) return;
    ShowBox(true);
    if (text) text->Owner()->SetActive(true);
    Layout::Rebuild(boxContainer);
}

void SubtitleDisplayer::Stop() {
    ShowBox(false);
    visible = false;
    playing = false;
}

}  // namespace Brisko
