/*
 * Builds what tests of menu sections run on and lets them drive and observe it. The constructor
 * registers the shared services with the components provider and hooks a listener onto the
 * dispatcher, so that whatever a section dispatches lands in one list by name. Tests lay out boxes
 * under the canvas, touch them at points on the screen and then take the list to compare it.
 */
#pragma once

#include "content/decks/game_data.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "framework/core/event_dispatcher.h"
#include "framework/data/preferences_data_store.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/product_events.h"
#include "support/world_test.h"

namespace Testing {

/// A world with the services that menu sections look up, a canvas, and a record of every event.
class SectionsTest : public WorldTest {
protected:
    // The members below are all built before this body runs, so the services can be registered and
    // the listener can write to the list at once.
    SectionsTest() {
        Brisko::ComponentsProvider::Shared()->components = std::make_shared<Brisko::GameComponents>();
        Brisko::ComponentsProvider::Shared()->Register(dispatcher);
        Brisko::ComponentsProvider::Shared()->Register(localData);
        Brisko::ComponentsProvider::Shared()->Register(gameData);
        dispatcher->onDispatch +=
            Engine::Unowned([this](const Brisko::Event& event) { events.push_back(event.Name()); });
        canvas->Add<Engine::CanvasScaler>();
    }

    static Engine::Ref<Engine::SceneObject> Box(const Engine::Ref<Engine::SceneObject>& parent, Engine::Vec2 size,
                                                Engine::Vec2 at = {0, 0}) {
        auto box = Engine::SceneObject::Create("Box", parent);
        box->SetSizeDelta(size);
        box->SetAnchoredPosition(at);
        box->Add<Engine::Image>();
        return box;
    }

    // The comma runs left to right: the touch is fed first, and frames then pass so that the scene
    // handles it before the next one comes.
    void Down(Engine::Vec2 point) { Engine::Input::FeedTouchDown(0, point), StepFrames(); }
    void Move(Engine::Vec2 point) { Engine::Input::FeedTouchMove(0, point), StepFrames(); }
    void Up(Engine::Vec2 point) { Engine::Input::FeedTouchUp(0, point), StepFrames(); }
    void Tap(Engine::Vec2 point) { Down(point), Up(point); }

    /// The events since the last call.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    const Engine::Vec2 middle{360, 640};
    // Members are built in the order they are declared: the local data takes the store, so the
    // store must stay above it.
    std::shared_ptr<Brisko::EventDispatcher> dispatcher = std::make_shared<Brisko::EventDispatcher>();
    std::shared_ptr<Brisko::PreferencesDataStore> store = std::make_shared<Brisko::PreferencesDataStore>();
    std::shared_ptr<Brisko::BriskoLocalData> localData = std::make_shared<Brisko::BriskoLocalData>(store);
    std::shared_ptr<Brisko::GameData> gameData = std::make_shared<Brisko::GameData>();
    Engine::Ref<Engine::SceneObject> canvas = Spawn<Engine::Canvas>()->Owner();
    std::vector<std::string> events;
};

}  // namespace Testing
