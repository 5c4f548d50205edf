#pragma once

#include <string>

#include "engine/net/http.h"
#include "engine/storage/preferences.h"
#include "product/brisko.h"

/// The date that the content host gave for what is cached of an address. The address itself is its preference key.
namespace Brisko::LastModified {

inline std::string Of(const Http::Reply& reply) { return reply.Header("Last-Modified").value_or(""); }
inline bool IsStored(const std::string& url) { return Preferences::HasKey(url); }
inline void Store(const std::string& url, const std::string& date) { Preferences::SetString(url, date); }

/// An answer without a date never matches, or such a copy would count as current for ever.
inline bool Matches(const std::string& url, const Http::Reply& reply) {
    return !Of(reply).empty() && Of(reply) == Preferences::GetString(url);
}

}  // namespace Brisko::LastModified
