#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// Named texts, in order.
using Payload = std::vector<std::pair<std::string, std::string>>;

/// Where a reporting client writes in place of a server: "reports/NAME.jsonl" in the data folder, one JSON object a
/// line. A full file replaces "NAME.previous.jsonl". Trouble is logged once and never thrown. Any one thread may use
/// it.
class ReportFile {
public:
    static constexpr std::uintmax_t maxBytes = std::uintmax_t{512} * 1024;

    explicit ReportFile(const std::string& name);

    void Append(const std::string& event, const Payload& payload = {});

private:
    std::filesystem::path path;
    bool troubleReported = false;
};

}  // namespace Engine
