/*
 * Checks the life of a scene: the order of component hooks, templates, destruction, scene loads,
 * layout, routines, timers and work posted from other threads. Most tests spawn a component that
 * writes its hooks into a string, step the world by frames or seconds, and compare the string, so
 * order matters as much as content. Exceptions thrown in hooks, timers and routines are expected
 * in the captured log instead of reaching the test. A world can be thrown away and launched again,
 * and nothing of the old one may remain.
 */
#include "support/world_test.h"

#include <thread>

#include "engine/base/reflection.h"
#include "engine/base/run_local.h"
#include "engine/base/time.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/template.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

/// Writes down its hooks, and lets a test act inside them.
class Probe : public Component {
public:
    // Keeps a reference to the string, which has to outlive the probe, even through the hooks of
    // its destruction.
    Probe(std::string& calls, std::string name) : calls(calls), name(std::move(name)) {}
    void Ping() { Note("ping"); }
    std::map<std::string, std::function<void()>> on;

private:
    // Writes the hook down before acting on it, so the record holds even when the action throws or
    // destroys the probe, and what the action writes comes after it.
    void Note(const std::string& hook) {
        calls += name + ":" + hook + " ";
        if (on.contains(hook)) on[hook]();
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnQuit() override { Note("quit"); }

    std::string& calls;
    std::string name;
};

// Makes Ping known by its name, which BroadcastMessage needs to find it.
const auto reflection = Describe<Probe>().Method("Ping", &Probe::Ping);

class SceneTest : public Testing::WorldTest {
protected:
    // The world belongs to the base class and would outlive calls, a member of this one. Its
    // probes still write on quit, disable and destroy, so it has to go first.
    ~SceneTest() override { world.reset(); }
    // Hands the record over and empties it, so each check sees just what came since the last one.
    std::string Calls() { return std::exchange(calls, {}); }
    Ref<Probe> MakeProbe(const std::string& name, const Ref<SceneObject>& parent = {}) {
        return SceneObject::Create(name, parent)->Add<Probe>(calls, name);
    }
    std::string calls;
};

TEST_F(SceneTest, HooksRunInOrderAndQuitPrecedesDestruction) {
    world->RegisterScene("Start", [&] {
        MakeProbe("a");
        MakeProbe("b");
    });
    world->LoadScene("Start");
    StepFrames();
    // Create and enable run together for each object as it is made. The first-frame hooks then run
    // for both before either update.
    EXPECT_EQ(Calls(), "a:create a:enable b:create b:enable a:first b:first a:update b:update ");
    world.reset();
    // Quit reaches both while all is still enabled. Destruction then goes in reverse of creation,
    // b before a.
    EXPECT_EQ(Calls(), "a:quit b:quit a:disable b:disable b:destroy a:destroy ");
}

TEST_F(SceneTest, CreationWaitsForTheWiringAndForAnActiveObject) {
    const Template<Probe> recipe = [&](const Ref<SceneObject>& parent) {
        auto probe = MakeProbe("p", parent);
        // Set only after MakeProbe has returned. The word wired in the record therefore shows that
        // create waited until the recipe was done.
        probe->on["create"] = [&] { calls += "wired "; };
        return probe;
    };
    EXPECT_EQ(recipe.Prototype()->Owner()->Name(), "p");
    const auto shelf = SceneObject::Create("Shelf");
    shelf->SetActive(false);
    EXPECT_EQ(recipe.Instantiate(shelf)->Owner()->Name(), "p(Clone)");
    // Neither the prototype nor the copy under an inactive shelf has run a hook so far.
    EXPECT_EQ(Calls(), "");
    shelf->SetActive(true);
    EXPECT_EQ(Calls(), "p:create wired p:enable ");
    recipe.Instantiate();
    EXPECT_EQ(Calls(), "p:create wired p:enable ");
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameAndEmptiesReferences) {
    const auto parent = MakeProbe("parent");
    const auto child = MakeProbe("child", parent->Owner());
    parent->Owner()->Destroy();
    // Destroy only marks the objects. Until the frame ends the references still hold, and
    // afterwards a call through one throws instead of reaching freed memory.
    EXPECT_TRUE(child);
    StepFrames();
    EXPECT_FALSE(child);
    EXPECT_ERROR(child->Ping(), NullReference);
}

TEST_F(SceneTest, DestroyingAndAddingInsideAnyHookIsSafe) {
    for (const std::string hook : {"create", "enable", "first", "update", "disable", "destroy"}) {
        const auto parent = SceneObject::Create("Parent");
        Ref<Probe> probe;
        {
            // Holds creation back until the scope ends. Without it create would run inside
            // MakeProbe, before the action for it is set.
            const Wiring wiring;
            probe = MakeProbe("p", parent);
            MakeProbe("sibling", parent);
            probe->on[hook] = [&] {
                // The hook can run when the parent is already gone, and then there is nothing left
                // to add to or destroy.
                if (!parent) return;
                MakeProbe("late", parent);
                parent->DestroyImmediate();
            };
        }
        StepFrames();
        // A frame brings the hooks up to update. Disable and destroy need the probe to be
        // destroyed, so this sets off their actions.
        if (probe) probe->DestroyImmediate();
        StepFrames();
        EXPECT_FALSE(parent) << hook;
        EXPECT_THAT(Calls(), testing::HasSubstr("p:destroy")) << hook;
    }
}

TEST_F(SceneTest, AnExceptionInOneHookLeavesTheFrameRunning) {
    MakeProbe("a")->on["update"] = [] { throw Error::InvalidOperation("Oops."); };
    MakeProbe("b");
    StepFrames();
    EXPECT_THAT(Calls(), testing::EndsWith("a:update b:update "));
    EXPECT_THAT(log.Take(LogKind::Exception), ElementsAre("InvalidOperationError: Oops."));
}

/// Writes down the hooks of the frame's rhythm and of the application's state.
class Rhythm : public Component {
public:
    std::string calls;
    int fixedSteps = 0;

private:
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { calls += "update "; }
    void LateUpdate() override { calls += "late "; }
    void OnEndOfFrame() override { calls += "end "; }
    void OnFocus(bool hasFocus) override { calls += hasFocus ? "focus " : "blur "; }
    void OnPause(bool paused) override { calls += paused ? "pause " : "resume "; }
    void OnLowMemory() override { calls += "low "; }
};

TEST_F(SceneTest, FixedStepsKeepTheirPaceAndStateHooksComeOnceAChange) {
    const auto rhythm = Spawn<Rhythm>();
    StepSeconds(1);
    // One step more or less is allowed for, since the second need not end exactly on a step.
    EXPECT_NEAR(rhythm->fixedSteps, 1 / Time::fixedDeltaTime, 1);
    rhythm->calls.clear();
    StepFrames();
    EXPECT_EQ(std::exchange(rhythm->calls, {}), "update late end ");

    world->SetFocus(false);
    // Said twice, heard once: the hook comes with a change of state, not with each call.
    world->SetFocus(false);
    StepFrames();
    world->SetPaused(true);
    world->ReportLowMemory();
    world->SetPaused(false);
    world->SetFocus(true);
    // Everything from pause on was called without another frame, so these hooks run straight from
    // the call.
    EXPECT_EQ(rhythm->calls, "blur update late end pause low resume focus ") << "a window without focus runs on";
}

Routine Failing() {
    // A routine starts running inside StartRoutine. Waiting a frame first makes the exception come
    // up while the world is stepping it.
    co_await NextFrame();
    throw Error::InvalidOperation("From a routine.");
}

TEST_F(SceneTest, AnExceptionFromATimerOrARoutineIsLoggedAndTheOthersGoOn) {
    const auto host = MakeProbe("host");
    int ticks = 0;
    host->InvokeRepeating(Bind(host, [] { throw Error::InvalidOperation("From a timer."); }), 0, 0.1f);
    host->InvokeRepeating(Bind(host, [&ticks] { ++ticks; }), 0, 0.1f);
    host->StartRoutine(Failing());
    StepSeconds(0.35f);
    // Runs at 0, 0.1, 0.2 and 0.3 seconds make four; three are asked for, which leaves room for
    // rounding.
    EXPECT_GE(ticks, 3);
    EXPECT_THAT(Calls(), testing::EndsWith("host:update "));
    const auto exceptions = log.Take(LogKind::Exception);
    EXPECT_EQ(std::ranges::count(exceptions, "InvalidOperationError: From a routine."), 1);
    EXPECT_GE(std::ranges::count(exceptions, "InvalidOperationError: From a timer."), 3) << "the timer keeps running";
}

TEST_F(SceneTest, SceneLoadsReplaceOrAddAndSpareWhatIsKept) {
    world->RegisterScene("Extra", [] { SceneObject::Create("Extra"); });
    const auto kept = SceneObject::Create("Kept");
    const auto plain = SceneObject::Create("Plain");
    kept->KeepAcrossScenes();
    world->LoadSceneNow("Extra", LoadSceneMode::Additive);
    EXPECT_TRUE(plain && world->Find("Extra"));
    // Replacing is the default. Plain and the first Extra go, which leaves two roots: the kept
    // object and the new Extra.
    world->LoadSceneNow("Extra");
    EXPECT_FALSE(plain);
    EXPECT_THAT(world->Roots(), ElementsAre(kept, world->Find("Extra")));
}

TEST_F(SceneTest, MessagesReachTheActiveSubtree) {
    const auto root = MakeProbe("root")->Owner();
    MakeProbe("off", root)->Owner()->SetActive(false);
    MakeProbe("on", root);
    Calls();
    root->BroadcastMessage("Ping");
    EXPECT_EQ(Calls(), "root:ping on:ping ");
}

TEST_F(SceneTest, RectanglesFollowTheirAnchorsAndReparentingKeepsTheWorldPlace) {
    const auto canvas = SceneObject::Create("Canvas");
    canvas->SetSize({200, 100});
    const auto bar = SceneObject::Create("Bar", canvas);
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetOffsets({10, -20}, {-10, 0});
    // The canvas is centred on the origin, so it spans -100 to 100 and -50 to 50. The bar hangs
    // from the top edge: left -100 + 10 = -90, right 90, top 50, bottom 50 - 20 = 30. When the
    // canvas doubles, the margins and the height of 20 stay and only the width follows, to 380.
    EXPECT_EQ(bar->WorldBounds(), (Rect{-90, 30, 180, 20}));
    canvas->SetSize({400, 200});
    EXPECT_EQ(bar->WorldBounds(), (Rect{-190, 80, 380, 20}));

    const auto turned = SceneObject::Create("Turned");
    turned->SetLocalEulerAngles({0, 0, 90});
    // The depth scale is zero, so the world place has to be kept even under a parent that is flat
    // in z.
    turned->SetLocalScale({2, 2, 0});
    bar->SetParent(turned);
    EXPECT_LT(glm::distance(bar->WorldCorners()[0], Vec3(-190, 80, 0)), 1e-3f);
    // Bar is now a child of turned, so this would close a circle.
    EXPECT_ERROR(turned->SetParent(bar), InvalidOperation);
}

// The routine keeps the reference across its waits, so the string must live until the routine
// ends.
Routine Inner(std::string& calls) {
    calls += "inner ";
    co_await WaitSeconds(0.5f);
    throw Error::InvalidOperation();
}

Routine Outer(std::string& calls) {
    try {
        // An exception thrown in the inner routine, even after its wait, comes out here, as from
        // an ordinary call.
        co_await Inner(calls);
    } catch (const Error&) {
        calls += "caught ";
    }
    co_await EndOfFrame();
    calls += "end ";
    for (;;) {
        co_await NextFrame();
        calls += "tick ";
    }
}

TEST_F(SceneTest, RoutinesRunAtOnceNestAndEndWithTheirHost) {
    const auto host = Spawn<Component>();
    const auto routine = host->StartRoutine(Outer(calls));
    // At sixty frames a second 29 frames are 0.483 seconds, short of the half second. The 30th
    // ends the wait, with caught and end in the same frame, and the 31st gives the first tick.
    StepFrames(29);
    EXPECT_EQ(Calls(), "inner ");
    StepFrames(2);
    EXPECT_EQ(Calls(), "caught end tick ");
    host->Owner()->SetActive(false);
    StepFrames();
    EXPECT_EQ(Calls(), "");
    EXPECT_FALSE(routine);
}

TEST_F(SceneTest, TimersRunWhileInactiveAndMayDestroyTheirHost) {
    const auto host = Spawn<Component>();
    host->Owner()->SetActive(false);
    int count = 0;
    host->InvokeRepeating(Bind(host,
                               [&] {
                                   if (++count == 3) host->Owner()->DestroyImmediate();
                               }),
                          1, 0.5f);
    // Due at 1 and 1.5 seconds, so twice by now. The third, at 2 seconds, destroys the host from
    // inside its own timer, and no fourth may follow.
    StepSeconds(1.5f);
    EXPECT_EQ(count, 2);
    StepSeconds(2);
    EXPECT_EQ(count, 3);
}

TEST_F(SceneTest, PostedWorkRunsInOrderOnTheMainThread) {
    std::jthread([&] {
        // The word is captured by value, because the loop and its thread are over when the work
        // runs.
        for (const char* word : {"one ", "two "}) MainThread::Post([&, word] { calls += word; });
    }).join();
    MainThread::RunInBackground([] { EXPECT_FALSE(MainThread::IsCurrent()); }, [&] { calls += "three"; });
    EXPECT_EQ(Calls(), "");
    StepFrames();
    EXPECT_EQ(Calls(), "one two three");
}

TEST_F(SceneTest, ASecondWorldStartsAfresh) {
    struct Score {
        int points = 0;
    };
    for (int run = 0; run < 2; ++run) {
        // Leaves 1 behind, so the second round finds 0 only if the relaunch gave it a fresh Score.
        EXPECT_EQ(RunLocal<Score>().points++, 0);
        EXPECT_TRUE(world->Roots().empty());
        const Ref<Object> work = [] {
            const auto held = std::make_shared<Object>();
            // The local pointer ends with the lambda. The hold is what could carry the object on,
            // and the relaunch has to let go of it.
            InFlight::Hold(*held);
            return Ref(held);
        }();
        MakeProbe("p")->StartRoutine(Outer(calls));
        StepFrames();
        Relaunch();
        EXPECT_FALSE(work);
    }
}

}  // namespace
