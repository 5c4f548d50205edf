/*
 * Checks that preferences outlive a run, with Relaunch standing between one run and the next. The
 * tests also put damaged files or an obstacle in the data folder and look at what is kept, set
 * aside or reported.
 */
#include "engine/storage/preferences.h"

#include "engine/storage/files.h"
#include "support/world_test.h"

using namespace Engine;

using PreferencesTest = Testing::WorldTest;

TEST_F(PreferencesTest, EntriesKeepTheirTypesAcrossRuns) {
    Preferences::SetInt("int", -5);
    Preferences::SetFloat("float", 0.1f);
    // JSON has no number for infinity, so this entry needs a form of its own to come back.
    Preferences::SetFloat("endless", INFINITY);
    Preferences::SetString("text", "7");
    Preferences::SetString("gone", "soon");
    Relaunch();
    // Deleted in a later run, the entry must vanish from the stored file and not just from memory.
    Preferences::DeleteKey("gone");
    Relaunch();

    EXPECT_EQ(Preferences::GetInt("int"), -5);
    EXPECT_EQ(Preferences::GetFloat("float"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("endless"), INFINITY);
    EXPECT_EQ(Preferences::GetString("text"), "7");
    // Text that looks like a number is not converted; the default is returned.
    EXPECT_EQ(Preferences::GetInt("text", 3), 3);
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(PreferencesTest, EveryDamagedFileIsSetAside) {
    const auto file = dataFolder / Preferences::fileName;
    // The first text is cut off; the second is valid JSON, but an object is no preference. Even
    // then the good entry "a" is not kept.
    for (const char* damaged : {R"({"a": 1, "b")", R"({"a": 1, "b": {}})"}) {
        WriteFileAtomically(file, damaged);
        EXPECT_FALSE(Preferences::HasKey("a"));
        Preferences::SetInt("c", 1);
        Relaunch();
    }
    EXPECT_EQ(ReadTextFile(file.string() + ".damaged"), R"({"a": 1, "b")");
    // The second damaged file gets a name of its own, so it does not overwrite the first.
    EXPECT_EQ(ReadTextFile(file.string() + ".damaged2"), R"({"a": 1, "b": {}})");
    EXPECT_EQ(Preferences::GetInt("c"), 1);
}

TEST_F(PreferencesTest, ASaveTheDiskRefusesIsALoggedErrorAndTheChangesWaitForTheNext) {
    Preferences::SetInt("kept", 1);
    ASSERT_TRUE(Preferences::TrySave());
    Preferences::SetInt("kept", 2);
    // Something in the way of the file makes its rename fail as a full disk would.
    const auto file = dataFolder / Preferences::fileName;
    std::filesystem::rename(file, dataFolder / "aside");
    // A rename cannot put a file in the place of a folder.
    std::filesystem::create_directories(file / "in-the-way");

    EXPECT_FALSE(Preferences::TrySave());
    EXPECT_EQ(log.Take(LogKind::Error).size(), 1u);
    EXPECT_TRUE(log.Take(LogKind::Exception).empty());
    EXPECT_ERROR(Preferences::Save(), Io);

    std::filesystem::remove_all(file);
    Relaunch();
    // The file held 1 before the failed saves, so 2 shows that the change was still waiting.
    EXPECT_EQ(Preferences::GetInt("kept"), 2);
}
