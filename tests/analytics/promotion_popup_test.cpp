/*
 * Runs a popup against a local web server and checks which pictures it fetches, when it counts as
 * ready and which buttons it shows. The fixture builds the popup from bare scene objects,
 * PutPicture places a file on the server, and Load hands over a campaign and steps frames until
 * the popup calls back. The last test needs no pictures: it drives the tween provider twice over
 * the same popup.
 */
#include "analytics/promotion_popup.h"

#include <memory>

#include "engine/base/application.h"
#include "engine/base/setting.h"
#include "engine/scene/template.h"
#include "engine/storage/files.h"
#include "framework/animation/action_manager.h"
#include "framework/animation/tweens.h"
#include "support/web_server.h"
#include "support/world_test.h"

using namespace Brisko;
using testing::ElementsAre;

namespace {

constexpr const char* folder = "/brisko-swrve-assets/appstore/android/";

/// A campaign's pictures on nginx, and a popup put together as its template would.
class PromotionPopupTest : public Testing::WorldTest {
protected:
    PromotionPopupTest() {
        server.Trust();
        // Points the game's content address at the test server, so that the popup's requests end
        // up in the list that TakeRequests returns.
        Settings::Set("content", server.Url());
        Spawn<ActionManager>();
        const Wiring wiring;
        popup = Spawn<PromotionPopup>();
        popup->background = SceneObject::Create("Face", popup->Owner())->Add<Image>();
        popup->okButton = Button("Ok");
        popup->cancelButton = Button("Cancel");
    }

    Ref<Engine::Button> Button(const std::string& name) const {
        const auto object = SceneObject::Create(name, popup->Owner());
        object->Add<Image>();
        object->Add<TweenAnchoredPosition>();
        return object->Add<Engine::Button>();
    }

    // Serves one packaged picture under whatever path is asked for; the tests care whether a
    // picture arrives, not what it shows.
    void PutPicture(const std::string& path) {
        const auto png =
            Application::PackagedAssetsPath() / "content/brisko-special-events/appstore/android/photo-bezel.png";
        const Bytes bytes = ReadFile(png);
        server.Put(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    /// Starts loading and steps until the popup says it is done.
    bool Load(Campaign campaign) {
        bool loaded = false;
        // Set before Init, so that a load that ends at once is not missed. It refers to a local of
        // this call; the next Load puts its own in place before it starts.
        popup->onAssetsLoaded = Unowned([&loaded](PromotionPopup&) { loaded = true; });
        popup->Init(std::move(campaign));
        // True says only that loading came to an end, with or without its pictures; IsReady tells
        // the two apart.
        return StepUntil([&] { return loaded; });
    }

    Testing::WebServer server;
    Ref<PromotionPopup> popup;
};

TEST_F(PromotionPopupTest, AOneButtonMessageFetchesOnlyItsFaceAndHidesBothButtons) {
    PutPicture(std::string(folder) + "spring/bg.png");
    ASSERT_TRUE(Load({"spring", {{"face", ""}}}));
    EXPECT_TRUE(popup->IsReady());
    EXPECT_FALSE(popup->okButton->Owner()->IsActiveSelf() || popup->cancelButton->Owner()->IsActiveSelf());
    auto requests = server.TakeRequests();
    std::erase_if(requests, [](const std::string& line) { return !line.starts_with("GET "); });
    EXPECT_THAT(requests, ElementsAre(std::string("GET ") + folder + "spring/bg.png"));
}

TEST_F(PromotionPopupTest, AMissingPictureLeavesThePopupUnready) {
    PutPicture(std::string(folder) + "sale/bg.png");
    PutPicture(std::string(folder) + "sale/ok.png");
    ASSERT_TRUE(Load({"sale", {{"face", ""}, {"ok", "brisko://action/scroll-to-store"}}}));
    EXPECT_TRUE(popup->okButton->Owner()->IsActiveSelf());
    EXPECT_FALSE(popup->cancelButton->Owner()->IsActiveSelf());
    EXPECT_TRUE(popup->IsReady());

    // The server has nothing under this name. The popup was ready a moment ago, so this also shows
    // that a new campaign does not inherit the readiness of the last.
    ASSERT_TRUE(Load({"gone", {}}));
    EXPECT_FALSE(popup->IsReady());
    log.Take(LogKind::Error);
}

TEST_F(PromotionPopupTest, ANameIsEscapedInItsAddressAndOneThatLeavesItsFolderFetchesNothing) {
    PutPicture(std::string(folder) + "big sale/bg.png");  // served under "big%20sale"
    ASSERT_TRUE(Load({"big sale", {{"face", ""}}}));
    EXPECT_TRUE(popup->IsReady());
    for (const std::string name : {"..", "../brisko-hashes", "a/b", ""}) {
        // Drops the requests of the turns before, so that the check below sees this name's alone.
        server.TakeRequests();
        ASSERT_TRUE(Load({name, {{"face", ""}}})) << name;
        EXPECT_FALSE(popup->IsReady()) << name;
        EXPECT_THAT(server.TakeRequests(), testing::IsEmpty()) << name;
    }
    const auto errors = log.Take(LogKind::Error);
    // One error for each of the four names in the loop.
    EXPECT_EQ(std::ranges::count_if(errors,
                                    [](const std::string& line) {
                                        return line.find("has no name that can hold its pictures") != std::string::npos;
                                    }),
              4);
}

TEST_F(PromotionPopupTest, EachShowingOfAPooledPopupReportsOnceWhenItsTweensAreDone) {
    // The three tweens of a showing are short, 0.1 seconds each, so two seconds are ample for a
    // report to come.
    for (auto* slot : {&popup->showMoveTween, &popup->showScaleTween, &popup->showButtonsTween}) {
        const auto tween = SceneObject::Create("Tween", popup->Owner())->Add<TweenScale>();
        tween->inDuration = 0.1f;
        tween->animationIn = AnimationCurve::Linear(0, 0, 1, 1);
        *slot = tween;
    }
    PromotionPopupTweenProvider provider;
    const auto container = popup->Owner();
    container->SetParent(SceneObject::Create("PopupsLayer"));
    int first = 0;
    int second = 0;
    provider.MoveIn(container, Unowned([&first] { ++first; }));
    ASSERT_TRUE(StepUntil([&] { return first > 0; }, 2));
    // The same container is shown again. A callback left over from the first showing would now
    // raise `first` to 2.
    provider.MoveIn(container, Unowned([&second] { ++second; }));
    ASSERT_TRUE(StepUntil([&] { return second > 0; }, 2));
    // Another second gives a late or repeated report the time to arrive before the counts are
    // checked.
    StepSeconds(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
