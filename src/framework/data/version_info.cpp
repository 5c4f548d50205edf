#include "framework/data/version_info.h"

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "framework/data/data_utils.h"
#include "framework/data/io_utils.h"
#include "framework/data/json_codec.h"

namespace Norvane {

std::string VersionInfoSource::GetVersionText() const {
    return Format("{0} ({1}){2}", version, revision, Application::isDevelopmentBuild ? " debug" : "");
}

std::string VersionInfoSource::GetVersionNumber() const {
    const auto isDigitAt = [this](std::size_t i) {
        return i < version.size() && version[i] >= '0' && version[i] <= '9';
    };
    const std::size_t start = version.find_first_of("0123456789");
    if (start == std::string::npos) return {};
    std::size_t end = start;
    while (isDigitAt(end) || (isDigitAt(end + 1) && version[end] == '.')) ++end;
    return version.substr(start, end - start);
}

int VersionInfoSource::GetVersionCode() const {
    std::uint32_t code = 0;
    for (const std::string& part : Split(GetVersionNumber(), ".", EmptyPieces::Drop)) {
        const auto number = Culture::Invariant().ParseInt(part);
        if (!number) throw Error(ErrorKind::Overflow, Format("'{0}' is too large for a part of a version.", part));
        code = code * 100 + static_cast<std::uint32_t>(*number);
    }
    return static_cast<int>(code);
}

std::optional<VersionInfoSource> VersionInfo::GetDefaultVersionInfo() {
    const auto file =
        IOUtils::SafeLoadFile(IOUtils::GetStreamingAssetsPath(Format("{0}.json", VERSION_INFO_SOURCE_ASSET_PATH)));
    const auto fields = file ? JSON::Decode(AsText(*file)).AsMap() : nullptr;
    if (!fields) return std::nullopt;
    return VersionInfoSource{DataUtils::SafeGetString(fields, "version"), DataUtils::SafeGetString(fields, "revision"),
                             DataUtils::SafeGetString(fields, "bundleIdentifier"),
                             DataUtils::SafeGetInt(fields, "revisionNumber")};
}

void VersionInfo::OnCreate() {
    versionInfo = GetDefaultVersionInfo();
    if (!versionInfo && Application::isDevelopmentBuild)
        Log::Error("Can't load version info from asset: '{0}'.", VERSION_INFO_SOURCE_ASSET_PATH);
}

}  // namespace Norvane
