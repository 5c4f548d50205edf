#include "tools/liveshare/output_log.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/main_thread.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Brisko {

void OutputLog::OutputDebugMessage(const std::string& message) { Log::Info(message); }

void OutputLog::RegisterCallback() {
    if (targetScrollView) targetScrollView->scrollSensitivity = ScrollFactor;
}

void OutputLog::OnCreate() {
    RegisterCallback();
    // The log speaks on any thread; the window belongs to the main one.
    subscription = std::make_shared<LogSubscription>([window = Ref<OutputLog>(this)](const LogEntry& entry) {
        MainThread::Post([window, line = entry.message] {
            if (const auto alive = window.Lock()) alive->Show(line);
        });
    });
}

void OutputLog::OnDestroy() { subscription = nullptr; }

void OutputLog::Show(const std::string& line) {
    std::string& shown = lines.emplace_back(line.substr(0, longestLine));
    if (line.size() > longestLine) {
        // Not inside a character.
        while (!shown.empty() && (static_cast<unsigned char>(line[shown.size()]) & 0xC0) == 0x80) shown.pop_back();
        shown += Format("… ({0} bytes more)", line.size() - shown.size());
    }
    while (lines.size() > longestHistory) lines.pop_front();
    changed = true;
}

void OutputLog::LateUpdate() {
    // Once a frame, however many lines came.
    if (!std::exchange(changed, false) || !outputLog) return;
    std::string text;
    for (const auto& each : lines) text.append(each).append("\n");
    outputLog->text = std::move(text);
    // The newest line is the one to read.
    if (targetScrollView) targetScrollView->SetVerticalNormalizedPosition(0);
}

}  // namespace Brisko
