/*
 * Parses, writes and searches JSON on top of the nlohmann library. Both parsers send the library's
 * events through a builder that counts values and depth before it stores anything. `ParseJson`
 * accepts comments and throws the format error, while `ParseStrictJson` refuses comments and
 * answers bad text with an empty result.
 */
#include "engine/storage/json.h"

namespace Engine {
namespace {

/// Builds the document as the library does, but refuses nesting beyond a depth, and more values than `maxJsonValues`.
/// The library's own way to do that, a callback, scans the parent container again at every closing brace, which makes
/// many small objects quadratic.
class ShallowDocument final : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

    // `throwing` also goes to the base, so that syntax errors and exceeded limits are reported in
    // the same manner.
    ShallowDocument(Json& root, int deepestNesting, bool throwing)
        : json_sax_dom_parser(root, throwing), deepestNesting(deepestNesting), throwing(throwing) {}

    // These functions hide the base's rather than override them, so `sax_parse` must be given a
    // `ShallowDocument` pointer for the limits to apply. Counting comes first: a refused value is
    // never stored, and the false result stops the parser.
    bool null() { return Count() && Base::null(); }
    bool boolean(bool value) { return Count() && Base::boolean(value); }
    bool number_integer(Json::number_integer_t value) { return Count() && Base::number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Count() && Base::number_unsigned(value); }
    bool number_float(Json::number_float_t value, const std::string& text) {
        return Count() && Base::number_float(value, text);
    }
    bool string(std::string& value) { return Count() && Base::string(value); }
    bool binary(Json::binary_t& value) { return Count() && Base::binary(value); }
    // A container counts as a value besides its contents, so `[1,2]` counts as 3. Object keys are
    // not counted.
    bool start_object(std::size_t size) { return Count() && Open() && Base::start_object(size); }
    bool start_array(std::size_t size) { return Count() && Open() && Base::start_array(size); }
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
        // With a limit of 200, the 200th nested container passes and the 201st is refused.
        // `end_object` and `end_array` lower the depth again, so siblings do not add up.
        if (++depth <= deepestNesting) return true;
        return Refuse("The JSON text is nested too deeply.");
    }

    bool Count() { return ++values <= maxJsonValues || Refuse("The JSON text holds too many values."); }

    bool Refuse(const char* why) const {
        if (throwing) throw Error(ErrorKind::Format, why);
        return false;
    }

    const int deepestNesting;
    const bool throwing;
    int depth = 0;
    std::size_t values = 0;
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
        // Translates the library's exceptions, so callers meet a single error type; `Refuse`
        // throws that type already.
        throw Error(ErrorKind::Format, error.what());
    }
    return json;
}

std::optional<Json> ParseStrictJson(std::string_view text, int deepestNesting) {
    Json json;
    ShallowDocument document(json, deepestNesting, /*throwing=*/false);
    const bool parsed = Json::sax_parse(text, &document, nlohmann::detail::input_format_t::json, /*strict=*/true,
                                        /*ignore_comments=*/false);
    // Both tests count: a limit refused by `Refuse` shows only in `parsed`, as it does not mark
    // the document as errored.
    return parsed && !document.is_errored() ? std::optional(std::move(json)) : std::nullopt;
}

std::string WriteJson(const Json& json, int indent) {
    // Invalid UTF-8 is written as the replacement character instead of throwing. A negative indent
    // puts everything on one line.
    return json.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

// A null member counts as absent, and anything but an object has no members. The pointer leads
// into `object`, so it lasts only as long as that member does.
const Json* FindMember(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto member = object.find(std::string(key));
    return member == object.end() || member->is_null() ? nullptr : &*member;
}

}  // namespace Engine
