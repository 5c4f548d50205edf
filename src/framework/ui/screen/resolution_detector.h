#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/core/general_platform.h"
#include "framework/norvane.h"

namespace Norvane {

/// One variant of the program's pictures, made for a screen size and asking for a texture limit and memory.
struct ResolutionDescription {
    std::string prefix;
    int minMaxTextureSize = 0;   // pixels
    int minDeviceMemory = 0;     // megabytes
    int targetScreenHeight = 0;  // pixels, against the shorter side of the screen
    std::vector<std::string> fallbackPrefixes;

    /// By target height, then texture limit, then memory; -1, 0 or 1.
    static int CompareByTextureSizeLimitMemoryAndResolution(const ResolutionDescription& a,
                                                            const ResolutionDescription& b);
    static int CompareByTextureSizeLimitMemoryAndResolutionInverted(const ResolutionDescription& a,
                                                                    const ResolutionDescription& b) {
        return -CompareByTextureSizeLimitMemoryAndResolution(a, b);
    }
};

struct ResolutionDescriptionSet {
    GeneralPlatform platform = GeneralPlatform::Unknown;
    std::vector<ResolutionDescription> descriptions;
};

/// Picks, once when it is made, the variant that suits the screen, texture limit and memory of the device, and
/// publishes its name prefix for code that chooses pictures by name.
class ResolutionDetector final : public Component {
public:
    enum class MatchStrategy { ClosestTargetHeight, ClosestBiggerTargetHeight };
    static constexpr const char* SEPARATOR = "-";

    /// What the choice depends on; read from the device unless a test gives them.
    struct DeviceFacts {
        int maxTextureSize = 0;
        int memory = 0;  // megabytes
        int shortSide = 0;
        static DeviceFacts Current();
    };

    std::string editorForcePrefix;
    MatchStrategy matchStrategy = MatchStrategy::ClosestTargetHeight;
    std::vector<ResolutionDescriptionSet> setList;

    /// Runs when the component is made; then it disables itself.
    void Detect(const DeviceFacts& device);

    static const std::string& resolutionPrefix();
    static void resolutionPrefix(std::string value);
    static const std::string& resolutionPrefixWithSeparator();
    static void resolutionPrefixWithSeparator(std::string value);
    static const std::vector<std::string>& fallbackPrefixes();
    static void fallbackPrefixes(std::vector<std::string> value);
    /// Built from the fallback prefixes on first read, and kept.
    static const std::vector<std::string>& fallbackPrefixesWithSeparator();
    static void fallbackPrefixesWithSeparator(std::vector<std::string> value);

private:
    void OnCreate() override;
};

}  // namespace Norvane
