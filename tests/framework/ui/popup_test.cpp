/*
 * Runs the popup manager, factory and tweens together on a real canvas and follows popups from
 * creation to closing. The fixture builds the screen, shadow and popup layer, and its helpers show
 * dialogs, record their hooks, feed input and let time pass. Showing a dialog only hands it to the
 * manager: one popup moves at a time, and others wait in a list ordered by priority and parentage.
 * Several tests therefore act at once, while the first dialog is still sliding in, and others
 * settle first; where time is stepped decides which case is covered.
 */
#include "engine/base/reflection.h"
#include "engine/scene/template_resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "framework/animation/action_manager.h"
#include "framework/core/pools/scene_object_pool.h"
#include "framework/ui/popup_factory.h"
#include "framework/ui/popup_manager.h"
#include "framework/ui/popup_manager_setup.h"
#include "framework/ui/popup_tween_provider.h"
#include "support/screen_camera.h"

using namespace Norvane;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Testing::LooksLike;

namespace {

constexpr Color red{1, 0, 0, 1};
constexpr Color blue{0, 0, 1, 1};
const Vec2 middle{360, 640};
// Lies outside a dialog of 400 by 300 at the centre, so a tap here reaches the shadow or, without
// it, the screen.
const Vec2 corner{20, 20};

class Dialog final : public Popup {
public:
    PopupPriority Priority() const override { return priority; }
    bool DeatachOnParentClose() const override { return detaches; }
    // Tells listeners before closing. The guard drops a second tap that lands while the dialog is
    // already leaving.
    void Answer() {
        if (ignoreInput) return;
        onAnswer();
        Close();
    }

    PopupPriority priority = PopupPriority::Normal;
    bool detaches = false;
    CallbackList<> onAnswer;

private:
    void OnEscapeButton() override { Close(); }
};

// Completes each move inside the call itself, so a popup using it can be shown and closed without
// stepping a frame.
class InstantProvider final : public BasePopupTweenProvider {
    void MoveIn2D(const Ref<SceneObject>&, Vec2, Callback<> onComplete) override { onComplete(); }
    void MoveOut2D(const Ref<SceneObject>&, Vec2, Callback<> onComplete) override { onComplete(); }
    void Cancel2D(const Ref<SceneObject>&) override {}
};

// Makes the class constructible through reflection, which the test that gives a provider by class
// name relies on.
const auto reflection = Describe<InstantProvider>().Constructor<>();

Ref<SceneObject> Filled(const std::string& name, const Ref<SceneObject>& parent, Color color) {
    auto object = SceneObject::Create(name, parent);
    object->SetAnchors({0, 0}, {1, 1});
    object->Add<Image>()->color = color;
    return object;
}

// Serves directly as a template: it takes a parent and returns the finished object, with the
// button already bound to its dialog.
Ref<Dialog> BuildDialog(const Ref<SceneObject>& parent) {
    const auto object = SceneObject::Create("Dialog", parent);
    object->SetSizeDelta({400, 300});
    object->Add<Image>()->color = red;
    auto dialog = object->Add<Dialog>();
    object->Add<Button>()->onClick += Bind(dialog, &Dialog::Answer);
    return dialog;
}

/// A white screen that is one button, with the popups' shadow and layer over it.
class PopupTest : public Testing::WorldTest {
protected:
    PopupTest() {
        const Wiring wiring;
        Spawn<ActionManager>();
        const auto canvas = Spawn<Canvas>()->Owner();
        // Screen, shadow and layer are created in drawing order, each above the one before. In
        // another order the shadow would not dim the screen or would cover the dialogs.
        Filled("Screen", canvas, Color::White())->Add<Button>()->onClick += Unowned([this] { ++screenTaps; });

        manager = canvas->Add<PopupManager>();
        manager->popupShadow = Filled("Shadow", canvas, Color::Black().WithAlpha(0.5f));
        manager->popupShadow->Add<CanvasGroup>();
        manager->popupsLayer = SceneObject::Create("Layer", canvas);
        manager->popupsLayer->SetAnchors({0, 0}, {1, 1});
        manager->SetLogger(&logger);
        factory = canvas->Add<PopupFactory>();
        factory->popupTemplates = {{"Dialog", BuildDialog}};
        const auto setup = canvas->Add<AppTemplateMini::PopupManagerSetup>();
        // Linear curves keep position proportional to time, so the places of moving dialogs can be
        // worked out.
        setup->popupMoveInCurve = setup->popupMoveOutCurve = AnimationCurve::Linear(0, 0, 1, 1);
    }

    Ref<Dialog> Show(const Ref<Popup>& parent = {}, PopupPriority priority = PopupPriority::Normal) {
        auto dialog = factory->Create<Dialog>("Dialog");
        // Set before the popup is handed over, since the manager needs the priority to place it.
        dialog->priority = priority;
        dialog->Show(manager, parent);
        return dialog;
    }

    /// Notes the popup's hooks from now on.
    void Trace(const Ref<Popup>& popup) {
        // Hooks that fired before this call leave no mark. A dialog traced after being shown
        // therefore lacks "showing" in its trace.
        const auto note = [this](const char* step) { return Unowned([this, step] { trace += step; }); };
        popup->onPrepareToShow += note("showing ");
        popup->onShowed += note("showed ");
        popup->onPrepareToHide += note("hiding ");
        popup->onHiden += note("hidden ");
        popup->onPrepareToClose += note("closing ");
        popup->onClosed += note("closed");
    }

    void Tap(Vec2 point) {
        Input::FeedTouchDown(0, point);
        StepFrames();
        Input::FeedTouchUp(0, point);
        StepFrames();
    }
    void PressBack() {
        Input::FeedKeyDown(Key::Escape);
        StepFrames();
        Input::FeedKeyUp(Key::Escape);
        StepFrames();
    }
    /// Long enough for one popup to leave and another to come.
    void Settle() { StepSeconds(1.2f); }

    EngineLogger logger;
    Ref<PopupManager> manager;
    Ref<PopupFactory> factory;
    int screenTaps = 0;
    std::string trace;
};

TEST_F(PopupTest, SlidesInOverAShadowGivesWayToACriticalOneAndAnswersOnce) {
    Testing::ScreenCamera camera;
    const auto colorAt = [&](Vec2 point) {
        return camera.Shot()->GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    const Color dimmed{0.5f, 0.5f, 0.5f, 1};
    int answers = 0;
    const auto question = Show();
    question->onAnswer += Unowned([&] { ++answers; });

    // In the middle of the slide the shadow is complete, half black over white, and the dialog is
    // still above the centre. Red at height 1020 puts its own centre between 870 and 1170.
    StepSeconds(0.35f);
    EXPECT_THAT(colorAt(middle), LooksLike(dimmed));
    EXPECT_THAT(colorAt({360, 1020}), LooksLike(red));
    Settle();
    EXPECT_THAT(colorAt(middle), LooksLike(red));
    Tap(corner);
    EXPECT_EQ(screenTaps, 0);

    Show({}, PopupPriority::Critical)->Owner()->Get<Image>()->color = blue;
    StepSeconds(0.25f);
    // A straight run from 640 to 1920 in half a second is at 1280 after 0.25 seconds.
    EXPECT_NEAR(question->Owner()->Position().y, 1280, 50) << "each move takes its full time";
    Settle();
    EXPECT_THAT(colorAt(middle), LooksLike(blue));
    PressBack();
    Settle();
    EXPECT_THAT(colorAt(middle), LooksLike(red));

    Tap(middle);
    // The dialog is on its way up after the first tap, so this one aims higher to hit it again. It
    // must not count as a second answer.
    Tap(middle + Vec2(0, 100));
    Settle();
    EXPECT_EQ(answers, 1);
    // A reference to a destroyed popup reads as false, so holding one does not keep the popup
    // alive.
    EXPECT_FALSE(question);
    EXPECT_THAT(colorAt(middle), LooksLike(Color::White()));
    Tap(corner);
    EXPECT_EQ(screenTaps, 1);
}

TEST_F(PopupTest, AChildDisplacesItsParentAndEqualsWaitTheirTurn) {
    const auto parent = Show();
    const auto second = Show();
    const auto third = Show();
    Trace(parent);
    // The child goes right behind its parent and ahead of the equals that were waiting first. The
    // parent finishes its entrance, then hides to make room.
    const auto child = Show(parent);
    Settle();
    EXPECT_THAT(manager->GetAllOpenedPopups(), ElementsAre(parent, child, second, third));
    EXPECT_EQ(manager->CurrentPopup(), child);
    EXPECT_EQ(child->ParentPopup(), parent);

    Settle();
    // The parent is hidden by now, so it closes without another move and takes its child along.
    parent->Close();
    Settle();
    EXPECT_EQ(trace, "showed hiding hidden closing closed");
    EXPECT_FALSE(child);
    EXPECT_EQ(manager->CurrentPopup(), second);
}

TEST_F(PopupTest, ADetachingChildTakesThePlaceOfTheClosingBranch) {
    const auto first = Show();
    const auto parent = Show();
    const auto last = Show();
    const auto survivor = Show(Show(parent));
    // Set after showing, which is enough because the answer is only needed when the parent closes.
    survivor->detaches = true;
    Trace(parent);

    // The parent was still waiting, so closing completes within the call. The popup between it and
    // the survivor goes too, and the survivor moves up into the freed place without a parent.
    parent->Close();
    EXPECT_EQ(trace, "closing closed");
    EXPECT_THAT(manager->GetAllOpenedPopups(), ElementsAre(first, survivor, last));
    EXPECT_FALSE(survivor->ParentPopup());
}

TEST_F(PopupTest, ClosingAllLetsTheMovingPopupFinish) {
    Trace(Show());
    const auto waiting = Show();
    // The first dialog is still coming in: it notes "closing" at once, but finishes its entrance
    // before it hides. The waiting one has nothing to finish and is closed on return.
    manager->CloseAllPopups(true);
    EXPECT_EQ(waiting->GetPopupState(), PopupState::Closed);
    Settle();
    EXPECT_EQ(trace, "closing showed hiding hidden closed");
    EXPECT_FALSE(manager->AnyPopupIsShowed());
    EXPECT_EQ(manager->popupsLayer->ChildCount(), 0);
}

TEST_F(PopupTest, HooksMayOpenAndClosePopupsAndThrow) {
    const auto first = Show();
    const auto second = Show();
    const auto third = Show(second);
    Ref<Dialog> successor;
    // Changes the list from inside a close: it closes a child of the popup being closed and opens
    // a new one.
    second->onClosed += Unowned([&] {
        third->Close();
        successor = Show();
    });
    // Closes the popup that has just arrived and then throws. The manager must log the exception
    // once and still bring in the successor.
    first->onShowed += Unowned([&] {
        first->Close();
        throw Error::InvalidOperation();
    });
    second->Close();
    Settle();
    EXPECT_THAT(manager->GetAllOpenedPopups(), ElementsAre(successor));
    EXPECT_EQ(manager->CurrentPopup(), successor);
    EXPECT_THAT(log.Take(LogKind::Exception), testing::SizeIs(1));
}

TEST_F(PopupTest, GoesOnWhenPopupsOrContainersAreDestroyed) {
    const auto shown = Show();
    Show()->Owner()->DestroyImmediate();
    const auto moving = Show();
    const auto last = Show();
    Settle();

    shown->Owner()->Destroy();
    // Stops as soon as the next popup becomes current, so its container is destroyed below while
    // it is still sliding in.
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentPopup() == moving; }, 1));
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre(HasSubstr("'Dialog(Clone)' was destroyed but not closed")));
    moving->Owner()->Parent()->Destroy();
    Settle();
    EXPECT_EQ(last->GetPopupState(), PopupState::Showed);
}

TEST_F(PopupTest, QuittingWithPopupsOpenStartsNoMove) {
    Trace(Show());
    Show();
    Settle();
    // Both dialogs are open here. Tearing down the world must not start a hiding move for them.
    world->Quit();
    EXPECT_THAT(trace, testing::Not(HasSubstr("hiding")));
    EXPECT_THAT(world->Roots(), IsEmpty());
}

TEST_F(PopupTest, AChildOfAPopupThatIsNotOpenIsDisposedOf) {
    // The parent has been created but never shown, so it is not in the list of open popups.
    const auto orphan = Show(factory->Create("Dialog"));
    EXPECT_EQ(orphan->GetPopupState(), PopupState::Closed);
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre(HasSubstr("Selected parent popup is not opened.")));
}

TEST_F(PopupTest, APopupMayNameItsOwnProvider) {
    const auto dialog = factory->Create("Dialog");
    dialog->customTweenProviderClassName = "InstantProvider";
    Trace(dialog);
    dialog->Show(manager);
    dialog->Close();
    // Compared without stepping a frame. The trace starts with "showing" because the hooks were
    // attached before the popup was shown.
    EXPECT_EQ(trace, "showing showed closing hiding hidden closed");
}

TEST_F(PopupTest, APooledPopupClosedByOthersCanBeShownAgain) {
    const Template<> prefab = BuildDialog;
    const auto dialog = SceneObjectPool::Instance()->GetInstance(prefab)->Get<Dialog>();
    ASSERT_TRUE(dialog->Owner()->Get<PoolElement>());
    // The second round proves that the first left the dialog reusable: closed, but still alive.
    for (int round = 0; round < 2; ++round) {
        dialog->Show(manager);
        Settle();
        EXPECT_EQ(dialog->GetPopupState(), PopupState::Showed) << round;
        manager->CloseAllPopups();
        Settle();
        ASSERT_TRUE(dialog) << "it went back to its pool";
        EXPECT_EQ(dialog->GetPopupState(), PopupState::Closed);
    }
}

TEST_F(PopupTest, TheFactoryPrefersRunTimeThenResourceTemplates) {
    const Template<> listed = BuildDialog;
    const Template<> resource = BuildDialog;
    const Template<> bare = [](const Ref<SceneObject>& parent) { return SceneObject::Create("Bare", parent); };
    const auto other = Spawn<PopupFactory>();
    // The name is listed twice and the first entry wins.
    other->popupTemplates = {{"A", listed}, {"A", resource}};
    other->dynamicLoadedPopups = {{"A", "popups/a"}};
    EXPECT_ERROR(other->Create("A"), InvalidOperation);
    other->Initialize(manager);

    EXPECT_EQ(other->GetTemplate("A"), listed);
    TemplateResources::Add("popups/a", resource);
    // The resource path was known from the start but had nothing behind it, so the listed template
    // was used. Once something is registered there, it takes precedence.
    EXPECT_EQ(other->GetTemplate("A"), resource);
    other->Register("A", bare);
    // The template registered at run time comes before both others. It builds an object without a
    // popup, and the error shows that it was the one chosen.
    EXPECT_THAT([&] { other->Create("A"); }, testing::ThrowsMessage<Error>(HasSubstr("can't get Popup component.")));
    other->Unregister("A");
    EXPECT_FALSE(other->Create("A")->Owner()->IsActiveSelf());
    // Names are case sensitive.
    EXPECT_ERROR(other->Create("a"), General);
}

}  // namespace
