#include "engine/storage/json.h"

namespace Engine {
namespace {

/// Builds the document as the library does, but refuses nesting beyond a depth. The library's own way to do that, a
/// callback, scans the parent container again at every closing brace, which makes many small objects quadratic.
class ShallowDocument final : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    ShallowDocument(Json& root, int deepestNesting, bool throwing)
        : json_sax_dom_parser(root, throwing), deepestNesting(deepestNesting), throwing(throwing) {}

    bool start_object(std::size_t size) { return Open() && json_sax_dom_parser::start_object(size); }
    bool start_array(std::size_t size) { return Open() && json_sax_dom_parser::start_array(size); }
    bool end_object() {
        --depth;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --depth;
        return json_sax_dom_parser::end_array();
    }

private:
    bool Open() {
        if (++depth <= deepestNesting) return true;
        if (throwing) throw Error(ErrorKind::Format, "The JSON text is nested too deeply.");
        return false;
    }

    const int deepestNesting;
    const bool throwing;
    int depth = 0;
};

}  // namespace

Json ParseJson(std::string_view text) {
    constexpr int deepestNesting = 200;  // containers; far fewer than would endanger the stack
    Json json;
    ShallowDocument document(json, deepestNesting, /*throwing=*/true);
    try {
        Json::sax_parse(text, &document, nlohmann::detail::input_format_t::json, /*strict=*/true,
                        /*ignore_comments=*/true);
    } catch (const Json::exception& error) {
        throw Error(ErrorKind::Format, error.what());
    }
    return json;
}

std::optional<Json> ParseStrictJson(std::string_view text, int deepestNesting) {
    Json json;
    ShallowDocument document(json, deepestNesting, /*throwing=*/false);
    const bool parsed = Json::sax_parse(text, &document, nlohmann::detail::input_format_t::json, /*strict=*/true,
                                        /*ignore_comments=*/false);
    return parsed && !document.is_errored() ? std::optional(std::move(json)) : std::nullopt;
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
