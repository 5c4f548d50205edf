/*
 * A registry that finds services by type and optional name is tested first, then components that
 * exist once per world. The fixture's two dispatchers are of the same class, so comparing pointers
 * tells which registration answered. The singleton tests step frames, load scenes and quit the
 * world to see when an instance is created, kept or refused.
 */
#include "framework/core/game_components.h"

#include "engine/scene/template.h"
#include "framework/core/component_singleton.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/scheduler.h"
#include "framework/core/shared_scene_object.h"
#include "support/world_test.h"

using namespace Norvane;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class GameComponentsTest : public Testing::WorldTest {
protected:
    std::shared_ptr<GameComponents> registry = std::make_shared<GameComponents>();
    std::shared_ptr<EventDispatcher> first = std::make_shared<EventDispatcher>();
    std::shared_ptr<EventDispatcher> second = std::make_shared<EventDispatcher>();
};

TEST_F(GameComponentsTest, KeepsAServiceAndFindsItByClassAndInterface) {
    const Ref<EventDispatcher> service = first;
    // The exchange empties the fixture's pointer and leaves the registry as the only owner. That
    // is why the Ref holds until Unregister and is empty afterwards.
    registry->Register(std::exchange(first, nullptr), AsTypes<IEventDispatcher>());

    ASSERT_TRUE(service);
    EXPECT_EQ(registry->Get<IEventDispatcher>(), service);
    EXPECT_EQ(registry->Get<EventDispatcher>(), service);
    EXPECT_THAT(
        [&] { registry->Get<ILogger>(); },
        ThrowsMessage<Error>(HasSubstr("Can't find component of type 'Engine.ILogger'. Component is required.")));

    registry->Unregister(service);
    EXPECT_FALSE(service);
}

TEST_F(GameComponentsTest, ALookUpBindsWhileATestDoesNot) {
    registry->Register(first);
    // This test must not bind EventDispatcher to first, while the look-up below does bind
    // IEventDispatcher. So when second is registered for both types, it takes the first one and
    // collides on the other.
    EXPECT_TRUE(registry->IsTypeRegistered(TypeOf<EventDispatcher>()));
    EXPECT_EQ(registry->Get<IEventDispatcher>(), first);

    // The second stays listed, and bound to the type before the collision.
    EXPECT_ERROR(registry->Register(second, AsTypes<EventDispatcher, IEventDispatcher>()), InvalidArgument);
    EXPECT_EQ(registry->Get<EventDispatcher>(), second);
    // With first gone, the interface is free and the look-up finds second, which stayed listed in
    // spite of the error.
    registry->Unregister(first);
    EXPECT_EQ(registry->Get<IEventDispatcher>(), second);
}

TEST_F(GameComponentsTest, NamedAndUnnamedRegistrationsDoNotMix) {
    registry->Register(first, "menu", AsTypes<IEventDispatcher>());
    EXPECT_FALSE(registry->TryGet<EventDispatcher>());
    registry->Register(second);
    EXPECT_FALSE(registry->TryGet<EventDispatcher>("round"));

    // Neither call matches the name "menu", so both leave the registration in place.
    registry->Unregister(first);
    registry->Unregister(first, "round");
    EXPECT_EQ(registry->Get<IEventDispatcher>("menu"), first);
    registry->Unregister(first, "menu");
    EXPECT_FALSE(registry->TryGet<IEventDispatcher>("menu"));
}

TEST_F(GameComponentsTest, AChildAnswersBeforeItsParent) {
    GameComponents child(registry);
    registry->Register(first);
    EXPECT_EQ(child.Get<EventDispatcher>(), first);

    child.Register(second);
    // Registering the same object again is no collision, but it is listed twice. GetAll gives the
    // child's entries before the parent's: second, second, first.
    child.Register(second);
    EXPECT_EQ(child.Get<EventDispatcher>(), second);
    std::vector<Ref<IEventDispatcher>> all;
    child.GetAll(all);
    EXPECT_THAT(all, ElementsAre(second, second, first));
}

TEST_F(GameComponentsTest, ADestroyedComponentGivesWayToTheNext) {
    const auto old = Spawn<Component>();
    registry->Register(old, AsTypes<Component>());
    old->Owner()->DestroyImmediate();
    // The component was destroyed without being unregistered. Its type counts as free again, so
    // the next registration does not collide.
    EXPECT_FALSE(registry->IsTypeRegistered(TypeOf<Component>()));

    const auto next = Spawn<Component>();
    registry->Register(next, AsTypes<Component>());
    EXPECT_EQ(registry->Get<Component>(), next);
}

TEST_F(GameComponentsTest, RefusesMisuse) {
    EXPECT_ERROR(registry->Register(nullptr), NullArgument);
    EXPECT_ERROR(registry->Register(first, ""), NullArgument);
    EXPECT_ERROR(registry->Register(first, "menu", TypeList{nullptr}), NullArgument);
    EXPECT_ERROR(registry->Register(first, AsTypes<ILogger>()), InvalidOperation);

    registry->Cleanup();
    // After Cleanup, TryGet still answers with nothing, whereas the calls below throw.
    EXPECT_FALSE(registry->TryGet<EventDispatcher>());
    EXPECT_ERROR(registry->Get<EventDispatcher>(), NullReference);
    EXPECT_ERROR(registry->Register(first), InvalidOperation);
    EXPECT_ERROR(registry->IsTypeRegistered(TypeOf<EventDispatcher>()), InvalidOperation);
}

class Clock final : public ComponentSingleton<Clock> {
public:
    int initCount = 0;

private:
    void Init() override {
        // Counting here shows how often one instance was initialised; the base class's Init still
        // has to be called.
        ++initCount;
        ComponentSingleton::Init();
    }
};

using SingletonTest = Testing::WorldTest;

TEST_F(SingletonTest, IsCreatedOnceAndDestroysItsRivals) {
    EXPECT_FALSE(Clock::TryInstance());
    const auto clock = Clock::Instance();
    EXPECT_EQ(clock->Owner()->Name(), "Clock");

    const auto rival = Spawn<Clock>();
    const auto rivalsObject = rival->Owner();
    // The rival is removed by the time a frame has passed. Only the component goes; the object
    // that carried it stays.
    StepFrames();
    EXPECT_FALSE(rival);
    EXPECT_TRUE(rivalsObject);
    EXPECT_EQ(Clock::Instance(), clock);
    EXPECT_EQ(clock->initCount, 1);
}

TEST_F(SingletonTest, OutlivesASceneOnlyWhenAsked) {
    world->RegisterScene("Next", [] {});
    Clock::Instance();
    world->LoadSceneNow("Next");
    EXPECT_FALSE(Clock::Exists());

    {
        const Wiring wiring;
        // The flag is set before the next load. The scene itself creates nothing, so a Clock found
        // afterwards has survived.
        Spawn<Clock>()->dontDestroyOnLoad = true;
    }
    world->LoadSceneNow("Next");
    EXPECT_TRUE(Clock::Exists());
}

TEST_F(SingletonTest, NothingIsCreatedOnceTheApplicationQuits) {
    // An object with the expected name already stands in the scene, so the scheduler is put on it
    // instead of on a new one.
    const auto placed = SceneObject::Create(SharedSceneObject::INSTANCE_NAME);
    EXPECT_EQ(Scheduler::Instance()->Owner(), placed);
    world->Quit();

    // These calls would otherwise create their instances. After quitting they give nothing, and
    // the empty list of roots shows that no object was left behind.
    EXPECT_FALSE(Clock::Instance());
    EXPECT_FALSE(Scheduler::Instance());
    EXPECT_FALSE(SharedSceneObject::Instance());
    EXPECT_TRUE(world->Roots().empty());
}

}  // namespace
