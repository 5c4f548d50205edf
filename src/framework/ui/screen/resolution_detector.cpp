/*
 * Chooses the picture variant for the running device and keeps its prefixes in one shared record,
 * which the static accessors read and write without an instance. Creation gathers the device facts
 * and hands them to `Detect`, which finds the platform's list, sorts it, looks for the best entry
 * the device can carry and publishes it through the setters. The getters give that choice only
 * after `Detect` has run. A platform with no list, or an empty one, logs an error and leaves the
 * record as it was.
 */
#include "framework/ui/screen/resolution_detector.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/device/device.h"
#include "engine/render/graphics_limits.h"
#include "engine/render/screen.h"

namespace Norvane {
namespace {

struct Published {
    std::string prefix;
    std::string prefixWithSeparator;
    std::vector<std::string> fallbacks;
    // Unset means not built yet; set but empty is a finished result, so an empty fallback list is
    // not built again on each read.
    std::optional<std::vector<std::string>> fallbacksWithSeparator;
};

Published& State() { return RunLocal<Published>(); }

// Subtracting the two tests rather than the numbers cannot overflow: 3 against 7 gives 0 - 1 = -1.
int Compare(int a, int b) { return (a > b) - (a < b); }

/// Only a strict improvement replaces the choice, so among equals the earlier one stays.
bool Better(ResolutionDetector::MatchStrategy strategy, std::int64_t current, std::int64_t candidate) {
    // Both values are target height minus short side. On a screen 800 pixels across, targets of
    // 720 and 1080 give -80 and 280: this strategy takes 720, the other one 1080.
    if (strategy == ResolutionDetector::MatchStrategy::ClosestTargetHeight) {
        return std::abs(current) > std::abs(candidate);
    }
    if ((current >= 0) == (candidate >= 0)) return std::abs(current) > std::abs(candidate);
    return candidate >= 0;
}

}  // namespace

int ResolutionDescription::CompareByTextureSizeLimitMemoryAndResolution(const ResolutionDescription& a,
                                                                        const ResolutionDescription& b) {
    if (a.targetScreenHeight != b.targetScreenHeight) return Compare(a.targetScreenHeight, b.targetScreenHeight);
    if (a.minMaxTextureSize != b.minMaxTextureSize) return Compare(a.minMaxTextureSize, b.minMaxTextureSize);
    return Compare(a.minDeviceMemory, b.minDeviceMemory);
}

ResolutionDetector::DeviceFacts ResolutionDetector::DeviceFacts::Current() {
    return {Graphics::MaxTextureSize(), Device::SystemMemorySize(), std::min(Screen::Width(), Screen::Height())};
}

void ResolutionDetector::OnCreate() { Detect(DeviceFacts::Current()); }

void ResolutionDetector::Detect(const DeviceFacts& device) {
    const auto done = [this] { SetEnabled(false); };
    const auto platform = GeneralPlatformUtils::GetActivePlatform();
    const auto set = std::ranges::find(setList, platform, &ResolutionDescriptionSet::platform);
    if (set == setList.end()) {
        Log::Error("Missing resolution set for current platform '" + std::string(EnumName(platform)) + "'.");
        return done();
    }
    auto& descriptions = set->descriptions;
    if (descriptions.empty()) {
        Log::Error("Missing resolution descriptions for currrent platform.");
        return done();
    }
    // Sorts the component's own list in place. It has to come before `choice` is taken, because
    // that pointer refers to an element of this vector.
    std::ranges::stable_sort(descriptions, [](const auto& a, const auto& b) {
        return ResolutionDescription::CompareByTextureSizeLimitMemoryAndResolution(a, b) < 0;
    });
    // The starting choice is not checked against the device, so one that meets no entry's demands
    // still gets the entry with the lowest target height.
    const ResolutionDescription* choice = &descriptions.front();
    for (const auto& candidate : descriptions) {
        if (device.maxTextureSize < candidate.minMaxTextureSize || device.memory < candidate.minDeviceMemory) continue;
        // In 64 bits, so that no target height of the scene data can overflow.
        const std::int64_t shortSide = device.shortSide;
        if (Better(matchStrategy, choice->targetScreenHeight - shortSide, candidate.targetScreenHeight - shortSide)) {
            choice = &candidate;
        }
    }
    resolutionPrefix(choice->prefix);
    resolutionPrefixWithSeparator(SEPARATOR + choice->prefix);
    // An entry without fallbacks falls back to itself: prefix `hd` publishes a list holding just
    // `hd`.
    fallbackPrefixes(choice->fallbackPrefixes.empty() ? std::vector{choice->prefix} : choice->fallbackPrefixes);
    done();
}

const std::string& ResolutionDetector::resolutionPrefix() { return State().prefix; }
void ResolutionDetector::resolutionPrefix(std::string value) { State().prefix = std::move(value); }
const std::string& ResolutionDetector::resolutionPrefixWithSeparator() { return State().prefixWithSeparator; }
void ResolutionDetector::resolutionPrefixWithSeparator(std::string value) {
    State().prefixWithSeparator = std::move(value);
}
const std::vector<std::string>& ResolutionDetector::fallbackPrefixes() { return State().fallbacks; }
void ResolutionDetector::fallbackPrefixes(std::vector<std::string> value) { State().fallbacks = std::move(value); }

const std::vector<std::string>& ResolutionDetector::fallbackPrefixesWithSeparator() {
    auto& state = State();
    if (!state.fallbacksWithSeparator) {
        state.fallbacksWithSeparator.emplace();
        for (const auto& prefix : state.fallbacks) state.fallbacksWithSeparator->push_back(SEPARATOR + prefix);
    }
    return *state.fallbacksWithSeparator;
}
void ResolutionDetector::fallbackPrefixesWithSeparator(std::vector<std::string> value) {
    State().fallbacksWithSeparator = std::move(value);
}

}  // namespace Norvane
