#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/callback.h"
#include "engine/base/setting.h"
#include "engine/scene/routine.h"

/// Requests for http://, https://, packaged:// (the packaged assets) and file:// addresses. They are sent from the main
/// thread, and answered on it in a later frame.
namespace Engine::Http {

/// A certificate to trust beside the system's.
extern const Setting<std::string> caFileSetting;
/// In seconds: how long connecting may take, how long a transfer may stand still, and how long a whole request may
/// take, however fast a host drips its answer. None can be turned off.
extern const Setting<std::int64_t> connectTimeoutSetting;
extern const Setting<std::int64_t> stallTimeoutSetting;
extern const Setting<std::int64_t> requestTimeoutSetting;

/// The longest answer a request takes in unless it asks for less.
inline constexpr std::size_t usualMaxBodyBytes = std::size_t{256} << 20;

enum class Method { Get, Head, Put };

/// Room that the bodies of several requests share while they arrive, so that many answers at once hold no more than
/// it together, whatever each may hold alone.
struct SharedRoom {
    explicit SharedRoom(std::size_t bytes) : left(bytes) {}
    std::atomic<std::size_t> left;
};
using Headers = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string url;
    Method method = Method::Get;
    Headers headers;
    Bytes body;
    /// A file:// address is refused without this, so that an address from a server cannot read the player's files.
    bool allowLocalFile = false;
    /// A longer answer is cut off as a failed connection. The bound is on the bytes as they come out of any gzip or
    /// brotli coding, so a small answer that inflates to gigabytes is cut off as soon as it passes it.
    std::size_t maxBodyBytes = usualMaxBodyBytes;
    /// For a request that needs to know only that an answer came: a longer answer is then read no further than the
    /// bound, and given cut there as an answer (`Reply::isCut`).
    bool cutIsAnswer = false;
    /// When given, a body takes from it what it holds reserved, not only what has arrived, and one that would take
    /// more than is left is cut off as a failed connection. What a body took is given back when its transfer ends.
    std::shared_ptr<SharedRoom> sharedRoom;
};

/// The GET of a file that the program itself has chosen.
Request LocalFile(const std::filesystem::path& path);

struct Reply {
    /// No whole answer came: a bad address, no connection, an untrusted certificate, a time-out or a cut transfer.
    bool connectionFailed = false;
    int status = 0;     // a missing file is 404
    std::string error;  // empty when `IsOk()`
    Headers headers;    // of the last answer, after redirects
    Bytes body;
    /// The answer went on beyond the request's bound, where a request whose `cutIsAnswer` was set stopped reading.
    bool isCut = false;

    bool IsOk() const { return !connectionFailed && status >= 200 && status < 300; }
    /// The name's case does not matter.
    std::optional<std::string> Header(std::string_view name) const;
    /// The body without a byte-order mark.
    std::string Text() const;
};

/// Turns every "%" with two hexadecimal digits into that byte; all else stays, "+" too.
std::string PercentDecode(const std::string& text);

struct TransferState;

/// A handle on a request that has been sent. Dropping it changes nothing.
class Transfer {
public:
    Transfer() = default;
    explicit Transfer(std::shared_ptr<TransferState> state) : state(std::move(state)) {}

    bool IsRunning() const;
    /// From 0 to 1; stays 0 while the length is unknown.
    float Progress() const;
    /// The callback will not be called.
    void Cancel() const;

private:
    std::shared_ptr<TransferState> state;
};

/// The callback may move the body out of the reply. The end of the run cancels what is still under way.
Transfer Send(Request request, Callback<Reply&> onDone);

/// What a routine awaits to get a `Reply`. The request is cancelled when the routine is stopped.
class PendingReply : public Wait {
public:
    explicit PendingReply(Request request);
    Reply await_resume() const;

private:
    struct Slot;
    PendingReply(Request request, std::shared_ptr<Slot> slot);

    std::shared_ptr<Slot> slot;
};

/// Name the request first: g++ 12 miscompiles a braced temporary inside a `co_await` expression.
PendingReply Fetch(Request request);
PendingReply Get(std::string url);

}  // namespace Engine::Http
