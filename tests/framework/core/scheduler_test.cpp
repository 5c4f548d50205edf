/*
 * Tests the scheduler and the small core helpers around it. Scheduled callbacks append a letter to
 * a shared string, and each quarter-second frame ends with a bar, so one expected string shows
 * what ran, in which order and in which frame. The later tests cover handing work to the main
 * thread, network polling, name aliases, platform queries and time formatting; the time formatting
 * tests need no world and use no fixture.
 */
#include "framework/core/scheduler.h"

#include <thread>

#include "engine/base/time.h"
#include "framework/core/application_utils.h"
#include "framework/core/general_platform.h"
#include "framework/core/scene_object_dictionary.h"
#include "framework/core/thread_utils.h"
#include "framework/core/time_utils.h"
#include "support/world_test.h"

using namespace Norvane;
using testing::ElementsAre;
using testing::SizeIs;

namespace {

class SchedulerTest : public Testing::WorldTest {
protected:
    // Each call makes a new callback bound to the owner, which is the target that
    // UnscheduleAllForTarget looks for. The letter is written before the extra action runs, so it
    // shows even if that action throws.
    Callback<> Note(
        char letter, std::function<void()> more = [] {}) {
        return Bind(&owner, [this, letter, more] {
            calls += letter;
            more();
        });
    }

    /// The calls of some quarter-second frames, each ended by '|'.
    std::string Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepFrames(1, 0.25f);
            calls += '|';
        }
        // Hands the text over and empties it, so the next Run reports only its own frames.
        return std::exchange(calls, "");
    }

    Ref<Scheduler> scheduler = Scheduler::Instance();
    Object owner;
    std::string calls;
};

TEST_F(SchedulerTest, KeepsDelaysRepeatsAndMinimumFrames) {
    scheduler->Schedule(Note('a'), 0);
    scheduler->Schedule(Note('b'), 0.5f, 1);
    scheduler->Schedule(Note('c'), 0, 3, 0, nullptr);
    // The b is due after 0.5 seconds, in frame 2, and its one repeat comes 0.5 seconds later, in
    // frame 4. The c has no delay but has to wait for its third frame.
    EXPECT_EQ(Run(7), "a|b|c|b||||");
}

TEST_F(SchedulerTest, ActionsMayScheduleAndCancel) {
    const auto victim = Note('x');
    // Declared before it is assigned, since the action captures it by reference to cancel itself.
    Callback<> self;
    self = Note('a', [&] {
        scheduler->Unschedule(self);
        scheduler->Unschedule(victim);
        for (int i = 0; i < 4; ++i) scheduler->Schedule(Note('n'), 0);
    });
    scheduler->Schedule(self, 0, Scheduler::REPEATS_INFINITELY);
    scheduler->Schedule(victim, 0);
    // The victim was due in the same frame but is cancelled before its turn, and tasks added
    // during a frame wait for the next one.
    EXPECT_EQ(Run(3), "a|nnnn||");
}

TEST_F(SchedulerTest, AThrowEndsOnlyItsOwnTask) {
    const auto failing = Note('a', [&] {
        scheduler->Schedule(Note('n'), 0);
        throw Error::InvalidOperation();
    });
    scheduler->Schedule(failing, 0, Scheduler::REPEATS_INFINITELY);
    scheduler->Schedule(Note('b'), 0);
    // The throw ends the endless repeat of a, but b still runs in that frame, and the n scheduled
    // before the throw is kept.
    EXPECT_EQ(Run(3), "ab|n||");
    EXPECT_THAT(log.Take(LogKind::Exception), SizeIs(1));
}

TEST_F(SchedulerTest, FindsTasksByTagAndTarget) {
    Object tag;
    scheduler->Schedule(Note('a'), 10, &tag);
    scheduler->Schedule(Note('b'), 0.75f);
    // Replaces the 10 second delay of the tagged task; b has no tag and keeps its 0.75 seconds,
    // which end in the third frame.
    scheduler->RescheduleForTag(&tag, 0, Scheduler::REPEATS_INFINITELY);
    EXPECT_EQ(Run(2), "a|a|");
    scheduler->UnscheduleAllForTag(&tag);
    EXPECT_EQ(Run(1), "b|");

    scheduler->Schedule(Note('x'), 0);
    scheduler->UnscheduleAllForTarget(&owner);
    EXPECT_EQ(Run(1), "|");
    EXPECT_ERROR(scheduler->UnscheduleAllForTag(nullptr), NullArgument);
}

TEST_F(SchedulerTest, WallClockTasksFireEarliestFirstWhileGameTimeStands) {
    const auto in = [](double seconds) { return DateTime::UtcNow() + TimeSpan::FromSeconds(seconds); };
    Object tag;
    // Game time stands still from here, so the x scheduled by delay never comes due.
    Time::SetTimeScale(0);
    scheduler->Schedule(Note('x'), 0.1f);
    scheduler->PreciseSchedule(Note('c'), in(0.6));
    scheduler->PreciseSchedule(Note('b', [&] { scheduler->PreciseSchedule(Note('n'), in(-9)); }), in(0.2));
    scheduler->PreciseSchedule(Note('a', [&] { scheduler->PreciseUnscheduleAllForTag(&tag); }), in(-1));
    scheduler->PreciseSchedule(Note('x'), in(0.1), &tag);
    // The overdue a runs first and removes the tagged x; b follows at 0.2 seconds. The n that b
    // adds is already overdue, yet it waits for frame 2, and c at 0.6 fits into frame 3.
    EXPECT_EQ(Run(3), "ab|n|c|");
}

TEST_F(SchedulerTest, OtherThreadsHandWorkToTheNextFrame) {
    std::thread([this] { ThreadUtils::ExecuteOnMainThread([this] { calls += 'w'; }); }).join();
    ThreadUtils::ExecuteOnMainThread([this] { calls += 'm'; });
    // On the main thread the work runs at once, so m comes first although w was handed over
    // earlier.
    EXPECT_EQ(Run(1), "mw|");
}

TEST_F(SchedulerTest, TheHubPollsTheNetworkOnceASecondAndOnReturn) {
    SimulateReachability(NetworkReachability::ViaLocalAreaNetwork);
    auto& hub = ApplicationUtils::Instance();
    hub.onInternetReachabilityChange +=
        Unowned([this](NetworkReachability status) { calls += std::to_string(static_cast<int>(status)); });
    EXPECT_EQ(Run(1), "|");
    SimulateReachability(NetworkReachability::NotReachable);
    // Four quarter-second frames make up the one-second interval, so the loss is reported in the
    // fourth.
    EXPECT_EQ(Run(5), "|||0||");

    hub.onApplicationFocus += Unowned([this](bool hasFocus) { calls += hasFocus ? '+' : '-'; });
    SimulateReachability(NetworkReachability::ViaCarrierDataNetwork);
    world->SetFocus(false);
    world->SetFocus(true);
    // No frame passes here: regaining focus polls the network itself, and the new status is
    // reported ahead of the focus event.
    EXPECT_EQ(calls, "-1+");
}

TEST_F(SchedulerTest, ADictionaryFindsChildrenByAlias) {
    const auto dictionary = Spawn<SceneObjectDictionary>();
    dictionary->useNameAliases = true;
    SceneObject::Create("Play, Start,,Go", dictionary->Owner());
    SceneObject::Create("Go", dictionary->Owner());
    // Both children claim Go, and the first call reports that duplicate by throwing.
    EXPECT_ERROR(dictionary->Dict(), InvalidArgument);
    // The next call returns the names that were gathered. Blank parts are skipped, but the space
    // in front of Start belongs to its key.
    EXPECT_THAT(dictionary->Dict(), ElementsAre(testing::Key(" Start"), testing::Key("Go"), testing::Key("Play")));
}

TEST_F(SchedulerTest, ThePlatformIsTheBuiltOneAndAnEditorAnswerNeedsAnEditor) {
    EXPECT_EQ(GeneralPlatformUtils::GetActivePlatform(), GeneralPlatform::Standalone);
    const auto methods = GeneralPlatformUtils::VirtualMethods();
    // The call still returns a platform, but logs an error because there is no editor to ask.
    EXPECT_EQ(methods->GetActivePlatform_Editor(), GeneralPlatform::Standalone);
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre(testing::HasSubstr("VirtualMethodsForEditor class found"),
                                                      "Wrong call of GetActivePlatform_Editor"));
    EXPECT_EQ(GeneralPlatformUtils::VirtualMethods(), methods);
}

TEST(TimeUtils, WritesDurations) {
    using namespace TimeUtils;
    using enum TimeUtils::Format;
    // The half second is written as 50 hundredths, and only the leading field goes without
    // padding.
    EXPECT_EQ(SecondsToTime(125.5f, ":", M_S_ms, false, false), "2:05:50");
    EXPECT_EQ(SecondsToTime(3725, ":", H_M_S, true, true), "01h:02m:05s");
    // 51 hours are 2 days and 3 hours.
    EXPECT_EQ(SecondsToTime(51 * 3600, ":", D_H, false, false), "2:03");
    EXPECT_EQ(SecondsToTime(NAN, ":", M_S, false, false), "0:00");
    EXPECT_EQ(SecondsToTime(1, ":", static_cast<TimeUtils::Format>(9), false, false), "??");
    EXPECT_EQ(FloatToText(-5, true, ""), "-5");

    // The largest unit that is not zero picks the format, and the rest is cut off: 3599 seconds
    // give 59m. 93784 is 86400 + 7200 + 180 + 4, hence 1 2 3 4.
    const std::pair<int, const char*> cases[] = {
        {59, "59s"}, {60, "1m"}, {3599, "59m"}, {3600, "1h"}, {93784, "1 2 3 4"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(SecondsToDisplayForm(seconds, "{3} {2} {1} {0}", "{2}h", "{1}m", "{0}s"), text);
    }
    // Less than a minute is shown as one minute, but this is no general rounding up: 90061 seconds
    // leave 61 after 25 hours and still give minute 1.
    EXPECT_EQ(SplitTotalSecondsToHoursAndMinutes(30), TimeFields{.minutes = 1});
    EXPECT_EQ(SplitTotalSecondsToHoursAndMinutes(90061), (TimeFields{.hours = 25, .minutes = 1}));
}

TEST(TimeUtils, TimestampsKeepWholeMilliseconds) {
    using namespace TimeUtils;
    EXPECT_EQ(DateTimeToTimestampInMiliseconds(DateTimeFromTimestampInMiliseconds(1.4)), 1);
    // The result is -2 and not -1, so the fraction is not simply cut off towards zero.
    EXPECT_EQ(DateTimeToTimestampInMiliseconds(DateTimeFromTimestampInMiliseconds(-1.5)), -2);
    EXPECT_EQ(DateTimeFromTimestampInSeconds(1781524800), DateTime(2026, 6, 15, 12));
    // A value far beyond the calendar is held at the latest date instead of overflowing.
    EXPECT_EQ(DateTimeFromTimestampInSeconds(1e300), DateTime::Max());
}

}  // namespace
