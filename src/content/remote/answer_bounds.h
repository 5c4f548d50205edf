#pragma once

#include <cstddef>

/// The most that each kind of answer of the content host may hold, in bytes. Each is a generous multiple of the
/// largest we ship, and far below what would cost memory worth speaking of once read: a longer answer is cut off as
/// a failed connection, before it is held or parsed.
namespace Brisko::AnswerBounds {

/// The minimum version and the privacy policy's: we ship 40 bytes.
inline constexpr std::size_t versionFile = std::size_t{64} << 10;
/// A remote config: the largest we ship is 4.5 KB.
inline constexpr std::size_t config = std::size_t{1} << 20;
/// The deck list: we ship 7 KB for 19 decks, so this holds more than 2,500.
inline constexpr std::size_t deckList = std::size_t{1} << 20;
/// A category's hash: we ship 64 bytes.
inline constexpr std::size_t hash = std::size_t{4} << 10;
/// A picture of a config or a campaign: the largest we ship is 450 KB.
inline constexpr std::size_t picture = std::size_t{8} << 20;
/// A sound of a config: the largest we ship, the menu's music, is 450 KB.
inline constexpr std::size_t sound = std::size_t{16} << 20;

}  // namespace Brisko::AnswerBounds
