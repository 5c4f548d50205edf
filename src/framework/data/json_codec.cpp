#include "framework/data/json_codec.h"

#include <algorithm>
#include <charconv>
#include <compare>

#include "framework/data/text_utils.h"

namespace Norvane::JSON {
namespace {

constexpr std::string_view WHITE_SPACES = " \t\n\r";
constexpr std::string_view WHITE_SPACES_AND_COMA = " \t\n\r,";
constexpr std::string_view VALID_NUMBER_CHARACTERS = "+-.0123456789eE";
constexpr std::string_view FLOATING_POINT_NUMBER_TYPICAL_CHARACTERS = ".eE";
constexpr std::size_t DEFAULT_STRING_BUILDER_INITIAL_CAPACITY = 4096;
constexpr int significantDigits = 15;

// Side by side: a character, and the letter that stands for it after a backslash.
constexpr std::u16string_view escapedCharacters = u"\b\t\n\f\r\"\\";
constexpr std::string_view escapeLetters = "btnfr\"\\";

bool KeyIsLess(const Value& a, const Value& b) {
    if (a.Kind() == b.Kind()) {
        if (a.Is<std::string>()) return Culture::Current().Compare(a.ToString(), b.ToString()) < 0;
        if (a.Is<DateTime>()) return a.As<DateTime>() < b.As<DateTime>();
        if (a.Number()) return std::is_lt(std::strong_order(*a.Number(), *b.Number()));
    }
    throw Error::InvalidOperation(Format("Keys of type '{0}' and '{1}' have no order.", a.TypeName(), b.TypeName()));
}

struct Encoder {
    int indentedLevels = 0;
    bool sortKeys = false;
    std::string_view indentation;
    std::string text;

    void Write(const Value& value, int depth) {
        if (depth > maxNesting) throw Error::InvalidOperation("The value is nested too deeply, or contains itself.");
        switch (value.Kind()) {
            case ValueKind::Absent: text += "null"; break;
            case ValueKind::Map: WriteObject(*value.AsMap(), depth); break;
            case ValueKind::List:
                WriteContainer("[]", *value.AsList(), depth, [&](const Value& element) { Write(element, depth + 1); });
                break;
            case ValueKind::Boolean: text += value.As<bool>() ? "true" : "false"; break;
            case ValueKind::Int16:
            case ValueKind::UInt16:
            case ValueKind::Int32:
            case ValueKind::UInt32:
            case ValueKind::Int64:
            case ValueKind::UInt64: text += value.ToString(Culture::Invariant()); break;
            case ValueKind::Float:
            case ValueKind::Double:
                text += TextUtils::ToGeneralString(static_cast<double>(*value.Number()), significantDigits);
                break;
            default:
                if (const auto* serializable = dynamic_cast<const ISerializable*>(value.GetObject()))
                    return Write(serializable->Serialize(), depth);
                WriteString(value.ToString(Culture::Invariant()));
        }
    }

    void WriteString(std::string_view content) {
        text += '"';
        for (const char16_t unit : ToUtf16(content)) {
            if (const auto escape = escapedCharacters.find(unit); escape != std::u16string_view::npos) {
                text += {'\\', escapeLetters[escape]};
            } else if (unit >= u' ' && unit <= u'~') {
                text += static_cast<char>(unit);
            } else {
                text += Format("\\u{0:04x}", static_cast<unsigned>(unit));
            }
        }
        text += '"';
    }

    void WriteObject(const ValueMap& map, int depth) {
        const auto writeEntry = [&](const auto& entry) {
            Write(entry.first, depth + 1);
            text += ':';
            Write(entry.second, depth + 1);
        };
        if (!sortKeys) return WriteContainer("{}", map, depth, writeEntry);
        std::vector<std::pair<Value, Value>> entries(map.begin(), map.end());
        std::ranges::sort(entries, KeyIsLess, &std::pair<Value, Value>::first);
        WriteContainer("{}", entries, depth, writeEntry);
    }

    void WriteContainer(std::string_view brackets, const auto& elements, int depth, const auto& writeElement) {
        const bool isIndented = depth < indentedLevels;
        text += brackets.front();
        for (bool isFirst = true; const auto& element : elements) {
            if (!std::exchange(isFirst, false)) text += ',';
            if (isIndented) BreakLine(depth + 1);
            writeElement(element);
        }
        if (isIndented) BreakLine(depth);
        text += brackets.back();
    }

    void BreakLine(int depth) {
        text += '\n';
        for (int level = 0; level < depth; ++level) text += indentation;
    }
};

template <class T>
bool ParseWhole(std::string_view text, T& number, int base = 10) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

class Decoder {
public:
    explicit Decoder(std::string_view text) : rest(text) {}

    Value ReadValue(int depth) {
        Skip(WHITE_SPACES);
        if (rest.empty()) return {};
        if (Consume("\"")) return ReadString();
        if (Consume("[")) return depth < maxNesting ? ReadArray(depth + 1) : Fail();
        if (Consume("{")) return depth < maxNesting ? ReadObject(depth + 1) : Fail();
        if (Consume("true")) return true;
        if (Consume("false")) return false;
        return Consume("null") ? Value() : ReadNumber();
    }

private:
    Value ReadObject(int depth) {
        const auto map = MakeMap();
        for (Skip(WHITE_SPACES_AND_COMA); !Consume("}"); Skip(WHITE_SPACES_AND_COMA)) {
            if (rest.empty()) return Fail();
            const Value key = ReadValue(depth);
            if (failed) break;
            Skip(WHITE_SPACES);
            if (!Consume(":")) return Fail();
            const Value value = ReadValue(depth);
            if (failed) break;
            if (!key.IsAbsent()) (*map)[key] = value;
        }
        return map;
    }

    Value ReadArray(int depth) {
        const auto list = MakeList();
        for (Skip(WHITE_SPACES_AND_COMA); !Consume("]"); Skip(WHITE_SPACES_AND_COMA)) {
            if (rest.empty()) return Fail();
            const Value element = ReadValue(depth);
            if (failed) break;
            if (!element.IsAbsent()) list->push_back(element);
        }
        return list;
    }

    Value ReadString() {
        std::string content;
        while (!Consume("\"")) {
            if (rest.empty()) return Fail();
            if (!Consume("\\")) {
                content += Take(1);
            } else if (const auto character = ReadEscape()) {
                content += ToUtf8(*character);
            } else {
                return Fail();
            }
        }
        return content;
    }

    std::optional<std::u16string> ReadEscape() {
        if (Consume("/")) return u"/";
        if (!Consume("u")) {
            const auto escape = rest.empty() ? std::string_view::npos : escapeLetters.find(Take(1));
            if (escape == std::string_view::npos) return std::nullopt;
            return std::u16string{escapedCharacters[escape]};
        }
        const auto isIn = [](std::optional<char16_t> unit, int first, int last) {
            return unit >= first && unit <= last;
        };
        const auto unit = ReadUnit();
        if (!unit || isIn(unit, 0xDC00, 0xDFFF)) return std::nullopt;
        if (!isIn(unit, 0xD800, 0xDBFF)) return std::u16string{*unit};
        const auto lowSurrogate = Consume("\\u") ? ReadUnit() : std::nullopt;
        if (!isIn(lowSurrogate, 0xDC00, 0xDFFF)) return std::nullopt;
        return std::u16string{*unit, *lowSurrogate};
    }

    std::optional<char16_t> ReadUnit() {
        std::uint16_t unit = 0;
        if (rest.size() < 4 || !ParseWhole(Take(4), unit, 16)) return std::nullopt;
        return unit;
    }

    Value ReadNumber() {
        const std::string_view run = Take(rest.find_first_not_of(VALID_NUMBER_CHARACTERS));
        const auto real = Culture::Invariant().ParseDouble(run);
        if (!real) return Fail();
        if (run.find_first_of(FLOATING_POINT_NUMBER_TYPICAL_CHARACTERS) != std::string_view::npos) {
            if (std::isfinite(*real)) return *real;
        } else if (run.starts_with('-')) {
            if (std::int64_t number = 0; ParseWhole(run, number)) return number;
        } else if (std::uint64_t number = 0; ParseWhole(run.substr(run.starts_with('+')), number)) {
            return number;
        }
        return std::copysign(std::numeric_limits<double>::max(), *real);
    }

    std::string_view Take(std::size_t count) {
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(taken.size());
        return taken;
    }
    void Skip(std::string_view characters) { Take(rest.find_first_not_of(characters)); }
    bool Consume(std::string_view word) { return rest.starts_with(word) && !Take(word.size()).empty(); }

    Value Fail() {
        failed = true;
        return {};
    }

    std::string_view rest;
    bool failed = false;
};

}  // namespace

std::string Encode(const Value& data, bool humanReadable, bool sortDictionaryEntries, int humanReadableFormatMaxDepth,
                   std::string_view identionSequence) {
    Encoder encoder{humanReadable ? humanReadableFormatMaxDepth : 0, sortDictionaryEntries, identionSequence};
    encoder.text.reserve(DEFAULT_STRING_BUILDER_INITIAL_CAPACITY);
    encoder.Write(data, 0);
    return std::move(encoder.text);
}

Value Decode(std::string_view text) { return Decoder(text).ReadValue(0); }

}  // namespace Norvane::JSON
