#pragma once

#include "engine/base/culture.h"
#include "engine/net/http.h"
#include "framework/norvane.h"

namespace Norvane::WebRequestExtensions {

/// An error status from a server that was reached does not count.
inline bool IsError(const Http::Reply& reply) { return reply.connectionFailed; }

}  // namespace Norvane::WebRequestExtensions

namespace Norvane::WebDownloadExtensions {

/// 200 for a download without error, else the first number in its error text; -1 when there is none, or no reply yet.
inline int GetStatusCode(const std::optional<Http::Reply>& reply) {
    constexpr int ok = 200;
    constexpr int unknown = -1;
    constexpr std::string_view digits = "0123456789";
    if (!reply) return unknown;
    std::string_view error = reply->error;
    if (error.empty()) return ok;
    error.remove_prefix(std::min(error.find_first_of(digits), error.size()));
    return Culture::Invariant().ParseInt(error.substr(0, error.find_first_not_of(digits))).value_or(unknown);
}

}  // namespace Norvane::WebDownloadExtensions
