/*
 * Checks how bound callbacks compare, how a list is raised while its subscribers change or die,
 * and how an object is kept alive during unfinished work. Most listeners append to one shared
 * string, so its final value shows which callbacks ran and in what order.
 */
#include "engine/base/callback_list.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

struct Message : Object {};
struct Greeting : Message {
    std::string text = "hello";
};

struct Listener : Object {
    explicit Listener(std::string& calls) : calls(calls) {}
    void A() { calls += 'a'; }
    void B() { calls += 'b'; }
    void OnGreeting(const Greeting& greeting) { calls += greeting.text; }
    std::string& calls;
};

class CallbackTest : public testing::Test {
protected:
    // Declared before the listener, which holds a reference to it, so it is built first and
    // destroyed last.
    std::string calls;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>(calls);
    CallbackList<> list;
};

TEST_F(CallbackTest, IdentityIsMethodAndObjectOrTheClosure) {
    Listener other(calls);
    const Callback<> a = Bind(listener, &Listener::A);
    EXPECT_EQ(a, Callback<>(Bind(listener.get(), &Listener::A)));
    EXPECT_NE(a, Callback<>(Bind(listener, &Listener::B)));
    EXPECT_NE(a, Callback<>(Bind(&other, &Listener::A)));
    EXPECT_TRUE(a.Target() == listener);

    const auto lambda = [] {};
    const Callback<> closure = Bind(listener, lambda);
    EXPECT_EQ(closure, Callback<>(closure));
    // Binding the same lambda twice gives two different callbacks. To remove a closure later, keep
    // the Callback and pass a copy of it.
    EXPECT_NE(closure, Callback<>(Bind(listener, lambda)));
}

TEST_F(CallbackTest, RemovingTakesTheLastEqualSubscriberAndAddingOnceKeepsOne) {
    list += Bind(listener, &Listener::A);
    list += Bind(listener, &Listener::B);
    list += Bind(listener, &Listener::A);
    // A, B, A loses its last A, so the first raise adds "ab". The list is then replaced by a
    // single B, which AddOnce does not double, and adds "b". The emptied list adds nothing.
    list -= Bind(listener, &Listener::A);
    list();
    list = Bind(listener, &Listener::B);
    list.AddOnce(Bind(listener, &Listener::B));
    list();
    list = nullptr;
    list();
    EXPECT_EQ(calls, "abb");
}

TEST_F(CallbackTest, ARaiseWalksASnapshotWhenAListenerRemovesItselfAndTheNextOrClearsTheList) {
    Callback<> first;
    first = Bind(listener, [&] {
        // The closure captures first by reference, because the callback it has to remove is only
        // assigned once the closure exists.
        list -= first;
        list -= Bind(listener, &Listener::B);
        first = nullptr;
        calls += '1';
    });
    list += first;
    list += Bind(listener, &Listener::B);
    // B still runs in this raise although it was removed before its turn. The second raise finds
    // an empty list.
    list();
    list();
    EXPECT_EQ(calls, "1b");

    // Clearing from inside a raise leaves the raise its snapshot.
    list += Bind(listener, [&] {
        list.Clear();
        calls += '2';
    });
    list += Bind(listener, &Listener::A);
    list();
    list();
    EXPECT_EQ(calls, "1b2a");
}

TEST_F(CallbackTest, AListenerThatDestroysItsOwnerAndTheListFinishesAndIsNotCalledAgain) {
    auto doomed = std::make_unique<CallbackList<>>();
    *doomed += Bind(listener, [&, self = listener.get()] {
        // Drops the fixture's only pointer to the listener and then the list itself. The raise
        // must keep the listener alive until this callback returns, or self->A() would touch a
        // destroyed object.
        listener.reset();
        doomed.reset();
        self->A();
    });
    *doomed += Bind(listener, &Listener::B);
    (*doomed)();
    EXPECT_EQ(calls, "a");
}

TEST_F(CallbackTest, AMethodMayIgnoreOrNarrowTheArgument) {
    CallbackList<Message&> messages;
    messages += Bind(listener, &Listener::A);
    messages += Bind(listener, &Listener::OnGreeting);
    // Adds the last letter of "hello", which makes the final "o" of "ahelloo".
    messages += Unowned([&](Greeting& greeting) { calls += greeting.text.back(); });
    Greeting greeting;
    messages(greeting);
    EXPECT_EQ(calls, "ahelloo");

    Message plain;
    EXPECT_ERROR(messages(plain), InvalidCast);
}

TEST(Callback, CanBeBoundInAConstructorAndIsSkippedInADestructor) {
    struct Subscriber : Object {
        Subscriber(CallbackList<>& list, int& count) : list(list) {
            // Runs before make_shared has returned, so binding must work while no shared pointer
            // to the object exists yet.
            list += Bind(this, [&count] { ++count; });
        }
        // Raises the list while its own subscriber is being destroyed. That callback must be
        // skipped, so count stays at 1.
        ~Subscriber() override { list(); }
        CallbackList<>& list;
    };
    CallbackList<> list;
    int count = 0;
    auto subscriber = std::make_shared<Subscriber>(list, count);
    list();
    subscriber.reset();
    list();
    EXPECT_EQ(count, 1);
}

TEST_F(CallbackTest, WorkInFlightLivesUntilItIsReleased) {
    const Ref<Listener> watcher = listener;
    // The exchange empties the fixture's pointer, which leaves Hold as the only owner. Release
    // hands that ownership back, and resetting it destroys the listener.
    InFlight::Hold(*std::exchange(listener, nullptr));
    ASSERT_TRUE(watcher);
    InFlight::Release(*watcher).reset();
    EXPECT_ERROR(watcher->A(), NullReference);
}

}  // namespace
