#pragma once

#include "content/remote/deck_config.h"
#include "engine/base/bytes.h"

/// Reads the catalogue of decks as the content host serves it: an XML or binary property list.
namespace Brisko::DeckConfigXMLDeserializer {

/// Nothing when it has no "Decks". An entry whose id could not safely name a folder is logged and left out; any other
/// fault throws.
std::optional<std::vector<DeckConfig>> DeserializeData(ByteView data);
SectionIds ParseSectionId(std::string_view text);
/// An empty `source` leaves the date as it is.
void SetDateTime(DateTime& destination, const std::string& source);

}  // namespace Brisko::DeckConfigXMLDeserializer
