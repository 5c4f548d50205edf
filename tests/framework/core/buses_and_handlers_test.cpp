/*
 * Tests four ways of calling back: a handler that runs once a number of reports is in, an event
 * bus with integer ids, a query bus that returns an answer, and a signal that owns its own
 * listeners. On the event bus and the signal, a listener can also register under a subject, and is
 * then reached by Notify with that subject rather than by a plain Dispatch. Listeners append
 * letters to one shared string, so its content shows who ran and in what order. The two differ in
 * places, such as the sign of a subject.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/ev_int.h"
#include "framework/core/join_handler.h"
#include "framework/core/signal.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

class BusesTest : public Testing::WorldTest {
protected:
    Callback<> Note(char letter) {
        return Unowned([this, letter] { calls += letter; });
    }
    // Returns the letters and clears them, so each check sees what ran since the last one.
    std::string Calls() { return std::exchange(calls, ""); }

    std::string calls;
};

TEST_F(BusesTest, JoinHandlerRunsOnceWhenTheCountReachesZero) {
    int runs = 0;
    Handler<> handler(Unowned([&] { ++runs; }));
    handler.Collect().Collect();
    handler.Handle();
    EXPECT_EQ(runs, 0);
    handler.Handle();
    EXPECT_EQ(runs, 1);
    handler.Handle();  // one report too many
    EXPECT_EQ(handler.CollectAmount(), -1);
    // The extra report left the count at -1, so collecting 2 brings it to 1 and one more report
    // reaches zero and runs the callback again.
    handler.Collect(2).Handle();
    EXPECT_EQ(runs, 2);
    // Collecting never runs the callback, not even when adding 0 leaves the count at zero; the run
    // belongs to Handle.
    handler.Collect(0).Collect(-1);
    EXPECT_EQ(runs, 2);

    Handler<> silent({});
    silent.Collect().Handle();  // an empty callback counts and does nothing

    std::string seen;
    // The arguments are stored when the handler is built and passed along when the count reaches
    // zero.
    Handler<int, std::string> withArguments(Unowned([&](int a, std::string b) { seen = std::to_string(a) + b; }), 7,
                                            "x");
    withArguments.Collect().Handle();
    EXPECT_EQ(seen, "7x");
}

TEST_F(BusesTest, JoinHandlerCountWrapsInsteadOfOverflowing) {
    Handler<> handler({});
    handler.Collect(std::numeric_limits<int>::max()).Collect();
    EXPECT_EQ(handler.CollectAmount(), std::numeric_limits<int>::min());
}

TEST_F(BusesTest, IntegerIdsAndKeysMeetAndSubjectsNarrow) {
    const std::uint32_t id = EvInt<>::Get("Jump");
    EvInt<>::Register(id, Note('a'));
    EvInt<>::Register(id, Value(5), Note('s'));
    // A 64-bit id reaches listeners registered under the same 32-bit one. The subject listener
    // stays silent, because a plain dispatch does not include it.
    EvInt<>::Dispatch(std::uint64_t{id});
    EXPECT_EQ(Calls(), "a");
    EvInt<>::Notify(id, Value(-5));  // the magnitude of the hash: 5 and -5 are one subject
    EXPECT_EQ(Calls(), "s");

    // Under id 0 the subject key is the bare key numbered by the subject's hash.
    EvInt<>::Register(std::uint32_t{0}, Value(9), Note('z'));
    EvInt<>::Dispatch(static_cast<std::uint32_t>(Value(9).GetHashCode()));
    EXPECT_EQ(Calls(), "z");
    // Bits above 32 are lost in the shift.
    EvInt<>::Notify(std::uint32_t{0}, Value(9));
    // The bit above 32 is dropped, so this id and a plain 7 lead to the same subject key.
    EvInt<>::Register((std::uint64_t{1} << 32) | 7, Value(1), Note('h'));
    EvInt<>::Notify(7, Value(1));
    EXPECT_EQ(Calls(), "zh");

    // An absent subject is an error when notifying, but unregistering under it is quietly
    // accepted.
    EXPECT_THROW(EvInt<>::Notify(id, Value()), Error);
    EXPECT_NO_THROW(EvInt<>::Unregister(id, Value(), Note('a')));
    EXPECT_TRUE(EvInt<>::Enumerate(std::uint32_t{12345}).empty());
}

TEST_F(BusesTest, SmallestHashHasAMagnitude) {
    // The magnitude 2147483648 does not fit in a signed 32-bit int, so the result has to be
    // unsigned.
    EXPECT_EQ(EvIntKeys::Magnitude(std::numeric_limits<std::int32_t>::min()), 0x80000000u);
    EXPECT_EQ(EvIntKeys::Magnitude(-5), 5u);
}

TEST_F(BusesTest, IntegerDispatchCallsTheSnapshotAndStopsAtAFailure) {
    const std::uint32_t id = 41;
    const Callback<int> second = Unowned([&](int) { calls += 'b'; });
    EvInt<int>::Register(id, Unowned([&](int value) {
                             calls += std::to_string(value);
                             // Removing the second listener here does not stop it from running in
                             // this dispatch, which works on the list as it was at the start. It
                             // would be missing from the next one.
                             EvInt<int>::Unregister(id, second);
                         }));
    EvInt<int>::Register(id, second);
    EvInt<int>::Register(id, Callback<int>());
    EvInt<int>::Register(id, Unowned([&](int) { calls += 'c'; }));
    EXPECT_THROW(EvInt<int>::Dispatch(id, 3), Error);  // the empty one, after the earlier ones ran
    EXPECT_EQ(Calls(), "3b");
}

TEST_F(BusesTest, QueriesAskTheEarliestAndTheDebugRecordRefusesASecond) {
    const std::uint32_t id = 77;
    // With no listener the answer is the default value, 0. The extra parentheses keep the comma in
    // the template arguments from splitting the macro's argument.
    EXPECT_EQ((QuerryInt<int, int>::Ask(id, 2)), 0);
    const QuerryIntDelegate<int, int> twice = Unowned([](int x) { return 2 * x; });
    const QuerryIntDelegate<int, int> thrice = Unowned([](int x) { return 3 * x; });
    auto list = QuerryInt<int, int>::Enumerate(id);
    QuerryInt<int, int>::RegisterDebug(id, twice, &list);
    QuerryInt<int, int>::Register(id, twice);
    list = QuerryInt<int, int>::Enumerate(id);
    try {
        // The list now holds one listener, so a second is refused, and the message names the id.
        QuerryInt<int, int>::RegisterDebug(id, thrice, &list);
        FAIL();
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("You can't register more than 1 listener for QuerryIntName=77."),
                  std::string::npos);
    }
    QuerryInt<int, int>::Register(id, thrice);
    // The plain Register does accept a second listener, but the earliest one answers: 2*5 = 10,
    // not 15.
    EXPECT_EQ((QuerryInt<int, int>::Ask(id, 5)), 10);

    const std::string alive = EvIntDebug::listenersAlive();
    EXPECT_TRUE(alive.starts_with("EvIntListeners Alive:\n"));
    EXPECT_NE(alive.find(" = 2\n"), std::string::npos);
    QuerryInt<int, int>::UnregisterDebug(id, twice);
    QuerryInt<int, int>::UnregisterDebug(id, thrice);
    EXPECT_EQ(EvIntDebug::listenersAlive(), "EvIntListeners Alive:\n");

    auto events = EvInt<>::Enumerate(std::uint32_t{id});
    EvInt<>::RegisterDebug(id, Note('a'), &events);
    EvInt<>::Register(id, Note('a'));
    events = EvInt<>::Enumerate(std::uint32_t{id});
    EXPECT_NO_THROW(EvInt<>::RegisterDebug(id, Note('b'), &events));  // events are never refused
    // The list is required: passing null throws, even though events accept further listeners.
    EXPECT_THROW(EvInt<>::RegisterDebug(id, Note('c'), nullptr), Error);
}

TEST_F(BusesTest, SignalDispatchWalksTheLiveListAndRefusesChanges) {
    Signal<> signal;
    Signal<> other;
    const auto a = Note('a');
    signal.Register(a);
    // Registering the same callback twice makes it run twice, and one Unregister takes away just
    // one of the two.
    signal.Register(a);
    signal.Register(Value(1), Note('s'));
    other.Register(Note('o'));
    signal.Dispatch();
    EXPECT_EQ(Calls(), "aa");
    signal.Unregister(a);
    signal.Dispatch();
    EXPECT_EQ(Calls(), "a");

    // Removing itself, even as the last callback, ends the walk with an error; a removal of nothing does not.
    Callback<> self;
    self = Unowned([&] {
        calls += 'x';
        // A signal walks its live list, unlike the integer bus, so this removal is noticed and the
        // dispatch throws. The removal itself stands: the x is absent from the last check.
        signal.Unregister(self);
    });
    signal.Register(self);
    EXPECT_THROW(signal.Dispatch(), Error);
    EXPECT_EQ(Calls(), "ax");
    signal.Register(Unowned([&] {
        // Neither call changes the list being walked. The first finds nothing to remove, and the
        // second adds under a subject, which is kept apart.
        signal.Unregister(Note('q'));
        signal.Register(Value(2), Note('t'));
    }));
    EXPECT_NO_THROW(signal.Dispatch());
    EXPECT_EQ(Calls(), "a");
}

TEST_F(BusesTest, SignalSubjectsKeepTheirSignAndRaiseFromASnapshot) {
    Signal<int> signal;
    const Callback<int> later = Unowned([&](int) { calls += 'l'; });
    signal.Register(Value(5), Unowned([&](int v) {
                        calls += std::to_string(v);
                        // Notifying a subject works on a copy, unlike the plain dispatch: the
                        // removed listener still runs this time ("1l") and is gone the next ("2").
                        signal.Unregister(Value(5), later);
                    }));
    signal.Register(Value(5), later);
    signal.Register(Value(-5), Unowned([&](int) { calls += 'n'; }));
    signal.Notify(Value(5), 1);
    EXPECT_EQ(Calls(), "1l");
    signal.Notify(Value(5), 2);
    EXPECT_EQ(Calls(), "2");
    // Here 5 and -5 are different subjects, whereas on the integer bus they share one key.
    signal.Notify(Value(-5), 0);
    EXPECT_EQ(Calls(), "n");
    // All listeners of this signal are registered under subjects, so a plain dispatch finds no one
    // to call.
    signal.Dispatch(3);
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(signal.Enumerate(Value(6)).empty());
    EXPECT_THROW(signal.Notify(Value(), 1), Error);
    // Stricter than the integer bus, where unregistering under an absent subject passes without an
    // error.
    EXPECT_THROW(signal.Unregister(Value(), later), Error);
}

}  // namespace
