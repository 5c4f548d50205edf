#include <algorithm>
#include <map>
#include <sstream>

#include "engine/base/setting.h"
#include "engine/render/headless_context.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/core/event_dispatcher.h"
#include "product/components_provider.h"
#include "product/product_events.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

constexpr double leastContrast = 4.5;
// Pixels that a text changes by less than this in every channel are its edges' blend or nothing at all.
constexpr int inkDifference = 48;
// How far a pixel may lie from the text's own colour and still count as covered by it.
constexpr int inkTolerance = 40;
// Fewer covered pixels than this: a text hidden behind something else, or too thin to judge.
constexpr std::size_t fewestInkPixels = 40;
// A text fails when more of its letters than this lie on a background too close to its colour.
constexpr double tolerableShare = 0.02;

using Rgb = std::array<int, 3>;

double Luminance(const Rgb& color) {
    double sum = 0;
    constexpr std::array weights = {0.2126, 0.7152, 0.0722};
    for (int channel = 0; channel < 3; ++channel) {
        const double value = color[channel] / 255.0;
        sum += weights[channel] * (value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(const Rgb& a, const Rgb& b) {
    const double first = Luminance(a), second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

int Distance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

/// Measures each visible text against what the screen shows behind it: the screen is painted with the texts and
/// without them, so the letters' pixels and their background come from the same place.
class ContrastMeter {
public:
    /// The texts of which too much lies on a background under the least contrast, with the worst part of each.
    std::vector<std::string> FaintTexts() {
        std::vector<Ref<Text>> texts;
        for (const auto& graphic : Canvas::VisibleGraphics()) {
            const auto text = graphic.As<Text>();
            if (text && !Trim(text->PlainText()).empty()) texts.push_back(text);
        }
        const Bytes with = renderer.Capture(Canvas::PaintScreen());
        for (const auto& text : texts) text->SetEnabled(false);
        const Bytes without = renderer.Capture(Canvas::PaintScreen());
        for (const auto& text : texts) text->SetEnabled(true);

        std::vector<std::string> faint;
        for (const auto& text : texts) {
            if (auto finding = Measure(*text, with, without)) faint.push_back(*finding);
        }
        return faint;
    }

private:
    static Rgb At(const Bytes& pixels, int x, int y) {
        const std::size_t at = 4 * (static_cast<std::size_t>(y) * Screen::Width() + x);
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }

    std::optional<std::string> Measure(const Text& text, const Bytes& with, const Bytes& without) const {
        const Rect bounds = text.Owner()->WorldBounds();
        const int left = std::max(0, FloorToInt(bounds.Min().x)),
                  right = std::min(Screen::Width(), CeilToInt(bounds.Max().x));
        const int bottom = std::max(0, FloorToInt(bounds.Min().y)),
                  top = std::min(Screen::Height(), CeilToInt(bounds.Max().y));
        std::vector<std::pair<Rgb, Rgb>> changed;  // the pixel with the text, and without
        for (int y = Screen::Height() - top; y < Screen::Height() - bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const Rgb ink = At(with, x, y), ground = At(without, x, y);
                if (Distance(ink, ground) > inkDifference) changed.emplace_back(ink, ground);
            }
        }
        if (changed.size() < fewestInkPixels) return std::nullopt;
        // The text's own colour is the one that most of its changed pixels share.
        std::map<Rgb, int> counts;
        for (const auto& [ink, ground] : changed) ++counts[{ink[0] / 16, ink[1] / 16, ink[2] / 16}];
        const Rgb bin = std::ranges::max_element(counts, {}, &std::map<Rgb, int>::value_type::second)->first;
        const Rgb ink = {bin[0] * 16 + 8, bin[1] * 16 + 8, bin[2] * 16 + 8};
        const bool outlined = text.outlineColor.a > 0.9f && text.outlineWidth >= 2;
        const Rgb outline = {RoundToInt(text.outlineColor.r * 255), RoundToInt(text.outlineColor.g * 255),
                             RoundToInt(text.outlineColor.b * 255)};

        std::size_t covered = 0, faint = 0;
        double worst = 21;
        for (const auto& [pixel, ground] : changed) {
            if (Distance(pixel, ink) > inkTolerance) continue;
            ++covered;
            const double contrast = Contrast(pixel, outlined ? outline : ground);
            worst = std::min(worst, contrast);
            faint += contrast < leastContrast;
        }
        if (covered < fewestInkPixels || faint <= tolerableShare * covered) return std::nullopt;
        std::ostringstream finding;
        finding << '"' << text.PlainText() << "\": " << RoundToInt(100.0 * faint / covered) << "% of it under "
                << leastContrast << ":1, down to " << std::round(worst * 10) / 10 << ":1";
        return finding.str();
    }

    Engine::HeadlessContext context{16, 16};
    Engine::Renderer renderer;
};

class TextContrastTest : public Testing::WorldTest {
protected:
    TextContrastTest() { Settings::Set("camera", std::string(BRISKO_TEST_SOURCES "/scenarios/sections_camera.mp4")); }

    std::ostringstream output;
    ContrastMeter meter;
};

TEST_F(TextContrastTest, EveryTextOfTheMenuTheCameraOfferAndTheRoundsCardsReads) {
    Testing::GamePlayer player(output);
    player.Play(Testing::firstLaunchToMenu);
    EXPECT_THAT(meter.FaintTexts(), testing::IsEmpty()) << "on the menu";
    const std::string offer = "tap \"com.nq.Dovia.Brisko.Deck.Animals\"\nwait-event PLAY_DECK 3\nstep 1.5\n";
    player.Play(offer + "wait \"Instant replays!\" 2\n");
    EXPECT_THAT(meter.FaintTexts(), testing::IsEmpty()) << "on the camera offer";

    player.Play("key escape\nwait-event MAINMENU_SHOWN 10\nstep 1\n");
    ComponentsProvider::Shared()->Get<IEventDispatcher>()->Dispatch(
        LanguageEvent(LanguageEvent::LANGUAGE_CHANGED, Language::SPANISH));
    player.Play(offer + "wait \"¡Repeticiones al instante!\" 2\n");
    EXPECT_THAT(meter.FaintTexts(), testing::IsEmpty()) << "on the camera offer in Spanish";
    player.Play("tap \"Permitir la cámara\"\nstep 1\ntap \"Permitir\"\nstep 2.5\n");
    EXPECT_THAT(meter.FaintTexts(), testing::IsEmpty()) << "on the first card in Spanish";
    player.Play("tilt forehead\nwait-event START_GAMEPLAY_TIME 6\nstep 0.6\n");
    EXPECT_THAT(meter.FaintTexts(), testing::IsEmpty()) << "on a word in Spanish";
}

}  // namespace
