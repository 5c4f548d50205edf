#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "product/brisko.h"

namespace Engine {
class LogSubscription;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Brisko {

/// The developer scenes' window onto the engine log, and the diagnostic line that any code may write to it.
class OutputLog final : public Component {
public:
    /// To the engine log, and nowhere else: every scene has that log, with a window on it or without.
    static void OutputDebugMessage(const std::string& message);

    /// The wheel moves the window by this many units a notch.
    void RegisterCallback();

    Ref<Text> outputLog;
    Ref<ScrollRect> targetScrollView;
    float ScrollFactor = 100;
    /// The window keeps the newest lines only, each cut to a length that a developer reads: a peer's message may be a
    /// megabyte, and a window of whole ones took gigabytes to lay out.
    std::size_t longestHistory = 200;  // lines
    std::size_t longestLine = 400;     // bytes

private:
    void OnCreate() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Show(const std::string& line);

    std::deque<std::string> lines;
    bool changed = false;
    std::shared_ptr<LogSubscription> subscription;
};

}  // namespace Brisko
