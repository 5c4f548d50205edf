#pragma once

#include "content/decks/content_version_list.h"
#include "content/decks/custom_deck_data.h"

/// The JSON of "data.json", of a custom deck's file and of "versions". An absent text is written as "", and an absent
/// record as one of defaults.
namespace Brisko::StoredJson {

std::string Write(const DeckData& deck);
std::string Write(const CustomDeckSerializedData& deck);
std::string Write(const ContentVersionList& versions);

/// Into a fresh record, in which a missing key leaves the default. They throw for malformed JSON or a wrong type.
void Read(std::string_view text, DeckData& deck);
void Read(std::string_view text, CustomDeckSerializedData& deck);
void Read(std::string_view text, ContentVersionList& versions);

}  // namespace Brisko::StoredJson
