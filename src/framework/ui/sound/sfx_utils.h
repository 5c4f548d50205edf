#pragma once

#include <string>
#include <string_view>

#include "engine/base/enum_names.h"
#include "framework/norvane.h"

namespace Norvane::SFX {

/// The framework's only sound id, which stands for no sound at all.
enum class SoundID { NONE };
ENGINE_ENUM_NAMES(SoundID, NONE)

}  // namespace Norvane::SFX

/// Sound ids as text: the enumeration's full name, a slash and the value's name, as in "Brisko.SoundID/CardNew".
namespace Norvane::SFXUtils {

inline constexpr const char* notAnEnumeration = "Argument must be an enumerated type";

template <class T>
std::string EnumToString([[maybe_unused]] T enumValue) {
    if constexpr (std::is_enum_v<T>) {
        return DottedName(typeid(T)) + "/" + EnumName(enumValue);
    } else {
        throw Error::InvalidArgument(notAnEnumeration);
    }
}

/// Throws the invalid-argument error when the text names no value of `T`.
template <class T>
T StringToEnum([[maybe_unused]] std::string_view text) {
    if constexpr (std::is_enum_v<T>) {
        const auto pieces = Split(text, "/");
        if (const auto value = pieces.size() > 1 ? EnumFromName<T>(pieces[1]) : std::nullopt) return *value;
        throw Error::InvalidArgument(Format("'{0}' is not a sound id of {1}.", text, DottedName(typeid(T))));
    } else {
        throw Error::InvalidArgument(notAnEnumeration);
    }
}

template <class T>
bool IsEnum(std::string_view text) {
    return text.substr(0, text.find('/')) == DottedName(typeid(T));
}

/// The text of `SFX::SoundID::NONE`.
inline constexpr std::string_view noSound = "Norvane.SFX.SoundID/NONE";

}  // namespace Norvane::SFXUtils
