/*
 * Plays whole launches against a local server that hands out sound, damaged, oversized and
 * ill-marked deck packages, and then looks at the disk, the stored versions and the server's
 * requests. Each test puts packages on the server, calls Install with list entries and may call
 * Relaunch and Install again; the server and the data folder outlive a relaunch, while GameData
 * does not. The file calls defined at the end replace the C library's in this program, so that a
 * Locked object can make one folder refuse changes.
 */
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <mutex>
#include <random>

#include "content/content_test.h"
#include "content/decks/custom_deck_data_manager.h"
#include "content/decks/deck_data_loading_manager.h"
#include "content/decks/format/deck_folder.h"
#include "content/decks/format/stored_json.h"
#include "content/decks/load_cards_from_disk_command.h"
#include "content/decks/version_list_commands.h"
#include "content/remote/download_deck_list_command.h"
#include "engine/base/application.h"
#include "engine/storage/files.h"
#include "engine/storage/zip.h"
#include "framework/data/preferences_data_store.h"
#include "product/brisko_local_data.h"

using namespace Brisko;
using Result = BaseCommand::Result;
using testing::Contains;
using testing::Not;

namespace {

// What follows its last dot is the short id, so tests name a deck "Animals" and join the two for
// folder names and stored versions.
constexpr const char* prefix = "com.nq.Dovia.Brisko.Deck.";
constexpr const char* deckListPath = "/brisko/com.nq.Dovia.Brisko.Decks.plist";

// Copies just the characters, without a closing zero, so a file made from it has exactly the
// length of the text.
Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Nothing is escaped. An empty address gives an empty element, which is how a test lists a deck
// that has no package.
std::string Entry(const std::string& shortId, int version, const std::string& address) {
    return Format(
        "<dict><key>DeckIdentifier</key><string>{0}{1}</string><key>ContentVersion</key><string>{2}</string>"
        "<key>DownloadContentsURL</key><string>{3}</string></dict>",
        prefix, shortId, version, address);
}

std::string DeckList(const std::vector<std::string>& entries) {
    std::string list = R"(<?xml version="1.0"?><plist version="1.0"><dict><key>Decks</key><array>)";
    for (const auto& entry : entries) list += entry;
    return list + "</array></dict></plist>";
}

/// The folder that, while a `Locked` lives, refuses to lose or gain an entry and to be moved, as on a disk gone
/// read-only. The file calls below refuse for it whoever runs the test, root too, and need no rights of their own.
std::mutex lockedMutex;
// Empty means that nothing is locked. Guarded by lockedMutex, since files are also written beside
// the main thread, and holds one folder at a time.
std::filesystem::path lockedFolder;

/// The absolute path that `name` names, relative to the folder open as `folder`.
std::filesystem::path Resolved(int folder, const char* name) {
    // Works on the text of the path, so the file need not exist. With a folder open on /d, the
    // name "a/../b" gives /d/b.
    const std::filesystem::path path(name);
    if (path.is_absolute()) return path.lexically_normal();
    // On an error the base stays empty and a relative name stays relative. It then matches no
    // locked folder, whose path starts at the root, and the call is handed on.
    std::error_code error;
    const std::filesystem::path base = folder == AT_FDCWD
                                           ? std::filesystem::current_path(error)
                                           : std::filesystem::read_symlink(Format("/proc/self/fd/{0}", folder), error);
    return (base / path).lexically_normal();
}

/// Is the path the locked folder or inside it. Its links are resolved up to its last part, as the locked folder's
/// are, so that a temporary folder reached through a link is still the one locked.
bool IsLocked(const std::filesystem::path& given) {
    // The last part is left unresolved because removing or renaming a link acts on the link itself
    // and not on its target.
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::weakly_canonical(given.parent_path(), error);
    const std::filesystem::path path = error ? given : parent / given.filename();
    const std::scoped_lock lock(lockedMutex);
    // Without this check an empty locked path would match everything, since there would be no part
    // left to differ.
    if (lockedFolder.empty()) return false;
    // Compares whole parts and not characters: with /d/Animals locked, /d/Animals/Back.png is
    // inside, /d/Animals2 is not, and /d alone ends too early to match.
    const auto [end, unused] = std::mismatch(lockedFolder.begin(), lockedFolder.end(), path.begin(), path.end());
    return end == lockedFolder.end();
}

// Function is the plain function type, such as int(const char*), and the result is a pointer to
// it. The type must agree with the real call, as nothing checks the cast.
template <class Function>
Function* Next(const char* name) {
    static_assert(std::is_function_v<Function>);
    // RTLD_NEXT skips the definition in this program and finds the one after it, the C library's.
    // Calling the name directly would come back to the same function without end.
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

// Answers as a refused system call does. The "Operation not permitted" that a test looks for in
// the log is the text of this errno.
int Refused() {
    errno = EPERM;
    return -1;
}

/// Locks a folder, as a file system that went read-only under the game would, for as long as it lives.
class Locked {
public:
    // Stores the path with its links resolved, to match what IsLocked compares, and therefore
    // throws if the folder does not exist. A second lock would replace the first.
    explicit Locked(const std::filesystem::path& folder) {
        const std::scoped_lock lock(lockedMutex);
        lockedFolder = std::filesystem::canonical(folder);
    }
    // A copy would clear the lock when it ended, while the first object was still meant to hold
    // it.
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    ~Locked() {
        const std::scoped_lock lock(lockedMutex);
        lockedFolder.clear();
    }
};

/// Installs whatever deck list the host gives, as start-up does, and watches what it leaves on the disk.
class DeckInstallTest : public Testing::ContentTest {
protected:
    // The directive makes nginx answer one address with status 500; the other packages are files
    // that the tests put there.
    DeckInstallTest() : ContentTest("location = /decks/broken.zip { return 500; }") {
        Start();
        const auto animals = Application::PackagedAssetsPath() / "Decks" / (std::string(prefix) + "Animals.zip");
        // The archive is kept as a string of raw bytes, from which the tests derive their altered
        // packages.
        animalsZip = ReadTextFile(animals);
        server.Put("/decks/animals.zip", animalsZip);
        // A folder that belongs to no deck, there to show that no package writes outside its own
        // place.
        std::filesystem::create_directories(dataFolder / "neighbour");
        WriteFileAtomically(dataFolder / "neighbour/keep.txt", "mine");
    }

    // The server is a member and keeps its files, so packages put there before a relaunch can
    // still be fetched after it.
    void Relaunch() {
        Testing::ContentTest::Relaunch();
        Start();
    }

    // Spawns nothing, since the base has already added the timers, and leaves an empty registry
    // apart from GameData and the local data.
    void Start() {
        components = std::make_shared<GameComponents>();
        gameData = std::make_shared<GameData>();
        components->Register(gameData);
        components->Register(std::make_shared<BriskoLocalData>(std::make_shared<PreferencesDataStore>()));
    }

    /// Start-up's part: the list, the installed versions, then every deck, and the stored copies written beside it.
    void Install(const std::vector<std::string>& entries) {
        // Each call replaces the list on the server, so an Install describes the whole list of
        // that launch and not an addition to it.
        server.Put(deckListPath, DeckList(entries));
        const auto deckList = std::make_shared<DownloadDeckListCommand>();
        ASSERT_EQ(Run(deckList), Result::Success);
        components->Register(deckList->deckConfigList);
        const auto versions =
            std::make_shared<LoadVersionListFromDiskCommand>(DeckDataLoadingManager::CONTENT_LIST_FILENAME);
        // The result is not checked, unlike that of the deck list, and contentList is used in
        // either case. It must therefore not be null even after a failed read.
        Run(versions);
        gameData->contentList = versions->contentList;
        gameData->contentList->Init();
        const auto manager = std::make_shared<DeckDataLoadingManager>(components);
        // Success is that of the walk over the list, not of each deck: it is expected even where
        // packages are refused. Single decks are judged by IsLoaded.
        EXPECT_EQ(Run(std::make_shared<LoadDeckDataCommand>(components, manager), 60), Result::Success);
        StepFrames();  // a frame waits for the work beside the main thread
    }

    /// The packaged deck whose back the archive marks with the Unix `mode`, and holds `content` (a link's target)
    /// where one is given.
    std::string AnimalsWithBackMarked(mode_t mode, const char* content = nullptr) const {
        // The content is swapped first. The archive is then opened again in memory with libzip,
        // which can set the mode on the entry.
        auto entries = Zip::Read(AsBytes(animalsZip));
        for (auto& entry : entries) {
            if (entry.name == "Back.png" && content) entry.content = BytesOf(content);
        }
        Bytes written = Zip::Write(entries);
        zip_error_t error;
        zip_error_init(&error);
        // The 0 leaves the buffer with "written", which must live as long as libzip may read from
        // it.
        zip_source_t* source = zip_source_buffer_create(written.data(), written.size(), 0, &error);
        // Opening the archive hands the source over, and closing would release it. The extra
        // reference keeps it alive, so that the new bytes can be read out afterwards.
        zip_source_keep(source);
        zip_t* archive = zip_open_from_source(source, 0, &error);
        const zip_int64_t back = zip_name_locate(archive, "Back.png", 0);
        // A Unix mode sits in the upper 16 bits of the external attributes: a FIFO with 0644 is
        // 0x11A4 and is stored as 0x11A40000.
        EXPECT_EQ(zip_file_set_external_attributes(archive, back, 0, ZIP_OPSYS_UNIX, mode << 16), 0);
        // Only closing writes the change into the source, so the size and the bytes must be read
        // after this.
        EXPECT_EQ(zip_close(archive), 0);
        zip_stat_t status;
        zip_source_stat(source, &status);
        std::string marked(status.size, '\0');
        zip_source_open(source);
        zip_source_read(source, marked.data(), marked.size());
        zip_source_close(source);
        // Gives up the reference kept above, the last one once the archive is closed.
        zip_source_free(source);
        return marked;
    }

    /// The packaged deck with another English title.
    std::string AnimalsTitled(const std::string& title) const {
        // Replaces the whole English text file, so that it holds just a title and a description,
        // and leaves the other entries as they are. The title goes in unescaped.
        auto entries = Zip::Read(AsBytes(animalsZip));
        for (auto& entry : entries) {
            if (entry.name != "en.lproj/Deck.strings") continue;
            entry.content = BytesOf(R"(<?xml version="1.0"?><plist version="1.0"><dict><key>DeckTitle</key><string>)" +
                                    title + "</string><key>DeckDescription</key><string>New.</string></dict></plist>");
        }
        return std::string(AsText(Zip::Write(entries)));
    }

    /// The packaged deck with one more file.
    std::string AnimalsWith(Zip::Entry extra) const {
        // The extra entry is added at the end and nothing is replaced.
        auto entries = Zip::Read(AsBytes(animalsZip));
        entries.push_back(std::move(extra));
        return std::string(AsText(Zip::Write(entries)));
    }

    // Needs a deck that is known and has English texts, as neither lookup is checked here.
    std::string Title(const std::string& shortId) const {
        return gameData->GetDeckDataShortId(shortId)->GetLocalizedData(Language::ENGLISH)->title;
    }

    /// Of every file in the data folder.
    std::uintmax_t BytesKept() const {
        // Adds up contents alone, so a thousand files of one byte hardly show. NamesKept covers
        // that side.
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder.Path())) {
            if (entry.is_regular_file()) bytes += entry.file_size();
        }
        return bytes;
    }

    /// Files and folders alike, each of which takes room of its own on the disk however small it is.
    std::size_t NamesKept() const {
        const std::filesystem::recursive_directory_iterator all(dataFolder.Path());
        return static_cast<std::size_t>(std::distance(begin(all), end(all)));
    }

    // False for a deck that is not known as well as for one whose loading failed.
    bool IsLoaded(const std::string& shortId) const {
        const auto deck = gameData->GetDeckDataShortId(shortId);
        return deck && deck->isSuccessfullyLoaded;
    }

    // Reads the file again instead of asking gameData, so it gives what the next launch would
    // find. 0 means that no version was stored.
    int StoredVersion(const std::string& shortId) {
        LoadVersionListFromDiskCommand versions(DeckDataLoadingManager::CONTENT_LIST_FILENAME);
        versions.Execute();
        versions.contentList->Init();
        return versions.contentList->GetVersion(prefix + shortId);
    }

    // Taking the requests also empties the server's list, so a call whose result is dropped marks
    // the start of a new count.
    std::vector<std::string> Gets() {
        std::vector<std::string> gets;
        for (const auto& request : server.TakeRequests()) {
            // "GET /decks/" is 11 characters long, so "GET /decks/animals.zip" leaves
            // "animals.zip". Requests for the deck list are passed over.
            if (request.starts_with("GET /decks/")) gets.push_back(request.substr(11));
        }
        return gets;
    }

    std::string animalsZip;
    std::shared_ptr<GameComponents> components;
    std::shared_ptr<GameData> gameData;
};

// Puts one good deck among many bad ones in a single list. None of the bad ones may stop the walk,
// store a version or write outside its folder.
TEST_F(DeckInstallTest, WhateverTheHostGivesTheGoodDecksArriveAndNothingElseIsTouched) {
    server.Put("/decks/page.zip", "<html><body>Moved</body></html>");
    // Half the archive has lost its directory, which a zip file keeps at its end.
    server.Put("/decks/cut.zip", animalsZip.substr(0, animalsZip.size() / 2));
    server.Put("/decks/empty.zip", AsText(Zip::Write({Zip::Entry{"folder/", {}}})));
    // Seen from a deck's folder inside the data folder, the first name leads to the neighbour and
    // the second out of the data folder altogether.
    server.Put("/decks/escape.zip",
               AsText(Zip::Write({{"../neighbour/keep.txt", BytesOf("theirs")}, {"../../outside.txt", BytesOf("x")}})));
    // Besides the prepared packages, "Gone" is not on the server, "Local" names a file on this
    // machine, and the last entry's id "..", taken as a folder name, would be the parent of the
    // data folder.
    Install({Entry("Animals", 1, server.Url("/decks/animals.zip")), Entry("Page", 1, server.Url("/decks/page.zip")),
             Entry("Cut", 1, server.Url("/decks/cut.zip")), Entry("Empty", 1, server.Url("/decks/empty.zip")),
             Entry("Escape", 1, server.Url("/decks/escape.zip")), Entry("Gone", 1, server.Url("/decks/gone.zip")),
             Entry("Local", 1, "file:///etc/hostname"),
             "<dict><key>DeckIdentifier</key><string>..</string><key>DownloadContentsURL</key><string>" +
                 server.Url("/decks/animals.zip") + "</string></dict>"});

    EXPECT_TRUE(IsLoaded("Animals"));
    for (const char* bad : {"Page", "Cut", "Empty", "Escape", "Gone", "Local"}) {
        EXPECT_FALSE(IsLoaded(bad)) << bad;
        EXPECT_EQ(StoredVersion(bad), 0) << bad;
    }
    EXPECT_EQ(StoredVersion("Animals"), 1);
    EXPECT_EQ(ReadTextFile(dataFolder / "neighbour/keep.txt"), "mine");
    EXPECT_FALSE(std::filesystem::exists(dataFolder.Path().parent_path() / "outside.txt"));
    // Also looks one level further in, where the file would land if a package were unpacked in a
    // folder below the deck's place.
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "outside.txt"));

    const auto gets = Gets();
    EXPECT_EQ(std::ranges::count(gets, "empty.zip"), 1) << "a package that holds nothing is given up for the run";
    EXPECT_EQ(std::ranges::count(gets, "animals.zip"), 1);
    log.Take(LogKind::Error);
}

// Two decks start from the same bytes and only one has its version raised, so the requests of the
// second launch show which one was renewed.
TEST_F(DeckInstallTest, ARaisedVersionRenewsThatDeckAloneAndDropsWhatWasMadeFromTheOldOne) {
    server.Put("/decks/other.zip", animalsZip);
    Install({Entry("Animals", 1, server.Url("/decks/animals.zip")), Entry("Other", 1, server.Url("/decks/other.zip"))});
    ASSERT_TRUE(IsLoaded("Animals") && IsLoaded("Other"));
    EXPECT_TRUE(DeckFolder::HasFile(dataFolder / (std::string(prefix) + "Animals") / "data.json"));
    // Drops the requests of the first launch, so that the next check sees only those of the
    // second.
    Gets();

    // The new package has another title; the stored values of the old one must not hide it.
    server.Put("/decks/animals2.zip", AnimalsTitled("Beasts"));
    Relaunch();
    Install(
        {Entry("Animals", 2, server.Url("/decks/animals2.zip")), Entry("Other", 1, server.Url("/decks/other.zip"))});
    EXPECT_THAT(Gets(), testing::ElementsAre("animals2.zip"));
    ASSERT_TRUE(IsLoaded("Animals") && IsLoaded("Other"));
    // The title comes from the texts that the first launch had stored in data.json, so a copy left
    // over from version 1 would still show the old one.
    EXPECT_EQ(Title("Animals"), "Beasts");
    EXPECT_EQ(StoredVersion("Animals"), 2);
}

// Offers version 2 in several unusable forms. After each, the deck of version 1 must still load
// with its title, and its stored version must remain 1 so that the update stays due.
TEST_F(DeckInstallTest, AFailedUpdateKeepsTheInstalledDeckUntilAWholeNewOneTakesItsPlace) {
    Install({Entry("Animals", 1, server.Url("/decks/animals.zip"))});
    const std::string title = Title("Animals");
    auto backless = Zip::Read(AsBytes(animalsZip));
    std::erase_if(backless, [](const Zip::Entry& entry) { return entry.name == "Back.png"; });
    server.Put("/decks/backless.zip", AsText(Zip::Write(backless)));
    server.Put("/decks/cut.zip", animalsZip.substr(0, animalsZip.size() / 2));
    // 5 << 20 is 5,242,880 zero bytes, which pack down to very little: the download is small and
    // only the unpacked size is too large.
    server.Put("/decks/bomb.zip", AnimalsWith({"Additions/padding.bin", Bytes(std::size_t{5} << 20, 0)}));

    // The last names no package at all.
    for (const std::string update : {"broken.zip", "gone.zip", "cut.zip", "backless.zip", "bomb.zip", ""}) {
        // Each form gets a launch of its own, because a package that failed may be given up for
        // the rest of a run.
        Relaunch();
        Install({Entry("Animals", 2, update.empty() ? "" : server.Url("/decks/" + update))});
        EXPECT_TRUE(IsLoaded("Animals")) << update;
        EXPECT_EQ(Title("Animals"), title) << update;
        EXPECT_EQ(StoredVersion("Animals"), 1) << update << ": the next launch tries again";
    }

    server.Put("/decks/animals2.zip", AnimalsTitled("Beasts"));
    Relaunch();
    Install({Entry("Animals", 2, server.Url("/decks/animals2.zip"))});
    EXPECT_EQ(Title("Animals"), "Beasts");
    EXPECT_EQ(StoredVersion("Animals"), 2);
    EXPECT_TRUE(DeckFolder::HasFile(dataFolder / (std::string(prefix) + "Animals") / "Back.png"));
    // Searches the whole data folder by file name, so a half-unpacked copy or an old folder moved
    // aside would show up as a second back.
    std::vector<std::string> backs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder.Path())) {
        if (entry.path().filename() == "Back.png") backs.push_back(entry.path());
    }
    EXPECT_EQ(backs.size(), 1u) << "no copy of a deck is left beside its folder";
    log.Take(LogKind::Error);
}

// Tries four kinds of excess: a large unpacked size, a large download, many names and deep
// folders. What counts afterwards is what is left on the disk, in bytes and in names.
TEST_F(DeckInstallTest, PackagesBeyondWhatADeckNeedsAreRefusedAndLeaveNothingBehind) {
    // Zeros pack into a few kilobytes; noise packs into as much as it is.
    server.Put("/decks/bomb.zip", AnimalsWith({"Additions/padding.bin", Bytes(std::size_t{5} << 20, 0)}));
    Bytes noise(std::size_t{5} << 20);
    // The fixed seed gives the same bytes on every run, so the size of the packed archive does not
    // vary.
    std::mt19937 random(7);
    std::ranges::generate(noise, [&random] { return static_cast<std::uint8_t>(random()); });
    server.Put("/decks/big.zip", AnimalsWith({"Additions/noise.bin", noise}));

    // Tiny files fill a disk with names rather than bytes: a thousand one-byte files take 4 MB and a thousand inodes.
    auto tiny = Zip::Read(AsBytes(animalsZip));
    // The names are the numbers 0 to 999, so no entry replaces another and each takes a place in
    // the folder.
    for (int i = 0; i < 1000; ++i) tiny.push_back({Format("Additions/{0}", i), BytesOf("x")});
    server.Put("/decks/tiny.zip", AsText(Zip::Write(tiny)));
    server.Put("/decks/deep.zip", AnimalsWith({"Additions/a/b/c/d/e.txt", BytesOf("x")}));

    std::vector<std::string> entries = {Entry("Animals", 1, server.Url("/decks/animals.zip")),
                                        Entry("Big", 1, server.Url("/decks/big.zip")),
                                        Entry("Deep", 1, server.Url("/decks/deep.zip"))};
    // Several decks share each package, so leftovers would add up: six bombs to 30 MB and six tiny
    // decks to six thousand names.
    constexpr int bombs = 6;
    for (int i = 0; i < bombs; ++i) {
        entries.push_back(Entry(Format("Bomb{0}", i), 1, server.Url("/decks/bomb.zip")));
        entries.push_back(Entry(Format("Tiny{0}", i), 1, server.Url("/decks/tiny.zip")));
    }
    Install(entries);

    EXPECT_TRUE(IsLoaded("Animals"));
    for (const char* refused : {"Big", "Deep"}) EXPECT_FALSE(IsLoaded(refused)) << refused;
    for (int i = 0; i < bombs; ++i) {
        EXPECT_FALSE(IsLoaded(Format("Bomb{0}", i))) << i;
        EXPECT_FALSE(IsLoaded(Format("Tiny{0}", i))) << i;
    }
    // One real deck and the lists; each bomb would add 5 MB, each tiny deck a thousand names.
    EXPECT_LT(BytesKept(), std::uintmax_t{3} << 20);
    // Each bound lies below what one refused package would leave, 3 MB against 5 and 100 names
    // against 1000, so a single leftover is enough to fail.
    EXPECT_LT(NamesKept(), 100u);
    // The package of noise is cut off as it arrives, at a deck's bound, rather than held whole and then refused.
    EXPECT_THAT(
        log.Take(LogKind::Error),
        testing::Not(testing::Contains(testing::AllOf(testing::HasSubstr("unpack"), testing::HasSubstr("big.zip")))));
}

// Two kinds of damage with two remedies: a broken data.json is made anew from the deck's other
// files without a request, while a lost picture can come only from the package.
TEST_F(DeckInstallTest, ADamagedFolderIsFetchedAgainOnceAndADamagedDataFileIsRebuilt) {
    Install({Entry("Animals", 1, server.Url("/decks/animals.zip"))});
    const auto folder = dataFolder / (std::string(prefix) + "Animals");
    const std::string title = gameData->GetDeckDataShortId("Animals")->GetLocalizedData(Language::ENGLISH)->title;
    Gets();

    // The text stops in the middle of the object, as after a write that was cut off.
    WriteFileAtomically(folder / "data.json", "{\"deckId\": ");
    Relaunch();
    Install({Entry("Animals", 1, server.Url("/decks/animals.zip"))});
    EXPECT_THAT(Gets(), testing::IsEmpty());
    ASSERT_TRUE(IsLoaded("Animals"));
    EXPECT_EQ(gameData->GetDeckDataShortId("Animals")->GetLocalizedData(Language::ENGLISH)->title, title);
    EXPECT_NO_THROW(ReadTextFile(folder / "data.json"));

    // The stored version is still 1 and the list offers 1, so it is the state of the folder alone
    // that brings on the new download.
    std::filesystem::remove(folder / "Cover.png");
    Relaunch();
    Install({Entry("Animals", 1, server.Url("/decks/animals.zip"))});
    EXPECT_THAT(Gets(), testing::ElementsAre("animals.zip"));
    EXPECT_TRUE(IsLoaded("Animals"));
    log.Take(LogKind::Error);
}

// The folder lacks its cover and cannot be replaced, so each new try would end the same way. One
// download in the run shows that the loading does not go round in circles.
TEST_F(DeckInstallTest, AFolderThatCanBeNeitherLoadedNorReplacedIsGivenUpForTheRun) {
    Install({Entry("Animals", 1, server.Url("/decks/animals.zip"))});
    const auto folder = dataFolder / (std::string(prefix) + "Animals");
    std::filesystem::remove(folder / "Cover.png");
    Gets();

    // As on a disk gone read-only: nothing in the folder can be deleted, and the folder can't be moved aside.
    const Locked locked(folder);
    // The lock is a local of the test, so it has ended before the fixture itself is taken down.
    Relaunch();
    Install({Entry("Animals", 1, server.Url("/decks/animals.zip"))});
    EXPECT_FALSE(IsLoaded("Animals"));
    EXPECT_THAT(Gets(), testing::ElementsAre("animals.zip")) << "once in the run";
    EXPECT_THAT(log.Take(LogKind::Exception), Contains(testing::HasSubstr("Operation not permitted")));
    log.Take(LogKind::Error);
}

// The package arrives whole but holds no usable deck, and there is no older one to fall back on.
// Nothing of it may stay: no folder, no version and none of its texts.
TEST_F(DeckInstallTest, AFreshPackageWithoutItsBackIsGivenUpForTheRunAndFetchedAgainNextTime) {
    auto entries = Zip::Read(AsBytes(animalsZip));
    std::erase_if(entries, [](const Zip::Entry& entry) { return entry.name == "Back.png"; });
    server.Put("/decks/backless.zip", AsText(Zip::Write(entries)));
    Install({Entry("Animals", 1, server.Url("/decks/backless.zip"))});
    EXPECT_FALSE(IsLoaded("Animals"));
    EXPECT_THAT(Gets(), testing::ElementsAre("backless.zip")) << "once in the run";
    EXPECT_FALSE(std::filesystem::exists(dataFolder / (std::string(prefix) + "Animals")));
    const auto given = gameData->GetDeckDataShortId("Animals");
    ASSERT_TRUE(given) << "the deck stays known";
    EXPECT_TRUE(given->serializedLocalizedDeckData.empty()) << "without what was read from the broken folder";
    // With no version stored, the next launch sees the deck as not installed and asks for it
    // again.
    EXPECT_EQ(StoredVersion("Animals"), 0);

    Relaunch();
    Install({Entry("Animals", 1, server.Url("/decks/animals.zip"))});
    EXPECT_THAT(Gets(), testing::ElementsAre("animals.zip"));
    EXPECT_TRUE(IsLoaded("Animals"));
    log.Take(LogKind::Error);
}

// The archive names a Back.png, but its Unix mode says that it is a device, a pipe, a socket or a
// link. Such an entry must not count as the back, whatever it contains.
TEST_F(DeckInstallTest, ABackThatTheArchiveMarksAsNoFileIsMissingAndThePackageIsRefused) {
    // The content matters only for the link, where it is the target. /dev/zero never ends, so
    // reading through that link would not finish.
    const struct {
        const char* deck;
        mode_t mode;
        const char* content;
    } specials[] = {
        {"CharacterDevice", S_IFCHR | 0644, ""}, {"BlockDevice", S_IFBLK | 0644, ""},   {"Pipe", S_IFIFO | 0644, ""},
        {"Socket", S_IFSOCK | 0644, ""},         {"Link", S_IFLNK | 0777, "/dev/zero"},
    };
    std::vector<std::string> entries = {Entry("Animals", 1, server.Url("/decks/animals.zip"))};
    for (const auto& special : specials) {
        const std::string path = Format("/decks/{0}.zip", special.deck);
        server.Put(path, AnimalsWithBackMarked(special.mode, special.content));
        entries.push_back(Entry(special.deck, 1, server.Url(path)));
    }
    // A back that the archive calls a plain file is one.
    server.Put("/decks/plain.zip", AnimalsWithBackMarked(S_IFREG | 0644));
    // The control case: it goes through the same marking with an ordinary mode, so the refusals
    // are due to the mode and not to the rewritten archive.
    entries.push_back(Entry("Plain", 1, server.Url("/decks/plain.zip")));
    Install(entries);

    EXPECT_TRUE(IsLoaded("Animals"));
    EXPECT_TRUE(IsLoaded("Plain"));
    for (const auto& special : specials) {
        EXPECT_FALSE(IsLoaded(special.deck)) << special.deck;
        // A refused package leaves no folder either, not even one with the entries that were in
        // order.
        EXPECT_FALSE(std::filesystem::exists(dataFolder / (std::string(prefix) + special.deck))) << special.deck;
        EXPECT_EQ(StoredVersion(special.deck), 0) << special.deck;
    }
    EXPECT_THAT(log.Take(LogKind::Error), Contains(testing::HasSubstr("its cover or back is missing")));
}

// The server's own address is turned into plain http in the list, and the deck arrives all the
// same.
TEST_F(DeckInstallTest, AnAddressOfPlainHttpIsAskedForOverHttps) {
    const std::string plain = ReplaceAll(server.Url("/decks/animals.zip"), "https:", "http:");
    Install({Entry("Animals", 1, plain)});
    EXPECT_TRUE(IsLoaded("Animals"));
    // The log still shows the address as the list gave it, while the deck's config holds the https
    // one afterwards.
    EXPECT_THAT(log.Take(LogKind::Log), Contains("DownloadDeckDataCommand: " + plain));
    EXPECT_EQ(gameData->GetDeckDataShortId("Animals")->parentConfig->downloadContentsUrl,
              server.Url("/decks/animals.zip"));
}

// Cards are read from the installed folder only when the command runs, so the test can damage the
// file after the installation.
TEST_F(DeckInstallTest, CardsComeFromTheFolderAndAnEmptyCardsFileFails) {
    Install({Entry("Animals", 1, server.Url("/decks/animals.zip"))});
    const auto deck = gameData->GetDeckDataShortId("Animals");
    ASSERT_TRUE(deck);
    EXPECT_EQ(Run(std::make_shared<LoadCardsFromDiskCommand>(deck, Language::SPANISH)), Result::Success);
    EXPECT_FALSE(deck->GetLocalizedData(Language::SPANISH)->cards.empty());

    const auto cards = dataFolder / (std::string(prefix) + "Animals") / "en.lproj/Cards.strings";
    // Holds one complete card before the text breaks off. That "Owl" must not be left in the deck
    // when the reading fails.
    const std::string cut = R"(<?xml version="1.0"?><plist version="1.0"><dict><key>a</key><string>Owl</string><key>b)";
    const std::string none = R"(<?xml version="1.0"?><plist version="1.0"><dict></dict></plist>)";
    for (const std::string& damaged : {std::string(), cut, none}) {
        WriteFileAtomically(cards, damaged);
        EXPECT_EQ(Run(std::make_shared<LoadCardsFromDiskCommand>(deck, Language::ENGLISH)), Result::Failed);
        EXPECT_TRUE(deck->GetLocalizedData(Language::ENGLISH)->cards.empty()) << "no half a deck";
    }
    log.Take(LogKind::Error);
}

// Follows one deck of the player's through several launches: loaded, extended and saved, loaded
// again, then with its file damaged, and last with something in its place that is no file.
TEST_F(DeckInstallTest, ThePlayersOwnDeckLoadsOnceWithoutAMissingCoverAndIsSavedWhole) {
    const std::string custom =
        "<dict><key>DeckIdentifier</key><string>com.nq.Dovia.Brisko.Deck.BuildYourOwn</string></dict>";
    // The list names the deck without a number, while the slot that holds the player's cards has
    // "01" after it.
    const std::string id = std::string(prefix) + "BuildYourOwn01";
    CustomDeckSerializedData written;
    written.title = "Our trip";
    written.cards = {CustomCard("Ferry"), CustomCard("Lighthouse")};
    // Points to a picture that does not exist, so the deck has to load without a cover instead of
    // failing.
    written.customCoverPath = (dataFolder / "gone.png").string();
    written.Prep();
    WriteFileAtomically(dataFolder / (id + ".json"), StoredJson::Write(written));

    components->Register(std::make_shared<CustomDeckDataManager>(components));
    Install({custom});
    auto deck = std::dynamic_pointer_cast<CustomDeckData>(gameData->GetDeckData(id));
    ASSERT_TRUE(deck);
    EXPECT_TRUE(deck->isSuccessfullyLoaded);
    EXPECT_FALSE(deck->cover);
    EXPECT_EQ(deck->customDeckSerializedData.cards.size(), 2u);

    // Start-up may walk the list again in the same run; the player's cards are not read twice.
    const auto again = std::make_shared<DeckDataLoadingManager>(components);
    Run(std::make_shared<LoadDeckDataCommand>(components, again));
    // Reading the file once more and appending would give 4 cards here.
    EXPECT_EQ(deck->customDeckSerializedData.cards.size(), 2u);

    deck->customDeckSerializedData.cards.emplace_back("Seagull");
    // The change is on the disk when this returns: the folder is listed next, without a frame in
    // between.
    deck->NotifyChange();
    const auto files = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path())) {
            // Any file that starts with the deck's id is listed, so a temporary one left beside it
            // would be seen.
            if (entry.path().filename().string().starts_with(id)) names.push_back(entry.path().filename());
        }
        return names;
    };
    EXPECT_THAT(files(), testing::ElementsAre(id + ".json")) << "written beside, then renamed";

    Relaunch();
    components->Register(std::make_shared<CustomDeckDataManager>(components));
    Install({custom});
    deck = std::dynamic_pointer_cast<CustomDeckData>(gameData->GetDeckData(id));
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck->customTitle(), "Our trip");
    // The two cards first written plus the one added before the relaunch.
    EXPECT_EQ(deck->customDeckSerializedData.cards.size(), 3u);

    WriteFileAtomically(dataFolder / (id + ".json"), "{\"title\": \"Our");
    Relaunch();
    Install({custom});
    deck = std::dynamic_pointer_cast<CustomDeckData>(gameData->GetDeckData(id));
    EXPECT_TRUE(deck && deck->isSuccessfullyLoaded) << "a damaged file gives an empty deck";
    // and is kept out of the way of the next deck made in its slot
    EXPECT_FALSE(std::filesystem::exists(dataFolder / (id + ".json")));
    EXPECT_EQ(ReadTextFile(dataFolder / (id + ".json.damaged")), "{\"title\": \"Our");
    EXPECT_THAT(log.Take(LogKind::Error), Contains(testing::HasSubstr("set aside as")));

    // What is no file at all in its place is as damaged, and is never waited for or read without end.
    const auto file = dataFolder / (id + ".json");
    // Each entry pairs a label for messages with a function that puts the obstacle where the
    // deck's file belongs. Opening the FIFO to read would wait for a writer, and /dev/zero has no
    // end.
    const std::vector<std::pair<std::string, std::function<void()>>> noFiles = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
        {"a folder", [&] { std::filesystem::create_directory(file); }},
    };
    for (const auto& [what, make] : noFiles) {
        // Clears what the round before set aside, so that the check below can be met only by this
        // round's obstacle.
        std::filesystem::remove_all(dataFolder / (id + ".json.damaged"));
        make();
        Relaunch();
        Install({custom});
        deck = std::dynamic_pointer_cast<CustomDeckData>(gameData->GetDeckData(id));
        EXPECT_TRUE(deck && deck->isSuccessfullyLoaded) << what;
        // symlink_status looks at the link itself. A plain exists would follow it to /dev/zero and
        // say nothing about the link.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file))) << what;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dataFolder / (id + ".json.damaged"))))
            << what;
        EXPECT_THAT(log.Take(LogKind::Error), Contains(testing::HasSubstr("set aside as"))) << what;
    }
}

}  // namespace

// The calls through which the game and the standard library remove, move and make entries; each refuses for the
// locked folder and hands every other path on.
extern "C" {

// The source is refused if it is the locked folder or lies in it; the target is judged by the
// folder that would gain the entry. With /d/Animals locked, neither moving it aside nor moving
// /d/x to /d/Animals/x works.
int rename(const char* from, const char* to) {
    if (IsLocked(Resolved(AT_FDCWD, from)) || IsLocked(Resolved(AT_FDCWD, to).parent_path())) return Refused();
    return Next<int(const char*, const char*)>("rename")(from, to);
}

// Each name is resolved against its own open folder, since the two may differ.
int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    if (IsLocked(Resolved(fromFolder, from)) || IsLocked(Resolved(toFolder, to).parent_path())) return Refused();
    return Next<int(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder, to);
}

// Looks at the parent, which is what loses an entry. The locked folder itself is not refused by
// this, but it cannot be removed while it still holds entries.
int remove(const char* path) {
    if (IsLocked(Resolved(AT_FDCWD, path).parent_path())) return Refused();
    return Next<int(const char*)>("remove")(path);
}

int unlink(const char* path) {
    if (IsLocked(Resolved(AT_FDCWD, path).parent_path())) return Refused();
    return Next<int(const char*)>("unlink")(path);
}

int rmdir(const char* path) {
    if (IsLocked(Resolved(AT_FDCWD, path).parent_path())) return Refused();
    return Next<int(const char*)>("rmdir")(path);
}

// Names here may be relative to an open folder, so the descriptor is needed to learn which folder
// is meant. The flags are handed on untouched and do not affect the refusal.
int unlinkat(int folder, const char* path, int flags) {
    if (IsLocked(Resolved(folder, path).parent_path())) return Refused();
    return Next<int(int, const char*, int)>("unlinkat")(folder, path, flags);
}

// Refuses only new folders inside the locked one; making one beside it still works.
int mkdir(const char* path, mode_t mode) {
    if (IsLocked(Resolved(AT_FDCWD, path).parent_path())) return Refused();
    return Next<int(const char*, mode_t)>("mkdir")(path, mode);
}
}
