/*
 * A holder of subscriptions is tested on a real bus whose registrations are journalled. The
 * journal shows what the holder asked of the bus and in which order, while the letters in `calls`
 * show which listeners really ran. Most tests listen through the holder, end some or all
 * subscriptions, and then dispatch again to see who is left.
 */
#include "framework/core/event_subscriptions.h"

#include <memory>

#include "framework/core/event_dispatcher.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

/// A real bus that also notes every registration and unregistration, as "+NAME" and "-NAME".
class RecordingDispatcher final : public EventDispatcher {
public:
    using EventDispatcher::Register;
    void Register(const std::string& name, EventListener listener, int priority) override {
        // The note is made before the bus gets the call, so a registration that the bus refuses
        // appears in the journal as well.
        journal += "+" + name;
        EventDispatcher::Register(name, std::move(listener), priority);
    }
    void Unregister(const std::string& name, const EventListener& listener) override {
        journal += "-" + name;
        EventDispatcher::Unregister(name, listener);
    }

    std::string journal;
};

class EventSubscriptionsTest : public Testing::WorldTest {
protected:
    EventListener Note(char letter) {
        return Unowned([this, letter] { calls += letter; });
    }

    /// Dispatches each name once and gives the letters of the listeners that ran.
    std::string CallsOf(std::initializer_list<const char*> names) {
        for (const char* name : names) bus->Dispatch(name);
        // Taking the letters also empties the string, so each check sees the calls since the
        // previous one.
        return std::exchange(calls, "");
    }

    std::shared_ptr<RecordingDispatcher> bus = std::make_shared<RecordingDispatcher>();
    std::string calls;
};

TEST_F(EventSubscriptionsTest, ClearingUnregistersInTheOrderOfListening) {
    EventSubscriptions subscriptions(bus);
    subscriptions.Listen("B", Note('b'));
    subscriptions.Listen("A", Note('a'));
    subscriptions.Listen("B", Note('c'));
    subscriptions.Listen("C", Note('d'));
    EXPECT_EQ(CallsOf({"A", "B", "C"}), "abcd");

    subscriptions.Clear();
    // The names come back as B, A, B, C, in the order of listening and not grouped by name,
    // although B was listened to twice.
    EXPECT_EQ(bus->journal, "+B+A+B+C-B-A-B-C");
    EXPECT_EQ(CallsOf({"A", "B", "C"}), "");
    EXPECT_TRUE(subscriptions.IsEmpty());

    subscriptions.Listen("A", Note('a'));  // a cleared holder can listen again
    EXPECT_EQ(CallsOf({"A"}), "a");
}

TEST_F(EventSubscriptionsTest, TheHoldersEndUnregistersAndOutlivesTheBus) {
    {
        EventSubscriptions subscriptions(bus);
        subscriptions.Listen("A", Note('a'));
        subscriptions.Listen("B", Note('b'));
    }
    EXPECT_EQ(bus->journal, "+A+B-A-B");
    EXPECT_EQ(CallsOf({"A", "B"}), "");

    auto gone = std::make_shared<EventDispatcher>();
    {
        EventSubscriptions subscriptions(gone);
        subscriptions.Listen("A", Note('a'));
        // The bus pointer is let go before the holder's destructor runs, so that destructor has to
        // cope with a bus that is gone.
        gone = nullptr;
    }  // nothing left to unregister from, and nothing is touched
}

TEST_F(EventSubscriptionsTest, ListeningAgainSubscribesOnce) {
    auto owner = std::make_shared<Object>();
    const auto listener = [&] { return Bind(owner, [this] { calls += 'x'; }); };
    EventSubscriptions subscriptions(bus);
    const EventListener first = listener();
    subscriptions.Listen("A", first);
    // A subscription is known by its name and listener together. The repeat on A is dropped before
    // it reaches the bus, while the same listener on B counts as new, hence "+A+B".
    subscriptions.Listen("A", first);
    subscriptions.Listen("B", first);
    EXPECT_EQ(bus->journal, "+A+B");
    EXPECT_EQ(CallsOf({"A", "B"}), "xx");

    subscriptions.Clear();
    EXPECT_EQ(bus->journal, "+A+B-A-B");

    EXPECT_ERROR(subscriptions.Listen("A", nullptr), NullArgument);
    EXPECT_TRUE(subscriptions.IsEmpty());  // what the bus refused is not held
}

TEST_F(EventSubscriptionsTest, StoppingOneNameLeavesTheOthers) {
    EventSubscriptions subscriptions(bus);
    subscriptions.Listen("A", Note('a'));
    subscriptions.Listen("B", Note('b'));
    subscriptions.Listen("A", Note('c'));
    subscriptions.StopListening("A");
    EXPECT_FALSE(subscriptions.IsListening("A"));
    EXPECT_TRUE(subscriptions.IsListening("B"));
    EXPECT_EQ(CallsOf({"A", "B"}), "b");
    // Both listeners of A are unregistered, in the order they were added, and B gets no entry.
    EXPECT_EQ(bus->journal, "+A+B+A-A-A");
}

TEST_F(EventSubscriptionsTest, APriorityPlacesTheListenerAmongTheBussOthers) {
    bus->Register("A", Note('o'));
    EventSubscriptions subscriptions(bus);
    subscriptions.Listen("A", Note('l'), 1);
    subscriptions.Listen("A", Note('e'), -1);
    // Lower priorities run first: -1 gives 'e', the bus's own listener without a stated priority
    // comes next, and 1 gives 'l'.
    EXPECT_EQ(CallsOf({"A"}), "eol");
}

TEST_F(EventSubscriptionsTest, ClearingFromInsideADispatchSkipsTheRest) {
    EventSubscriptions subscriptions(bus);
    subscriptions.Listen("A", Unowned([&] {
                             calls += 'a';
                             // The listener ends its own subscription while it is running. b must
                             // be skipped in this same dispatch, and the second dispatch finds
                             // nobody, so two dispatches give a single 'a'.
                             subscriptions.Clear();
                         }));
    subscriptions.Listen("A", Note('b'));
    EXPECT_EQ(CallsOf({"A", "A"}), "a");
}

TEST_F(EventSubscriptionsTest, MovingToAnotherBusLetsGoOfTheFirst) {
    EventSubscriptions subscriptions(bus);
    subscriptions.Listen("A", Note('a'));
    const auto other = std::make_shared<EventDispatcher>();
    // Subscriptions are not carried over: the dispatch on the new bus runs 'o' but not 'a', and
    // the old bus then adds nothing.
    subscriptions.Use(other);
    EXPECT_EQ(bus->journal, "+A-A");
    subscriptions.Listen("A", Note('o'));
    other->Dispatch("A");
    EXPECT_EQ(CallsOf({"A"}), "o");
}

}  // namespace
