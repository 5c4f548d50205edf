#include "engine/storage/files.h"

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
