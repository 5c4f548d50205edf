#include "engine/storage/files.h"

#include <unistd.h>

#include "engine/base/text.h"
#include "support/world_test.h"

using namespace Engine;

TEST(Files, AWriteReplacesTheFileWholeOrLeavesNothingBehind) {
    const Testing::TemporaryFolder folder;
    WriteFileAtomically(folder / "a", "the first, longer text");
    WriteFileAtomically(folder / "a", "second");
    EXPECT_EQ(ReadTextFile(folder / "a"), "second");

    std::filesystem::create_directory(folder / "b");
    EXPECT_ERROR(WriteFileAtomically(folder / "b", "over a folder"), Io);
    EXPECT_ERROR(ReadFile(folder / "b"), Io);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST(Files, LeftoverTemporariesOfAWriterThatIsGoneAreRemovedAndNothingElse) {
    const Testing::TemporaryFolder folder;
    const auto deck = folder / "deck" / "en.lproj";
    std::filesystem::create_directories(deck);
    std::filesystem::create_directory(folder / ".2147483646-1.tmp");
    const std::string mine = Format(".{0}-7.tmp", ::getpid());
    for (const auto* name : {".2147483647-0.tmp", ".12x-3.tmp", ".2147483647-.tmp", "2147483647-1.tmp", ".tmp"}) {
        WriteFileAtomically(deck / name, "x");
    }
    WriteFileAtomically(folder / ".2147483647-12.tmp", "x");
    WriteFileAtomically(folder / mine, "being written");

    EXPECT_EQ(RemoveLeftoverTemporaries(folder.Path()), 2);
    EXPECT_FALSE(std::filesystem::exists(deck / ".2147483647-0.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / ".2147483647-12.tmp"));
    for (const auto* name : {".12x-3.tmp", ".2147483647-.tmp", "2147483647-1.tmp", ".tmp"}) {
        EXPECT_TRUE(std::filesystem::exists(deck / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(folder / mine));
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".2147483646-1.tmp"));
    EXPECT_EQ(RemoveLeftoverTemporaries(folder / "missing"), 0);
}
