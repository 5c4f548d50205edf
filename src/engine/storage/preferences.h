#pragma once

#include <string>
#include <string_view>

/// Small values that last between runs, in one file of the persistent data folder. Changes reach the disk with `Save`
/// and at the end of the run. An entry of one type read as another gives the fallback. Main thread only.
namespace Engine::Preferences {

inline constexpr std::string_view fileName = "preferences.json";

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);

int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = {});

void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);

/// Writes the file if anything has changed; throws what the file functions throw.
void Save();
/// Saves as `Save` does, but a disk that is full or read-only gives a logged error and false; the changes are kept,
/// and written by the next save that can.
bool TrySave();

}  // namespace Engine::Preferences
