#include "menu/videos/subtitle_displayer.h"

#include <regex>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace Brisko {
namespace {

std::optional<std::pair<double, double>> ReadTimes(const std::string& line) {
    static const std::regex times(R"((\d+):(\d+):(\d+)[,.](\d+)\s*-->\s*(\d+):(\d+):(\d+)[,.](\d+))");
    std::smatch match;
    if (!std::regex_search(line, match, times)) return std::nullopt;
    const auto at = [&](int first) {
        return std::stod(match[first]) * 3600 + std::stod(match[first + 1]) * 60 + std::stod(match[first + 2]) +
               std::stod(match[first + 3]) / 1000;
    };
    return std::pair{at(1), at(5)};
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

SubRipParser::SubRipParser(std::string_view source) {
    std::istringstream lines{std::string(source)};
    std::string line;
    std::optional<SubtitleBlock> current;
    const auto finish = [&] {
        if (current) blocks.push_back(std::move(*current));
        current.reset();
    };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (const auto times = ReadTimes(line)) {
            finish();
            current = SubtitleBlock{times->first, times->second, {}};
        } else if (current && !line.empty()) {
            current->text += current->text.empty() ? line : "\n" + line;
        } else if (line.empty()) {
            finish();
        }
    }
    finish();
}

std::optional<SubtitleBlock> SubRipParser::GetForTime(double seconds) {
    if (!blocks.empty() && seconds > blocks.front().to) blocks.pop_front();
    if (blocks.empty()) return std::nullopt;
    const SubtitleBlock& next = blocks.front();
    if (seconds < next.from) return SubtitleBlock{0, next.from, ""};
    return next;
}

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
    SubRipParser parser(*subtitle);
    const double start = Time::GameTime();
    std::optional<SubtitleBlock> shown;
    while (playing) {
        const auto block = parser.GetForTime(Time::GameTime() - start);
        if (!block) {
            Log::Info("Subtitles ended");
            ShowBox(false);
            if (text) text->Owner()->SetActive(false);
            playing = false;
            co_return;
        }
        if (block != shown) {
            ShowBox(!IsBlank(block->text) && visible);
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
