#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/text.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

/// Opens a FIFO's writing end for a moment, after a while: a reader that waited for a writer then reads nothing and
/// ends, so that a test of one that should not wait fails rather than hangs.
class LateWriter {
public:
    LateWriter(std::filesystem::path fifo, std::chrono::seconds delay)
        : thread([this, fifo = std::move(fifo), delay](const std::stop_token& stop) {
              std::unique_lock lock(mutex);
              if (wake.wait_for(lock, stop, delay, [] { return false; })) return;
              if (const int end = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); end >= 0) ::close(end);
          }) {}

private:
    std::mutex mutex;
    std::condition_variable_any wake;
    std::jthread thread;  // last, so that it stops first
};

}  // namespace

TEST(Files, AWriteReplacesTheFileWholeOrLeavesNothingBehind) {
    const Testing::TemporaryFolder folder;
    WriteFileAtomically(folder / "a", "the first, longer text");
    // A reader of the old file, as a launch cut short would leave it, still finds it whole: the new one is written
    // under another name and put in its place, never over it.
    const int reader = ::open((folder / "a").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    WriteFileAtomically(folder / "a", "second");
    EXPECT_EQ(ReadTextFile(folder / "a"), "second");
    std::string old(64, '\0');
    old.resize(static_cast<std::size_t>(std::max<ssize_t>(::pread(reader, old.data(), old.size(), 0), 0)));
    ::close(reader);
    EXPECT_EQ(old, "the first, longer text");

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

    // Deeper than the game keeps anything, the folders are not the game's, nor are their files.
    const auto deepest = folder / "a/b/c/d/e";
    std::filesystem::create_directories(deepest / "f");
    WriteFileAtomically(deepest / ".2147483647-5.tmp", "x");
    WriteFileAtomically(deepest / "f" / ".2147483647-6.tmp", "x");

    EXPECT_EQ(RemoveLeftoverTemporaries(folder.Path()), 3);
    EXPECT_FALSE(std::filesystem::exists(deepest / ".2147483647-5.tmp"));
    EXPECT_TRUE(std::filesystem::exists(deepest / "f" / ".2147483647-6.tmp"));
    EXPECT_FALSE(std::filesystem::exists(deck / ".2147483647-0.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / ".2147483647-12.tmp"));
    for (const auto* name : {".12x-3.tmp", ".2147483647-.tmp", "2147483647-1.tmp", ".tmp"}) {
        EXPECT_TRUE(std::filesystem::exists(deck / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(folder / mine));
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".2147483646-1.tmp"));
    EXPECT_EQ(RemoveLeftoverTemporaries(folder / "missing"), 0);
}

TEST(Files, OnlyARegularFileOfNoMoreThanItsLengthIsReadAndNothingIsWaitedFor) {
    const Testing::TemporaryFolder folder;
    const auto fifo = folder / "preferences.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        const LateWriter writer(fifo, std::chrono::seconds(5));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_ERROR(ReadFile(fifo), Io);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    EXPECT_ERROR(ReadFile("/dev/zero"), Io);
    {
        // Someone reads the FIFO, so it could be opened for writing.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_ERROR(OpenForAppending(fifo), Io);
        ::close(reader);
    }

    const auto huge = folder / "huge";
    WriteFileAtomically(huge, "");
    std::filesystem::resize_file(huge, longestFile + 1);  // sparse: it takes no room
    EXPECT_ERROR(ReadFile(huge), Io);
    WriteFileAtomically(folder / "ten", "0123456789");
    EXPECT_EQ(ReadTextFile(folder / "ten", 10), "0123456789");
    EXPECT_ERROR(ReadFile(folder / "ten", 9), Io);
}
