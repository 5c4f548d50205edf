#include "framework/data/version_info.h"

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/json.h"
#include "framework/data/data_utils.h"
#include "framework/data/io_utils.h"

namespace Norvane {

std::string VersionInfoSource::GetVersionText() const {
    return Format("{0} ({1}){2}", version, revision, Application::isDevelopmentBuild ? " debug" : "");
}

std::string VersionInfoSource::GetVersionNumber() const {
    if (!parsed) Parse();
    return versionNumber;
}

int VersionInfoSource::GetVersionCode() const {
    if (!parsed) Parse();
    return versionCode;
}

void VersionInfoSource::Parse() const {
    versionNumber.clear();
    versionCode = 0;
    parsed = true;
    const auto isDigitAt = [this](std::size_t i) {
        return i < version.size() && version[i] >= '0' && version[i] <= '9';
    };
    const std::size_t start = version.find_first_of("0123456789");
    if (start == std::string::npos) return;
    std::size_t end = start;
    while (isDigitAt(end) || (isDigitAt(end + 1) && version[end] == '.')) ++end;
    versionNumber = version.substr(start, end - start);
    std::uint32_t code = 0;  // wraps rather than overflows, as a long version may
    for (const std::string& part : Split(versionNumber, ".", EmptyPieces::Drop)) {
        const auto number = Culture::Invariant().ParseInt(part);
        if (!number) throw Error(ErrorKind::Overflow, Format("'{0}' is too large for a part of a version.", part));
        code = code * 100 + static_cast<std::uint32_t>(*number);
        versionCode = static_cast<int>(code);
    }
}

std::optional<VersionInfoSource> VersionInfo::GetDefaultVersionInfo() {
    const auto file =
        IOUtils::SafeLoadFile(IOUtils::GetStreamingAssetsPath(Format("{0}.json", VERSION_INFO_SOURCE_ASSET_PATH)));
    if (!file) return std::nullopt;
    try {
        const Json fields = ParseJson(AsText(*file));
        if (!fields.is_object()) return std::nullopt;
        VersionInfoSource source;
        ReadMember(fields, "version", source.version);
        ReadMember(fields, "revision", source.revision);
        ReadMember(fields, "bundleIdentifier", source.bundleIdentifier);
        // The build writes the revision count as text; a number is as good.
        if (const Json* number = FindMember(fields, "revisionNumber"); number && number->is_string())
            source.revisionNumber = DataUtils::SafeToInt(Value(number->get<std::string>()), 0, Culture::Invariant());
        else if (number && number->is_number())
            source.revisionNumber = DataUtils::SafeToInt(Value(number->get<double>()), 0, Culture::Invariant());
        return source;
    } catch (const Error&) {
        return std::nullopt;  // an unreadable asset counts as a missing one
    }
}

void VersionInfo::OnCreate() {
    versionInfo = GetDefaultVersionInfo();
    if (!versionInfo && Application::isDevelopmentBuild)
        Log::Error("Can't load version info from asset: '{0}'.", VERSION_INFO_SOURCE_ASSET_PATH);
}

}  // namespace Norvane
