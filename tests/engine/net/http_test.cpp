/*
 * Runs the HTTP client against a local web server whose locations redirect, stall, drip, compress
 * or pace their answers. Most tests send a request through Ask, which steps the world until the
 * reply is there, and then look at the reply, the server's list of requests or the room left in a
 * shared budget. Tests that watch a transfer under way keep its handle or callback and step the
 * world themselves. Time limits are process-wide settings, while size limits travel with each
 * request.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <chrono>

#include "engine/base/application.h"
#include "engine/base/error.h"
#include "engine/net/curl_transfer.h"
#include "engine/net/transfer_state.h"
#include "engine/storage/files.h"
#include "support/compression.h"
#include "support/web_server.h"
#include "support/world_test.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

// The server also answers in the clear on a second port, {0}.
constexpr const char* directives = R"(
    listen 127.0.0.1:{0} reuseport;
    location = /moved {{ return 302 /a.txt; }}
    location = /to-file {{ return 302 file:///etc/passwd; }}
    location = /to-plain {{ return 302 http://127.0.0.1:{0}/a.txt; }}
    location = /to-secure {{ return 302 https://127.0.0.1:{1}/a.txt; }}
    location = /slow {{ limit_rate_after 1000; limit_rate 1; }}
    location = /drip {{ limit_rate 100; }}
    location /upload/ {{ dav_methods PUT; create_full_put_path on; add_header Seen $http_authorization; }}
    location /gzip/ {{ add_header Content-Encoding gzip; }}
    location /br/ {{ add_header Content-Encoding br; }}
    location /paced/ {{ limit_rate 200k; }}
)";

class HttpTest : public Testing::WorldTest {
protected:
    HttpTest() {
        // Format turns the doubled braces of the directives into single ones and fills in the
        // ports: {0} is the plain one, {1} the server's own for TLS.
        server.Start(Format(directives, plainPort.Number(), server.Port()));
        server.Trust();
        server.Put("/a.txt", "hello");
        // /slow sends 1,000 bytes and then one a second, so it stalls; /drip keeps to 100 bytes a
        // second and would need 1,000 seconds for its 100,000.
        server.Put("/slow", std::string(100'000, 'x'));
        server.Put("/drip", std::string(100'000, 'x'));
    }

    std::string PlainUrl(const std::string& path) const {
        return Format("http://127.0.0.1:{0}{1}", plainPort.Number(), path);
    }

    // The callback must not run inside Send, so that a caller can finish its own work first. The
    // reply is copied because the callback gets just a reference, and value() throws if StepFrames
    // brought no answer.
    Http::Reply Ask(Http::Request request) {
        std::optional<Http::Reply> answer;
        Http::Send(std::move(request), Unowned([&answer](Http::Reply& reply) { answer = reply; }));
        EXPECT_FALSE(answer) << "answered inside the send";
        StepFrames();
        return answer.value();
    }

    // Declared before the server and so destroyed after it: the port stays reserved for as long as
    // the server may use it.
    Testing::ReservedPort plainPort;
    Testing::WebServer server;
};

struct Fetcher final : Component {
    // The address is taken by value, since a coroutine keeps its parameters in its own frame. A
    // reference would dangle after the first suspension, because callers pass a temporary.
    Routine Fetch(std::string url) { text = (co_await Http::Get(url)).Text(); }
    std::string text;
};

}  // namespace

TEST_F(HttpTest, GetsHeadsPutsAndFollowsRedirects) {
    const auto got = Ask({.url = server.Url("/moved")});
    EXPECT_TRUE(got.IsOk());
    EXPECT_EQ(got.Text(), "hello");
    // The headers are those of the last answer; the Location of the redirect before it must not
    // show through.
    EXPECT_FALSE(got.Header("Location"));

    const auto head = Ask({.url = server.Url("/a.txt"), .method = Http::Method::Head});
    EXPECT_TRUE(head.IsOk() && head.body.empty());
    // The two spellings differ on purpose: header names are matched without regard to case.
    EXPECT_EQ(head.Header("last-modified").value(), got.Header("Last-Modified"));

    const Bytes body = {0, 1, 255};
    // The space in the path and the zero byte in the body must both survive the way to the server.
    // The upload location sends the Authorization header back as Seen, which shows that it
    // arrived.
    const auto put = Ask({server.Url("/upload/a b"), Http::Method::Put, {{"Authorization", "Basic x"}}, body});
    EXPECT_EQ(put.Header("Seen"), "Basic x");
    EXPECT_EQ(ReadFile(server.Root() / "upload/a b"), body);
    EXPECT_THAT(server.TakeRequests(), ElementsAre("GET /moved", "GET /a.txt", "HEAD /a.txt", "PUT /upload/a b"));
}

TEST_F(HttpTest, TellsErrorStatusesFromFailedConnections) {
    const auto missing = Ask({.url = server.Url("/missing")});
    EXPECT_EQ(missing.status, 404);
    // An error status is still an answer: the reply is not OK and has an error text, but the
    // connection did not fail.
    EXPECT_FALSE(missing.IsOk() || missing.connectionFailed || missing.error.empty());

    // With a stall limit of one second /slow fails soon. Its first 1,000 bytes did arrive, yet a
    // failed reply must have an empty body.
    Settings::Set(Http::stallTimeoutSetting.Key(), std::int64_t{1});
    for (const std::string& url : {server.Url("/to-file"), server.Url("/slow"), std::string("ftp://127.0.0.1/")}) {
        const auto reply = Ask({.url = url});
        EXPECT_TRUE(reply.connectionFailed && reply.body.empty() && !reply.error.empty()) << url;
    }

    // A relaunch forgets the trusted certificate, so the same address now fails. Trust is given
    // again before the server stops, so that the last failure comes from the missing server and
    // not from the certificate.
    Relaunch();
    EXPECT_THAT(Ask({.url = server.Url("/a.txt")}).error, testing::HasSubstr("certificate"));
    server.Trust();
    server.Stop();
    EXPECT_TRUE(Ask({.url = server.Url("/a.txt")}).connectionFailed);
}

TEST_F(HttpTest, AHostThatDripsItsAnswerIsCutOffAtTheDeadline) {
    Settings::Set(Http::requestTimeoutSetting.Key(), std::int64_t{1});
    const auto start = std::chrono::steady_clock::now();
    const auto reply = Ask({.url = server.Url("/drip")});
    // 100 bytes a second is above the floor that catches a stalled transfer; only the deadline ends it.
    EXPECT_TRUE(reply.connectionFailed && reply.body.empty()) << reply.body.size() << " bytes came";
    // The whole body would take 1,000 seconds, so five leave ample room for a slow machine and
    // still prove that the deadline of one second worked.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(HttpTest, NoTimeOutCanBeTurnedOffOrSetBeyondAnHour) {
    for (const auto* setting :
         {&Http::connectTimeoutSetting, &Http::stallTimeoutSetting, &Http::requestTimeoutSetting}) {
        // libcurl refuses 2,147,484 seconds, which left the request with no deadline at all.
        for (const std::int64_t seconds : {0, -1, 3601, 2'147'484}) {
            // The error must name the setting by its key and stay on one line.
            const auto named =
                testing::AllOf(testing::HasSubstr(setting->Key()), testing::Not(testing::HasSubstr("\n")));
            EXPECT_THAT([&] { Settings::Set(setting->Key(), seconds); },
                        testing::Throws<Error>(testing::Property(&Error::Message, named)));
        }
        // Both ends of the range, 1 and 3600, are accepted.
        Settings::Set(setting->Key(), std::int64_t{1});
        Settings::Set(setting->Key(), std::int64_t{3600});
    }
}

TEST_F(HttpTest, ALimitThatLibcurlRefusesFailsTheRequestInsteadOfLeavingItUnbounded) {
    // Declared before the transfer, so the multi handle is cleaned up after the transfer that was
    // given it.
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    Http::TransferState state;
    state.request.url = server.Url("/drip");
    state.connectTimeout = state.stallTimeout = 10;
    // Filling the state by hand goes past the range check of the settings. In milliseconds this is
    // 2,147,484,000, more than the 2,147,483,647 that a 32-bit integer holds, so libcurl refuses
    // it.
    state.requestTimeout = 2'147'484;
    Http::CurlTransfer transfer(multi.get(), state);
    EXPECT_FALSE(transfer.Joined());
    // Even a result of CURLE_OK must not turn the refused transfer into a success.
    transfer.Finish(CURLE_OK);
    EXPECT_TRUE(state.reply.connectionFailed);
    EXPECT_THAT(state.reply.error, testing::HasSubstr("TIMEOUT"));
    // Starts at -1 so that the 0 expected below can come only from curl_multi_perform: no transfer
    // was added to the handle.
    int running = -1;
    curl_multi_perform(multi.get(), &running);
    EXPECT_EQ(running, 0);
}

TEST_F(HttpTest, ARedirectLeavesTlsOnlyWhereThePlayerAskedForPlainHttp) {
    const auto downgraded = Ask({.url = server.Url("/to-plain")});
    EXPECT_TRUE(downgraded.connectionFailed && downgraded.body.empty());
    EXPECT_EQ(Ask({.url = PlainUrl("/to-plain")}).Text(), "hello");
    EXPECT_EQ(Ask({.url = PlainUrl("/to-secure")}).Text(), "hello");
    // The first /to-plain has no /a.txt after it: the downgrade was refused before a request went
    // out, not after its answer came.
    EXPECT_THAT(server.TakeRequests(),
                ElementsAre("GET /to-plain", "GET /to-plain", "GET /a.txt", "GET /to-secure", "GET /a.txt"));
}

TEST_F(HttpTest, AnAnswerLongerThanTheRequestTakesIsRefused) {
    auto request = Http::Request{.url = server.Url("/slow"), .maxBodyBytes = 500};
    EXPECT_TRUE(Ask(request).connectionFailed);
    // The bound is inclusive: hello has exactly five bytes and passes.
    request = {.url = server.Url("/a.txt"), .maxBodyBytes = 5};
    EXPECT_EQ(Ask(request).Text(), "hello");
}

TEST_F(HttpTest, ABodyIsBoundedByWhatItDecodesToInEveryCoding) {
    constexpr std::size_t bound = std::size_t{64} << 10;
    const struct {
        const char* folder;
        std::string (*code)(std::size_t);
    } codings[] = {
        {"/plain/", [](std::size_t size) { return std::string(size, '\0'); }},
        {"/gzip/", &Testing::GzipZeros},
        {"/br/", &Testing::BrotliZeros},
    };
    for (const auto& coding : codings) {
        // The stored file is already coded, and the folder's directive only adds the matching
        // Content-Encoding header. A few compressed bytes thus decode to 65,536 zeros, which are
        // accepted, or to 65,537, which are refused.
        server.Put(Format("{0}at", coding.folder), coding.code(bound));
        server.Put(Format("{0}over", coding.folder), coding.code(bound + 1));
        auto request = Http::Request{.url = server.Url(Format("{0}at", coding.folder)), .maxBodyBytes = bound};
        const Http::Reply at = Ask(request);
        EXPECT_TRUE(at.IsOk()) << coding.folder << at.error;
        EXPECT_EQ(at.body, Bytes(bound, 0)) << coding.folder;
        EXPECT_FALSE(at.isCut) << coding.folder;
        request.url = server.Url(Format("{0}over", coding.folder));
        EXPECT_TRUE(Ask(request).connectionFailed) << coding.folder << " one byte beyond";
    }

    // A request that only asks whether an answer came takes one past its bound as an answer, and reads no further,
    // however far the answer would inflate.
    server.Put("/br/bomb", Testing::BrotliZeros((std::size_t{300} << 20) + 1));
    // The body would inflate to 300 MiB and one byte. With cutIsAnswer the reply keeps exactly the
    // first 4,096 bytes and sets isCut instead of failing.
    auto probe = Http::Request{.url = server.Url("/br/bomb"), .maxBodyBytes = 4096, .cutIsAnswer = true};
    const Http::Reply cut = Ask(probe);
    EXPECT_FALSE(cut.connectionFailed) << cut.error;
    EXPECT_EQ(cut.status, 200);
    EXPECT_TRUE(cut.isCut);
    EXPECT_EQ(cut.body.size(), 4096u);
    probe.url = server.Url("/a.txt");
    const Http::Reply whole = Ask(probe);
    EXPECT_EQ(whole.Text(), "hello");
    EXPECT_FALSE(whole.isCut);
    // Where no answer came, there is none to take.
    probe.url = "https://127.0.0.1:1/";
    EXPECT_TRUE(Ask(probe).connectionFailed);
}

TEST_F(HttpTest, ABodyHoldsNoMoreThanItsBoundHoweverItGrows) {
    // No power of two: doubled from its first few kilobytes, a body would pass it.
    constexpr std::size_t bound = 100'000;
    server.Put("/gzip/grown", Testing::GzipZeros(bound));
    server.Put("/br/grown", Testing::BrotliZeros(bound));
    server.Put("/plain/grown", std::string(bound, '\0'));
    for (const char* path : {"/gzip/grown", "/br/grown", "/plain/grown"}) {
        std::optional<Http::Reply> answer;
        // The reply is moved out and not copied as in Ask, because a copied vector gets a capacity
        // of its own and would hide how much the original had reserved.
        Http::Send({.url = server.Url(path), .maxBodyBytes = bound},
                   Unowned([&answer](Http::Reply& reply) { answer = std::move(reply); }));
        StepFrames();
        ASSERT_TRUE(answer && answer->IsOk()) << path;
        EXPECT_EQ(answer->body.size(), bound) << path;
        EXPECT_LE(answer->body.capacity(), bound) << path;
    }
}

TEST_F(HttpTest, ABodyTakesFromItsRoomWhatItHoldsReservedFromItsFirstBytes) {
    // /slow announces 100,000 bytes and stalls after the first 1,000.
    constexpr std::size_t whole = 1'000'000;
    // The amount reserved is the smaller of the announced length and the request's bound: 100,000
    // under the usual bound, 60,000 where the bound is lower.
    const struct {
        std::size_t bound;
        std::size_t reserved;
    } cases[] = {{Http::usualMaxBodyBytes, 100'000}, {60'000, 60'000}};
    for (const auto& [bound, reserved] : cases) {
        const auto room = std::make_shared<Http::SharedRoom>(whole);
        const Http::Transfer slow =
            Http::Send({.url = server.Url("/slow"), .maxBodyBytes = bound, .sharedRoom = room}, Unowned([] {}));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Waits for the first change of the room. That change must already be the full amount,
        // leaving 900,000 or 940,000, and not just the 1,000 bytes that came. The deadline keeps a
        // request that never starts from hanging the test.
        while (room->left.load() == whole && std::chrono::steady_clock::now() < deadline)
            world->Step(Testing::frameSeconds);
        EXPECT_EQ(room->left.load(), whole - reserved) << "bound " << bound;
        slow.Cancel();
        ASSERT_TRUE(StepUntil([&] { return room->left.load() == whole; })) << "given back, bound " << bound;
    }
}

TEST_F(HttpTest, BodiesThatShareARoomHoldNoMoreThanItTogetherAndGiveItBack) {
    constexpr std::size_t body = 100'000;
    for (int i = 0; i < 3; ++i) server.Put(Format("/paced/{0}", i), std::string(body, 'x'));
    // Room for 150,000 bytes: one body of 100,000 fits, two at the same time do not.
    const auto room = std::make_shared<Http::SharedRoom>(body * 3 / 2);
    std::vector<std::optional<Http::Reply>> answers(3);
    for (int i = 0; i < 3; ++i) {
        Http::Send({.url = server.Url(Format("/paced/{0}", i)), .sharedRoom = room},
                   Unowned([&answers, i](Http::Reply& reply) { answers[i] = reply; }));
    }
    ASSERT_TRUE(StepUntil([&] { return std::ranges::all_of(answers, [](const auto& a) { return a.has_value(); }); }));
    // Half a second each, all at once: they cannot all fit.
    EXPECT_GE(std::ranges::count_if(answers, [](const auto& a) { return a->connectionFailed; }), 1);
    // Which requests fail depends on timing, but one that succeeds must have its body whole, never
    // cut short by the lack of room.
    for (const auto& answer : answers) {
        if (!answer->connectionFailed) {
            EXPECT_EQ(answer->body.size(), body);
        }
    }
    // The answers still hold copies of their bodies here, so the room counts what transfers hold
    // and not what callers keep.
    EXPECT_EQ(room->left.load(), body * 3 / 2) << "all is given back";
    EXPECT_TRUE(Ask({.url = server.Url("/paced/0"), .sharedRoom = room}).IsOk());
}

TEST_F(HttpTest, StalledTransfersHoldUpNoOtherAndCancelledOnesNeverAnswer) {
    int answers = 0;
    const Callback<Http::Reply&> count = Unowned([&answers] { ++answers; });
    std::vector<Http::Transfer> stalled;
    for (int i = 0; i < 64; ++i) stalled.push_back(Http::Send({.url = server.Url("/slow")}, count));
    const auto quick = Http::Send({.url = server.Url("/a.txt")}, count);
    while (quick.IsRunning()) world->Step(Testing::frameSeconds);

    // The short request finished while the 64 stalled ones were still running, so they did not use
    // up a limit that it had to wait for.
    EXPECT_TRUE(std::ranges::all_of(stalled, &Http::Transfer::IsRunning));
    for (const auto& transfer : stalled) transfer.Cancel();
    StepFrames();
    // The one answer is that of the short request; the 64 cancelled ones add nothing, even after
    // further frames.
    EXPECT_EQ(answers, 1);

    const auto unfinished = Http::Send({.url = server.Url("/slow")}, count);
    Relaunch();
    EXPECT_FALSE(unfinished.IsRunning());
}

TEST_F(HttpTest, ARoutineAwaitsItsReplyAndTakesTheRequestAlongWhenItEnds) {
    const auto fetcher = Spawn<Fetcher>();
    // The routine is stopped while it waits for /slow, and the second one must still get its own
    // text.
    fetcher->StopRoutine(fetcher->StartRoutine(fetcher->Fetch(server.Url("/slow"))));
    fetcher->StartRoutine(fetcher->Fetch(server.Url("/a.txt")));
    StepFrames();
    EXPECT_EQ(fetcher->text, "hello");
}

TEST_F(HttpTest, ReadsOnlyThePackagedAssetsAndFilesThatTheProgramChose) {
    const auto local = Ask(Http::LocalFile(server.Root() / "a.txt"));
    EXPECT_EQ(local.Text(), "hello");
    EXPECT_EQ(local.Header("Last-Modified").value(), Ask({.url = server.Url("/a.txt")}).Header("Last-Modified"));
    // %62 is an encoded b, and the query after the question mark plays no part in finding the
    // file.
    EXPECT_EQ(Ask({.url = "packaged://fonts/%62ody.ttf?v=2"}).body,
              ReadFile(Application::PackagedAssetsPath() / "fonts/body.ttf"));

    // A path that climbs out of the assets is forbidden even if it would lead back in, and the
    // dots are judged after decoding, so %2e%2e counts as well. A folder is answered like a
    // missing file, with 404. The same a.txt that LocalFile reads above is refused when named by a
    // file address.
    const std::pair<std::string, int> refused[] = {
        {"file://" + (server.Root() / "a.txt").string(), 403},
        {"packaged://../brisko/fonts/body.ttf", 403},
        {"packaged://fonts/%2e%2e/%2E%2E%2Fbrisko/fonts/body.ttf", 403},
        {"packaged:///etc/passwd", 404},
        {"packaged://fonts", 404},
    };
    for (const auto& [url, status] : refused) EXPECT_EQ(Ask({.url = url}).status, status) << url;
}
