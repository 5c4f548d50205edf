#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Norvane {

/// What a build says of itself.
struct VersionInfoSource {
    std::string version;
    std::string revision;
    std::string bundleIdentifier;
    int revisionNumber = 0;

    /// The last part of the identifier.
    std::string BundleAppName() const { return bundleIdentifier.substr(bundleIdentifier.rfind('.') + 1); }
    /// "1.2.3 (revision)", with " debug" after it in a development build.
    std::string GetVersionText() const;
    /// The first dotted number in the version: "1.2.3" of "release-1.2.3-beta".
    std::string GetVersionNumber() const;
    /// Two digits for each part of that: 10203.
    int GetVersionCode() const;
    /// Works both out once; the getters ask for it the first time.
    void Parse() const;

    // What `Parse` found.
    mutable std::string versionNumber;
    mutable int versionCode = 0;
    mutable bool parsed = false;
};

/// Gives a scene the packaged version.
class VersionInfo final : public Component {
public:
    static constexpr std::string_view VERSION_INFO_SOURCE_ASSET_PATH = "Data/VersionInfo";

    /// Nothing when the asset is missing or unreadable.
    static std::optional<VersionInfoSource> GetDefaultVersionInfo();

    std::optional<VersionInfoSource> versionInfo;

private:
    void OnCreate() override;
};

}  // namespace Norvane
