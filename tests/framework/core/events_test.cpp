/*
 * Event delivery is checked through an instance dispatcher, the static buses and one-time
 * requests. Listeners made by Note append a letter to `calls`, so a string shows who ran and in
 * what order. Several listeners change the registrations while a delivery is under way, where the
 * dispatcher and the static bus follow different rules.
 */
#include "framework/core/async_request.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/evt.h"
#include "framework/core/typed_event.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

class EventsTest : public Testing::WorldTest {
protected:
    /// Notes its letter, then does `more`.
    template <class Listener = EventListener>
    Listener Note(
        char letter, std::function<void()> more = [] {}) {
        // The letter is written before `more` runs, so whatever a nested dispatch adds comes after
        // it. The lambda takes no arguments, yet serves listener types that pass some.
        return Unowned([this, letter, more] {
            calls += letter;
            more();
        });
    }

    std::string CallsOfDispatch() {
        dispatcher.Dispatch("E");
        return std::exchange(calls, "");
    }

    EventDispatcher dispatcher;
    std::string calls;
};

TEST_F(EventsTest, ListenersRunByPriorityThenRegistration) {
    dispatcher.RegisterPriority("E", -1, "early");
    dispatcher.Register("E", Note('d'), 1);
    dispatcher.Register("E", Note('b'));
    dispatcher.Register("E", Note('c'));
    // Registered last but run first, because "early" stands for -1. b and c share the default
    // priority and keep their order, d follows with 1, and x stays silent because names are
    // case-sensitive.
    dispatcher.RegisterWithPriorityKey("E", Note('a'), "early");
    dispatcher.Register("e", Note('x'));
    EXPECT_EQ(CallsOfDispatch(), "abcd");

    EXPECT_ERROR(dispatcher.RegisterWithPriorityKey("E", Note('x'), "unknown"), NullArgument);
    EXPECT_ERROR(dispatcher.Register("", Note('x')), InvalidArgument);
    EXPECT_ERROR(dispatcher.Unregister("E", nullptr), NullArgument);
}

TEST_F(EventsTest, ANestedDispatchAfterUnregisteringSkipsNobody) {
    EventListener first;
    // The lambda refers to `first` itself to unregister, so the variable is declared before it is
    // assigned. F runs, the nested dispatch gives "GH", and the outer one still goes on to G and
    // H: "FGHGH". A position shifted by the removal would skip G.
    first = Note('F', [&] {
        dispatcher.Unregister("E", first);
        dispatcher.Dispatch("E");
    });
    for (const auto& listener : {first, Note('G'), Note('H')}) dispatcher.Register("E", listener);
    EXPECT_EQ(CallsOfDispatch(), "FGHGH");
    EXPECT_EQ(CallsOfDispatch(), "GH");
}

TEST_F(EventsTest, ARunningDispatchCallsNeitherTheAddedNorTheRemoved) {
    const auto removed = Note('x');
    dispatcher.Register("E", Note('a', [&] {
                            // An added listener waits for the next dispatch, even with a priority
                            // that puts it in front, while a removed one is dropped at once. Hence
                            // "ab" first and "nab" after.
                            dispatcher.Register("E", Note('n'), -1);
                            dispatcher.Unregister("E", removed);
                        }));
    dispatcher.Register("E", removed);
    dispatcher.Register("E", Note('b'));
    EXPECT_EQ(CallsOfDispatch(), "ab");
    EXPECT_EQ(CallsOfDispatch(), "nab");
}

TEST_F(EventsTest, ACancelledEventIsFinishedAndAFailedOneIsNot) {
    dispatcher.Register("E", Unowned([](Event& event) { event.Cancel(); }));
    dispatcher.Register("E", Note('x'));

    // Cancelling keeps 'x' from running but the completion 'h' still does. In the event below,
    // which may not be cancelled, Cancel throws out of Dispatch, and neither the next listener nor
    // the completion runs.
    dispatcher.Dispatch(Event("E", Note('h'), true));
    EXPECT_EQ(calls, "h");
    EXPECT_ERROR(dispatcher.Dispatch(Event("E", Note('x'), false)), InvalidOperation);
    EXPECT_EQ(calls, "h");
}

TEST_F(EventsTest, DeferredHandlingHoldsTheCompletionBack) {
    dispatcher.Register("E", Unowned([](Event& event) { event.HandleEnter(); }));
    Event event("E", Note('h'));
    dispatcher.Dispatch(event);
    EXPECT_EQ(calls, "");
    // Leaving the handling that the listener entered runs the completion, after Dispatch has long
    // returned.
    event.HandleExit();
    EXPECT_EQ(calls, "h");
}

struct Scored : Event {
    // An empty name makes the event take the name of its class.
    Scored() : Event("") {}
};

TEST_F(EventsTest, ClassesNameEvents) {
    EXPECT_EQ(Scored().Name(), "Scored");
    int points = 0;
    dispatcher.Register("Scored",
                        Unowned([&](TypedEvent<Scored, int>& event) { points = std::get<0>(event.payload); }));
    dispatcher.Dispatch(TypedEvent<Scored, int>(3));
    EXPECT_EQ(points, 3);
}

TEST_F(EventsTest, TheStaticBusWalksASnapshot) {
    const auto removed = Note<Callback<>>('r');
    // Unlike the dispatcher, the static bus still calls a listener removed during the dispatch:
    // "ar" the first time, "a" the second. The Evt<int> listener is separate despite the equal
    // name.
    Evt<>::Register("E", Note<Callback<>>('a', [&] { Evt<>::Unregister("E", removed); }));
    Evt<>::Register("E", removed);
    Evt<int>::Register("E", Note<Callback<int>>('x'));
    Evt<>::Dispatch("E");
    Evt<>::Dispatch("E");
    EXPECT_EQ(calls, "ara");

    Evt<>::Register("E", nullptr);
    EXPECT_ERROR(Evt<>::Dispatch("E"), NullReference);
}

TEST_F(EventsTest, ASubjectNarrowsAStaticEvent) {
    Evt<int>::Register("E", Note<Callback<int>>('x'));
    Evt<int>::Register("E", "cat", Unowned([&](int number) { calls += std::to_string(number); }));
    // Nobody listens for "dog", and the listener without a subject is not called by a Notify that
    // has one, so the result is just "2".
    Evt<int>::Notify("E", "dog", 1);
    Evt<int>::Notify("E", "cat", 2);
    EXPECT_EQ(calls, "2");
    EXPECT_ERROR(Evt<int>::Notify("E", nullptr, 3), NullReference);
}

TEST_F(EventsTest, TheEarliestLivingCallbackAnswersAQuery) {
    using Question = Querry<int, int>;
    EXPECT_EQ(Question::Ask("Q", 4), 0);
    auto owner = std::make_shared<Object>();
    Question::Register("Q", Bind(owner, [](int n) { return 2 * n; }));
    Question::Register("Q", Unowned([](int n) { return -n; }));
    EXPECT_EQ(Question::Ask("Q", 4), 8);
    // The bound callback ends with its owner, so the next one answers: -4 instead of 8. With no
    // callback at all, the answer was 0.
    owner = nullptr;
    EXPECT_EQ(Question::Ask("Q", 4), -4);
}

TEST_F(EventsTest, ARequestCompletesOnce) {
    using Waiter = Callback<AsyncRequest&>;
    auto request = std::make_shared<AsyncRequest>();
    const auto cancelled = Note<Waiter>('x');
    // By the time a runs, the request has its outcome, so the waiter added inside is called at
    // once, ahead of c: "abc". The later NotifySucceed changes nothing.
    request->Wait(Note<Waiter>('a', [&] { request->Wait(Note<Waiter>('b')); }));
    request->Wait(cancelled);
    request->Wait(Note<Waiter>('c'));
    request->CancelWait(cancelled);

    request->NotifyFailed("");
    request->NotifySucceed();
    EXPECT_TRUE(request->IsFailed());
    EXPECT_EQ(request->FailDescription(), "Some error occur.");
    request->Dispose();
    EXPECT_FALSE(request->IsFailed());
    EXPECT_EQ(calls, "abc");
}

struct NumberRequest : AsyncResultRequest<NumberRequest, int> {};

TEST_F(EventsTest, ARequestRedirectsItsOutcome) {
    const auto target = std::make_shared<NumberRequest>();
    // The source is complete before it is redirected, so the target receives the outcome right
    // away.
    CreateSucceedRequest<NumberRequest>(5)->Redirect(target);
    EXPECT_EQ(target->Result(), 5);
    target->Dispose();
    EXPECT_EQ(target->Result(), 0);

    const auto plain = std::make_shared<AsyncRequest>();
    CreateFailedRequest("No view")->Redirect(plain);
    EXPECT_EQ(plain->FailDescription(), "No view");
}

}  // namespace
