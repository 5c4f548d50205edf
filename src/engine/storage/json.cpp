#include "engine/storage/json.h"

namespace Engine {

Json ParseJson(std::string_view text) {
    const auto limitDepth = [](int depth, Json::parse_event_t /*event*/, Json& /*parsed*/) {
        constexpr int maxDepth = 200;
        if (depth > maxDepth) throw Error(ErrorKind::Format, "The JSON text is nested too deeply.");
        return true;
    };
    try {
        return Json::parse(text, limitDepth, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::exception& error) {
        throw Error(ErrorKind::Format, error.what());
    }
}

std::string WriteJson(const Json& json, int indent) {
    return json.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

const Json* FindMember(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto member = object.find(std::string(key));
    return member == object.end() || member->is_null() ? nullptr : &*member;
}

}  // namespace Engine
