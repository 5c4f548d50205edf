/*
 * Flattens the marketing report file into one line of text per report, so that a test can compare
 * a whole session in a single expectation.
 */
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/files.h"
#include "engine/storage/json.h"

namespace Testing {

/// "event key=value ..." for each marketing report in the data folder after the first session's.
inline std::vector<std::string> MarketingReports(const std::filesystem::path& dataFolder) {
    std::vector<std::string> lines;
    std::istringstream file(Engine::ReadTextFile(dataFolder / "reports/marketing.jsonl"));
    for (std::string line; std::getline(file, line);) {
        const auto json = Engine::ParseJson(line);
        std::string text = json.at("event").get<std::string>();
        // Left out because its payload holds a timestamp, which differs from run to run.
        if (text == "first_session") continue;
        const Engine::Json payload = json.value("payload", Engine::Json::object());
        // A payload {"mode":"classic"} adds " mode=classic"; without a payload the name stands
        // alone. Values have to be strings, as get throws for other types.
        for (const auto& [key, value] : payload.items()) text += " " + key + "=" + value.get<std::string>();
        lines.push_back(text);
    }
    return lines;
}

}  // namespace Testing
