/*
 * Reads a binary or XML property list into a tree of `Value`s through libplist.
 * `ParsePropertyList` tells the form by its first bytes, runs the matching measure, lets libplist
 * parse, and then `Convert` walks the nodes, calling itself through the array and dictionary
 * converters. Lists that are too large, too deep or unparsable throw the format error.
 */
#include "engine/storage/property_list.h"

#include <plist/plist.h>

#include <cstdlib>

#include "engine/storage/big_endian.h"
#include "engine/storage/files.h"

// libplist sets no limits: deep nesting overflows its stack, and a binary list whose arrays share their children
// grows exponentially as it is read. So a file is measured before libplist sees it.
namespace Engine {
namespace {

// The root is at depth 0, so a value at depth 64 still passes and one at 65 is refused, in `Visit`
// and `Convert` alike.
constexpr int maxDepth = 64;
constexpr int maxXmlContainers = 20'000;  // bounds the depth without parsing
constexpr std::uint64_t maxUnpackedBytes = 64 << 20;
constexpr std::uint64_t bytesPerNode = 64;

Error Damaged(std::string_view reason) { return {ErrorKind::Format, Format("Unusable property list: {0}", reason)}; }

// Nesting can't be deeper than the number of opening tags. They are counted as plain text, so
// those inside comments or strings count too, which can only make the measure stricter.
void MeasureXml(std::string_view text) {
    int containers = 0;
    for (const std::string_view tag : {"<array", "<dict"}) {
        for (auto at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + 1)) ++containers;
    }
    if (containers > maxXmlContainers || text.size() > maxUnpackedBytes) throw Damaged("it is too large");
}

/// Walks the objects of a binary list as a reader would, and stops when they come to too much.
class BinaryMeasure {
public:
    explicit BinaryMeasure(ByteView file) : file(file) {}

    // The file ends in a 32-byte trailer; the eight bytes that start 16 from the end are the root
    // object's index.
    void Run() { Visit(FromEnd(16, 8), 0); }

private:
    std::uint64_t FromEnd(std::size_t distance, std::size_t size) const {
        return ReadBigEndian(file, file.size() - distance, size);
    }

    void Visit(std::uint64_t object, int depth) {
        enum Kind { Data = 0x4, Ascii = 0x5, Utf16 = 0x6, Array = 0xA, Set = 0xC, Dictionary = 0xD };
        constexpr std::uint64_t longCount = 0xF;

        std::uint64_t at = ReadBigEndian(file, offsetTable + object * offsetSize, offsetSize);
        const std::uint64_t marker = ReadBigEndian(file, at++, 1);
        const std::uint64_t kind = marker >> 4;
        const bool isContainer = kind == Array || kind == Set || kind == Dictionary;
        // For other kinds, such as numbers and dates, the low four bits are not a count of what
        // follows.
        std::uint64_t count = isContainer || kind == Data || kind == Ascii || kind == Utf16 ? marker & 0xF : 0;
        if (count == longCount) {
            // A count of 15 or more follows as an integer with a marker of its own, whose low bits
            // give the size as a power of two. The bytes AF 10 14 are an array with a one-byte
            // count, 20.
            const std::uint64_t size = 1U << (ReadBigEndian(file, at++, 1) & 0xF);
            if (size > sizeof count) throw Damaged("it is too large");
            count = ReadBigEndian(file, at, size);
            at += size;
        }
        // An object is charged each time it is reached, so one shared by ten parents costs ten
        // times, as it will once unpacked. The cap on `count` keeps the sum from wrapping.
        total += bytesPerNode + std::min(count, maxUnpackedBytes);
        // Must come before the children are visited: it ends a list that contains itself, and it
        // bounds `count`, so doubling it below can't overflow.
        if (depth > maxDepth || total > maxUnpackedBytes) throw Damaged("it is too large");

        // A dictionary stores a key reference and a value reference per entry, so 3 entries make 6
        // children.
        const std::uint64_t children = isContainer ? count * (kind == Dictionary ? 2 : 1) : 0;
        for (std::uint64_t i = 0; i < children; ++i) {
            Visit(ReadBigEndian(file, at + i * referenceSize, referenceSize), depth + 1);
        }
    }

    // Must stay the first field, since the initialisers below already read from it.
    ByteView file;
    std::uint64_t offsetSize = FromEnd(26, 1);
    std::uint64_t referenceSize = FromEnd(25, 1);
    std::uint64_t offsetTable = FromEnd(8, 8);
    std::uint64_t total = 0;
};

template <class T>
using Malloced = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
T Read(plist_t node, void (*getter)(plist_t, T*)) {
    // Starts from zero, so the result is defined even if the getter writes nothing.
    T value = {};
    getter(node, &value);
    return value;
}

// The view points into the node's own memory and lasts only as long as the tree. The length comes
// from libplist, so data may contain zero bytes.
std::string_view ReadText(plist_t node, const char* (*getter)(plist_t, std::uint64_t*)) {
    std::uint64_t length = 0;
    const char* text = getter(node, &length);
    return text ? std::string_view(text, length) : std::string_view();
}

Value Convert(plist_t node, int depth);

Value ConvertArray(plist_t node, int depth) {
    auto list = MakeList();
    const Malloced<void> iterator(Read(node, &plist_array_new_iter), &std::free);
    for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(node, iterator.get(), &item);
        // libplist leaves the item null after the last one.
        if (!item) return list;
        list->push_back(Convert(item, depth + 1));
    }
}

Value ConvertDictionary(plist_t node, int depth) {
    auto map = MakeMap();
    const Malloced<void> iterator(Read(node, &plist_dict_new_iter), &std::free);
    for (;;) {
        char* name = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator.get(), &name, &item);
        // Each name is a fresh allocation, so it gets its owner before the return below and before
        // `Convert`, which can throw.
        const Malloced<char> key(name, &std::free);
        if (!item || !key) return map;
        (*map)[key.get()] = Convert(item, depth + 1);
    }
}

DateTime ConvertDate(plist_t node) {
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    // Property lists count dates from the start of 2001, so 86,400 is 2 January 2001. The fraction
    // of a second is dropped.
    return DateTime(2001, 1, 1) + TimeSpan::FromSeconds(seconds);
}

Value Convert(plist_t node, int depth) {
    if (depth > maxDepth) throw Damaged("it is nested too deeply");
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: return Read(node, &plist_get_bool_val) != 0;
        // libplist hands out the 64 bits as unsigned; the cast gives negative numbers back their
        // sign.
        case PLIST_UINT: return static_cast<std::int64_t>(Read(node, &plist_get_uint_val));
        case PLIST_REAL: return Read(node, &plist_get_real_val);
        case PLIST_STRING: return ReadText(node, &plist_get_string_ptr);
        case PLIST_DATA: return Value::From(ToBytes(ReadText(node, &plist_get_data_ptr)));
        case PLIST_DATE: return ConvertDate(node);
        case PLIST_ARRAY: return ConvertArray(node, depth);
        case PLIST_DICT: return ConvertDictionary(node, depth);
        default: return {};
    }
}

}  // namespace

Value ParsePropertyList(ByteView file) {
    const std::string_view text = AsText(file);
    plist_t parsed = nullptr;
    if (text.starts_with("bplist00")) {
        BinaryMeasure(file).Run();
        plist_from_bin(text.data(), static_cast<std::uint32_t>(text.size()), &parsed);
    } else {
        MeasureXml(text);
        const std::string xml(WithoutByteOrderMark(text));
        // `MeasureXml` has already held the text to 64 MiB, so the length fits 32 bits.
        plist_from_xml(xml.c_str(), static_cast<std::uint32_t>(xml.size()), &parsed);
    }
    // Frees the whole tree, also when `Convert` throws. Parsing that fails is recognised by the
    // null root.
    const std::unique_ptr<void, decltype(&plist_free)> root(parsed, &plist_free);
    if (!root) throw Damaged("it can't be parsed");
    return Convert(root.get(), 0);
}

}  // namespace Engine
