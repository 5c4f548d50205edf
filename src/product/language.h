#pragma once

#include <string>

#include "engine/base/enum_names.h"
#include "product/brisko.h"

namespace Brisko {

enum class Language { NONE = 0, ENGLISH = 1, SPANISH = 2 };
ENGINE_ENUM_NAMES(Language, NONE, ENGLISH, SPANISH)

namespace LanguageUtil {
/// The code that names a deck's language folder.
inline std::string GetLanguageCode(Language language) { return language == Language::SPANISH ? "es" : "en"; }
}  // namespace LanguageUtil

}  // namespace Brisko
