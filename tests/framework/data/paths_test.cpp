
/*
 * Checks how paths and addresses are joined, escaped and converted, and how files are copied,
 * listed and pruned. The first test works on texts alone. The second builds a folder of files with
 * set ages, because pruning goes by the time of the last write.
 */
#include "engine/storage/files.h"
#include "framework/data/io_utils.h"
#include "support/world_test.h"

using namespace Norvane;
using testing::UnorderedElementsAre;

namespace {

class PathsTest : public Testing::WorldTest {};

TEST_F(PathsTest, PathsAndAddressesAreCombinedAndConverted) {
    // A slash is added only when neither side has one, and none is ever removed, so two of them
    // stay as "a//b". An empty first part adds no slash.
    const std::vector<std::tuple<std::string, std::string, std::string>> combined = {
        {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"a/", "/b", "a//b"}, {"", "b", "b"}};
    for (const auto& [a, b, expected] : combined) EXPECT_EQ(IOUtils::CombineEnginePath(a, b), expected) << a << b;

    // Names and values are paired by position, so lists of different lengths are refused. Without
    // pairs there is no question mark.
    EXPECT_EQ(IOUtils::FormGetURL("base", {"k1", "k2"}, {"a1", "a2"}), "base?k1=a1&k2=a2");
    EXPECT_EQ(IOUtils::FormGetURL("base", {}, {}), "base");
    EXPECT_ERROR(IOUtils::FormGetURL("base", {"k1", "k2"}, {"a1"}), InvalidArgument);
    // The second argument lists the signs left as they are. Other characters are escaped byte by
    // byte in UTF-8, so the accented letter becomes %C3%AD. The mail form has its own list, which
    // keeps '*' but not '~'.
    EXPECT_EQ(IOUtils::PercentEncode("Día 1/~*", "-._~"), "D%C3%ADa%201%2F~%2A");
    EXPECT_EQ(IOUtils::EscapeForMail("a+b *~"), "a%2Bb%20*%7E");

    EXPECT_TRUE(IOUtils::HasPathOneOfExtensions("photo.PNG", {".png"}));
    // A name that merely equals the extension without its dot does not have that extension.
    EXPECT_FALSE(IOUtils::HasPathOneOfExtensions("png", {".png"}));

    const std::string url = IOUtils::GetURLForPath("/tmp/my decks/a.zip");
    EXPECT_NE(url.find("%20"), std::string::npos) << url;
    EXPECT_TRUE(url.starts_with("file://")) << url;
    EXPECT_EQ(IOUtils::GetPathForURL(url), "/tmp/my decks/a.zip");
    EXPECT_EQ(PathExtensions::ToAbsoluteRemotePath("a\\b"), "/a/b");
}

TEST_F(PathsTest, FilesAreCopiedListedAndPrunedOldestFirst) {
    const auto folder = dataFolder / "a";
    IOUtils::CreateDirectory(folder / "b" / "c");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "b" / "c"));

    std::vector<IOUtils::Path> files;
    // f0 is set to 10 hours old and f4 to 6. The ages are set by hand since files written right
    // after each other may carry the same time.
    for (int i = 0; i < 5; ++i) {
        files.push_back(folder / Format("f{0}.txt", i));
        WriteFileAtomically(files.back(), "x");
        std::filesystem::last_write_time(files.back(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(10 - i));
    }
    // An existing target is left alone unless overwriting is asked for. The copy onto files[1] may
    // change its time, which does no harm because it is not in the list pruned below.
    EXPECT_FALSE(IOUtils::SafeFileCopy(files[0], files[1]));
    EXPECT_TRUE(IOUtils::SafeFileCopy(files[0], files[1], true));
    EXPECT_THAT(IOUtils::SafeGetDirectoryFiles(folder, "f?.txt"), testing::SizeIs(5));
    EXPECT_THAT(IOUtils::SafeGetDirectoryFiles(dataFolder / "missing"), testing::IsEmpty());

    // Out of age order on purpose of the check: from newest to oldest it is f4, f3, f2, f0, so a
    // limit of 2 deletes f2 and f0, and a limit of 5 deletes nothing.
    std::vector<IOUtils::Path> all = {files[3], files[0], files[4], files[2]};
    EXPECT_ERROR(IOUtils::LimitFilesToLatest(all, 0), ArgumentOutOfRange);
    IOUtils::LimitFilesToLatest(all, 5);
    EXPECT_THAT(IOUtils::SafeGetDirectoryFiles(folder, "f*.txt"), testing::SizeIs(5));
    IOUtils::LimitFilesToLatest(all, 2);
    // Of the four given, the two oldest went; files[1] was not among them.
    EXPECT_THAT(IOUtils::SafeGetDirectoryFiles(folder, "f*.txt"), UnorderedElementsAre(files[1], files[3], files[4]));
}

}  // namespace
