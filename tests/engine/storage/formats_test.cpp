/*
 * Checks the readers and writers of the stored formats: encryption and Base64, JSON, property
 * lists, ZIP archives and SubRip subtitles. Good input must come out as expected or survive
 * writing and reading unchanged, while cut, altered or oversized input must end as a Format error.
 * Several limits are tried both at the bound and just past it. The SubRip reader moves forward
 * through its text, so there the order of the calls matters.
 */
#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/storage/property_list.h"
#include "engine/storage/subrip.h"
#include "engine/storage/zip.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::string_literals;
using testing::ElementsAre;

namespace {

std::string Repeat(const std::string& text, int count) { return Join(std::vector(count, text), ""); }

/// A binary property list of these objects, the first being the root.
Bytes BinaryList(const std::vector<std::string>& objects) {
    // The layout is the 8-byte header, the objects, a table of their offsets and a 32-byte
    // trailer. An object refers to another by its index in the given list.
    std::string file = "bplist00";
    std::string offsets;
    for (const std::string& object : objects) {
        // Each offset takes a single byte, so every object must start below 256; the first starts
        // at 8, right after the header.
        offsets += char(file.size());
        file += object;
    }
    // The trailer's numbers are 8 bytes, highest first, of which only the last is filled, so they
    // too must stay below 256. The two ones before them say that offsets and references are one
    // byte wide. Then follow the object count, the root's index 0 and the start of the offset
    // table.
    const auto number = [](std::size_t n) { return std::string(7, '\0') + char(n); };
    return ToBytes(file + offsets + "\0\0\0\0\0\0\1\1"s + number(objects.size()) + number(0) + number(file.size()));
}

}  // namespace

TEST(Crypto, AgreesWithOtherPrograms) {
    // Comparing with fixed results shows a mistake that encrypting and decrypting would share,
    // which a round trip would hide.
    EXPECT_EQ(Crypto::ToBase64(Crypto::Md5(AsBytes("abc"))), "kAFQmDzST7DWlj99KOF/cg==");

    const Bytes key = ToBytes("0123456789abcdef0123456789abcdef");
    const Bytes iv = ToBytes("fedcba9876543210");
    // These are 32 bytes for a text of 16: a text that fills its block gets a whole block of
    // padding. The 31 bytes tried below are no whole number of blocks.
    const Bytes cipher = Crypto::FromBase64("nGMo3Vx6lXAtZT533Yjznu0LmYN4BPqpCJ2ZDgw7FUE=");
    EXPECT_EQ(Crypto::AesEncrypt(AsBytes("sixteen letters!"), key, iv), cipher);
    EXPECT_EQ(Crypto::AesDecrypt(cipher, key, iv), ToBytes("sixteen letters!"));
    EXPECT_ERROR(Crypto::AesDecrypt(ByteView(cipher).first(31), key, iv), Format);
    // A wrong key of a proper length shows up as bad data, whereas the 16-byte key in the next
    // line is the caller's mistake and has its own error.
    EXPECT_ERROR(Crypto::AesDecrypt(cipher, Bytes(32), iv), Format);
    EXPECT_ERROR(Crypto::AesEncrypt(cipher, iv, iv), InvalidArgument);
}

TEST(Crypto, Base64KeepsEveryLengthAndRefusesOtherTexts) {
    // One, two and three bytes need two, one and no padding signs. The last text encodes to
    // +//+IQ==, so both signs beyond letters and digits occur. The line break added at the end
    // must be tolerated.
    for (const std::string& text : {""s, "\0"s, "a\0"s, "a\0\0"s, "\xFB\xFF\xFE!"s}) {
        EXPECT_EQ(Crypto::FromBase64(Crypto::ToBase64(AsBytes(text)) + "\n"), ToBytes(text));
    }
    // Refused are missing padding, padding in the wrong place or with more text after it, and
    // signs outside the alphabet, among them the hyphen of the URL variant.
    for (const char* text : {"abc", "a===", "ab=c", "ab==abcd", "ab!d", "abcd----"}) {
        EXPECT_ERROR(Crypto::FromBase64(text), Format) << text;
    }
}

TEST(Json, KeepsOrderAndLongNumbersAndReportsFaultsAsFormatErrors) {
    // The number is beyond 2^53, so passing through a double would lose its last digit, and z
    // before a shows that keys are not sorted. The byte order mark put in front is skipped and not
    // written back.
    const std::string text = R"({"z":639171864000000001,"a":null,"t":"ñ"})";
    const Json json = ParseJson("\xEF\xBB\xBF" + text);
    EXPECT_EQ(WriteJson(json), text);

    int kept = 7;
    // A null member counts as absent and leaves the field alone; a member of the wrong type is an
    // error.
    ReadMember(json, "a", kept);
    EXPECT_EQ(kept, 7);
    EXPECT_ERROR(ReadMember(json, "t", kept), Format);
    // The long text has balanced brackets, so its depth alone is wrong. It must be refused before
    // the nesting uses up the stack.
    for (const std::string& bad : {""s, "{\"a\":"s, Repeat("[", 100'000) + Repeat("]", 100'000)}) {
        EXPECT_ERROR(ParseJson(bad), Format);
    }
}

// How fast they parse is measured by brisko-bench (JsonParsesManySmallObjects).
TEST(Json, ManySmallObjectsParseWholeAndNestingStopsAtItsLimit) {
    const std::string many = "[" + Repeat(R"({"a":1},)", 199'999) + R"({"a":1}])";
    const Json json = ParseJson(many);
    EXPECT_EQ(json.size(), 200'000u);

    EXPECT_EQ(WriteJson(ParseJson(Repeat("[", 200) + "7" + Repeat("]", 200))),
              Repeat("[", 200) + "7" + Repeat("]", 200));
    EXPECT_ERROR(ParseJson(Repeat("[", 201) + Repeat("]", 201)), Format);
    EXPECT_ERROR(ParseJson(R"({"a": [{"b": {)" + Repeat(R"("c": [)", 300) + "]"), Format);
}

TEST(Json, ADocumentHoldsNoMoreValuesThanItsBoundWhateverTheirKind) {
    for (const std::string& one : {"7"s, R"({"a":"b"})"s}) {
        // The outer array is one value, and so is each element; an object is two, itself and its member's value.
        const int each = one.front() == '{' ? 2 : 1;
        const int count = static_cast<int>(maxJsonValues - 1) / each;
        // Fills the odd place that objects of two values cannot. With a bound of 10, 9 values
        // remain beside the outer array: four objects take 8 and one 0 takes the last.
        const std::string filler = Repeat("0,", static_cast<int>(maxJsonValues - 1) - count * each);
        const std::string atTheBound = "[" + filler + Repeat(one + ",", count - 1) + one + "]";
        EXPECT_NO_THROW(ParseJson(atTheBound)) << one;
        EXPECT_TRUE(ParseStrictJson(atTheBound, 3)) << one;
        // Puts one more element after the opening bracket, which makes exactly one value too many.
        // The strict parser reports that by its result, not by throwing.
        const std::string beyond = "[0," + atTheBound.substr(1);
        EXPECT_ERROR(ParseJson(beyond), Format) << one;
        EXPECT_FALSE(ParseStrictJson(beyond, 3)) << one;
    }
}

TEST(Json, ANumberBeyondItsFieldsRangeIsAFormatErrorAndLeavesTheField) {
    const Json json = ParseJson(R"({"huge":3.4e102,"big":4294967296,"minus":-1,"cut":-2.9,"edge":2147483647.5,
                                    "wide":1e39})");
    int number = 7;
    // 4294967296 is 2^32 and would become 0 if merely cut to 32 bits. The same member fits the
    // 64-bit field below, so the range is that of the field.
    for (const char* key : {"huge", "big"}) {
        EXPECT_ERROR(ReadMember(json, key, number), Format) << key;
        EXPECT_EQ(number, 7) << key;
    }
    unsigned count = 7;
    EXPECT_ERROR(ReadMember(json, "minus", count), Format);
    float ratio = 0;
    EXPECT_ERROR(ReadMember(json, "wide", ratio), Format);

    ReadMember(json, "cut", number);
    EXPECT_EQ(number, -2) << "a fraction is cut off";
    // The fraction goes before the range is judged: 2147483647.5 lies above the largest int but
    // fits once cut.
    ReadMember(json, "edge", number);
    EXPECT_EQ(number, 2147483647);
    std::int64_t ticks = 0;
    ReadMember(json, "big", ticks);
    EXPECT_EQ(ticks, 4294967296);
}

TEST(PropertyList, ReadsXmlAndBinaryWithKeysInFileOrder) {
    const std::string xml = R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>z</key><string>R&amp;B</string>
        <key>a</key><array><integer>-3</integer><real>1.5</real><true/><date>2026-06-15T12:00:00Z</date></array>
        </dict></plist>)";
    const auto root = ParsePropertyList(AsBytes(xml)).AsMap();
    EXPECT_THAT(*root, ElementsAre(testing::Pair(Value("z"), Value("R&B")), testing::Key(Value("a"))));
    EXPECT_THAT(*root->at("a").AsList(),
                ElementsAre(Value(std::int64_t{-3}), Value(1.5), Value(true), Value(DateTime(2026, 6, 15, 12))));

    // The root is a dictionary of one pair, with object 1 as its key and object 2 as its value.
    // That array names object 3 twice, a UTF-16 string of one letter, so an object may be shared
    // without being taken for a cycle.
    const Bytes binary = BinaryList({"\xD1\1\2", "Qk", "\xA2\3\3", "a\0\xF1"s});
    EXPECT_THAT(*ParsePropertyList(binary).AsMap()->at("k").AsList(), ElementsAre(Value("ñ"), Value("ñ")));
    for (std::size_t size = 0; size < binary.size(); ++size) {
        EXPECT_ERROR(ParsePropertyList(Bytes(binary.data(), binary.data() + size)), Format) << size;
    }
}

TEST(PropertyList, RefusesFilesThatWouldExhaustStackOrMemory) {
    std::vector<std::string> doubling;
    // Each of the 49 arrays names the next one twice, so fewer than 150 bytes of objects would
    // unfold into 2^49 values.
    for (char level = 1; level < 50; ++level) doubling.push_back("\xA2"s + level + level);
    doubling.emplace_back("\x09");
    const auto nested = [](int depth) {
        return ToBytes("<plist>" + Repeat("<array>", depth) + Repeat("</array>", depth) + "</plist>");
    };

    // The second file is an array whose only element is itself. Nesting of 100 is already refused,
    // so the limit lies below that.
    for (const Bytes& file : {BinaryList(doubling), BinaryList({"\xA1\0"s}), nested(100), nested(500'000),
                              ToBytes("<html>Sorry</html>"), ToBytes("<plist><dict><key>a")}) {
        EXPECT_ERROR(ParsePropertyList(file), Format);
    }
}

TEST(Zip, UnpacksWhatItWrote) {
    const std::vector<Zip::Entry> entries = {{"z/"}, {"a/año.txt", Bytes(100'000, 'x')}, {"empty"}};
    EXPECT_EQ(Zip::Read(Zip::Write(entries)), entries);
    EXPECT_THAT(Zip::Read(Zip::Write({})), testing::IsEmpty());

    const Testing::TemporaryFolder folder;
    // Two files are counted; the folder "z/" is created but not counted.
    EXPECT_EQ(Zip::Extract(Zip::Write(entries), folder / "new"), 2);
    // The limits are met exactly: 100'000 bytes, three entries with the folder included, and one
    // folder above año.txt.
    EXPECT_EQ(Zip::Extract(Zip::Write(entries), folder / "bounded", Zip::EscapingNames::Refuse,
                           {.bytes = 100'000, .entries = 3, .depth = 1}),
              2)
        << "at its limits";
    EXPECT_EQ(ReadFile(folder / "new/a/año.txt"), entries[1].content);
    EXPECT_TRUE(is_directory(folder / "new/z"));
}

TEST(Zip, AHostileOrDamagedArchiveLeavesTheDiskAlone) {
    const Testing::TemporaryFolder folder;
    // It comes first in the archives built from entries, so unpacking that wrote files before
    // checking the rest would leave it on the disk.
    const Zip::Entry good = {"good", Bytes(5000, 'x')};
    std::vector<Bytes> archives = {{}, ToBytes("<html>Sorry</html>")};
    for (const std::string& name : {"../x"s, "a/../../x"s, "..\\x"s, (folder / "x").string()}) {
        archives.push_back(Zip::Write({good, {name, ToBytes("x")}}));
    }
    const std::string whole(AsText(Zip::Write({good})));
    // In this central directory record the checksum starts at byte 16 and the unpacked size at
    // byte 24, lowest byte first. The huge size is thus 0x70000000, about 1.9 billion bytes
    // claimed for 5000.
    const std::size_t record = whole.find("PK\1\2");
    archives.push_back(ToBytes(whole.substr(0, whole.size() - 10)));
    archives.push_back(ToBytes(std::string(whole).replace(record + 16, 1, "!")));            // the checksum
    archives.push_back(ToBytes(std::string(whole).replace(record + 24, 4, "\0\0\0\x70"s)));  // a huge size
    archives.push_back(ToBytes(std::string(whole).replace(record + 24, 4, "\1\0\0\0"s)));    // too small a size

    for (const Bytes& archive : archives) EXPECT_ERROR(Zip::Extract(archive, folder / "deck"), Format);
    // Together the files hold 10'000 bytes, one more than the limit below, though each alone would
    // fit: the sum is what counts.
    const Bytes twoGood = Zip::Write({good, {"also-good", good.content}});
    const Bytes deep = Zip::Write({good, {"a/b/c", ToBytes("x")}});
    for (const auto& [archive, limits] :
         {std::pair(twoGood, Zip::Limits{.bytes = 9999}), std::pair(twoGood, Zip::Limits{.entries = 1}),
          std::pair(deep, Zip::Limits{.depth = 1})}) {
        EXPECT_ERROR(Zip::Extract(archive, folder / "deck", Zip::EscapingNames::Refuse, limits), Format);
    }
    EXPECT_TRUE(is_empty(folder.Path()));
}

TEST(SubRip, HandsOutBlocksAndGapsInOrder) {
    SubRipReader reader(
        "1\r\n00:00:01,000 --> 00:00:02,500\r\nTwo\r\nlines\r\n\r\n2\r\nno time\r\n\r\n"
        "3\r\n00:01:00,000 --> 00:01:01,000 X1:5\r\n42");
    std::vector<std::string> texts;
    // A block covers both its first and its last moment, here 1.0 and 2.5. The block without a
    // time is passed over, as is what follows the times in the third, and past the last block the
    // answer is null.
    for (const double seconds : {0.5, 1.0, 2.5, 3.0, 60.0, 62.0, 63.0}) {
        const SubtitleBlock* block = reader.BlockAt(seconds);
        texts.push_back(block ? block->text : "end");
    }
    EXPECT_THAT(texts, ElementsAre("", "Two\nlines", "Two\nlines", "", "42", "end", "end"));
}

TEST(SubRip, ABlankLeadsUpToEachBlockAndAPassedBlockGoesOneACall) {
    SubRipReader reader("1\n00:00:01,000 --> 00:00:02,500\nHello\nthere\n\n2\n00:00:04,000 --> 00:00:05,000\nBye\n");
    const SubtitleBlock* blank = reader.BlockAt(0.5);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->text, "");
    EXPECT_EQ(*reader.BlockAt(1.2), (SubtitleBlock{.index = 1, .from = 1, .to = 2.5, .text = "Hello\nthere"}));
    // Compares addresses: the gap between blocks gives the same blank object as the time before
    // the first one.
    EXPECT_EQ(reader.BlockAt(3), blank);
    EXPECT_EQ(reader.BlockAt(4.5)->text, "Bye");
    EXPECT_EQ(reader.BlockAt(6), nullptr);
    EXPECT_EQ(reader.BlockAt(0), nullptr);  // what is over stays over
}
