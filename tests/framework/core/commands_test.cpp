/*
 * Scripted commands are run through sequential, parallel and coroutine queues, and what happened
 * is compared as one string. The fixture owns that string: commands append their letters to it,
 * and the handlers attached by Make append the marks. A test starts a queue or wrapper, then ends
 * the waiting commands by letter. The string is not reset within a test, so each expected value
 * also holds what earlier steps wrote.
 */
#include <map>

#include "framework/core/coroutine_command_queue.h"
#include "framework/core/execute_command_queue_command.h"
#include "support/world_test.h"

using namespace Norvane;
using testing::SizeIs;

namespace {

enum class Does { Succeed, Wait, Throw, BeInvalid };

class ScriptedCommand final : public BaseCommand {
public:
    ScriptedCommand(char letter, Does does, std::string& trace) : letter(letter), does(does), trace(trace) {}

    bool IsValid() override { return does != Does::BeInvalid; }
    void Execute() override {
        trace += letter;
        // The letter is already in the trace here, so a command that throws still shows that it
        // was started. Wait passes both checks and leaves the command running until a test
        // notifies it.
        if (does == Does::Throw) throw Error::InvalidOperation();
        if (does == Does::Succeed) NotifySuccess();
    }

private:
    char letter;
    Does does;
    std::string& trace;
};

/// The trace holds each command's letter when it starts, '!' for a failure that the queue saw and '.' for its end.
class CommandsTest : public Testing::WorldTest {
protected:
    CommandPtr Command(char letter, Does does = Does::Wait) {
        auto command = std::make_shared<ScriptedCommand>(letter, does, trace);
        // The map holds a Ref, which does not keep the command alive; the returned pointer does.
        // Reusing a letter replaces the entry, so Succeed then reaches the newer command.
        commands[letter] = command;
        return command;
    }

    template <class Queue, class... Args>
    std::shared_ptr<Queue> Make(const std::vector<CommandPtr>& initial, Args... args) {
        auto queue = std::make_shared<Queue>(args...);
        queue->onCommandFail += Unowned([this] { trace += '!'; });
        queue->onComplete += Unowned([this] { trace += '.'; });
        for (const auto& command : initial) queue->PushCommand(command);
        return queue;
    }

    void Succeed(std::string_view letters) {
        for (const char letter : letters) commands.at(letter)->NotifySuccess();
    }

    std::string trace;
    std::map<char, Ref<BaseCommand>> commands;
};

TEST_F(CommandsTest, ASequentialQueueGoesOnPastFailuresAndInvalidCommands) {
    const auto queue = Make<CommandQueue>(
        {Command('a'), Command('x', Does::BeInvalid), Command('y', Does::BeInvalid), Command('b', Does::Succeed)});
    // Locking keeps a alive for the second NotifyFail, which must add nothing: the trace has one
    // '!'. The invalid x and y leave neither a letter nor a '!', and silenceErrors keeps y out of
    // the log.
    const auto first = commands['a'].Lock();
    commands['y']->silenceErrors = true;
    queue->StartProcessing();
    EXPECT_EQ(trace, "a");

    first->NotifyFail();
    first->NotifyFail();
    EXPECT_EQ(trace, "a!b.");
    EXPECT_THAT(log.Take(LogKind::Error), testing::ElementsAre("Invalid command detected: ScriptedCommand"));
}

TEST_F(CommandsTest, NestedQueuesFinishOnceThoughNobodyKeepsThem) {
    const auto group = [&] {
        return std::make_shared<ExecuteParallelCommandQueueCommand>(2, false, std::vector{Command('a'), Command('b')});
    };
    Ref<CommandQueue> watched;
    {
        const auto queue = Make<CommandQueue>({group(), Command('c', Does::Succeed)});
        watched = queue;
        queue->StartProcessing();
    }
    // The test's own pointer is gone, yet the queue runs on. After b ends, a still holds the group
    // open; when a ends, c runs and the queue reports, and only then is the Ref empty.
    Succeed("ba");
    EXPECT_EQ(trace, "abc.");
    EXPECT_FALSE(watched);
    EXPECT_FALSE(commands['a']);

    auto dropped = Make<CommandQueue>({group()});
    // The test's last pointer is dropped from inside the queue's own completion report.
    dropped->onComplete += Unowned([&] { dropped = nullptr; });
    dropped->StartProcessing();
    Succeed("ab");
    EXPECT_EQ(trace, "abc.ab.");
}

TEST_F(CommandsTest, RestartingFromAReportStartsOnlyOneCommand) {
    const auto queue = Make<CommandQueue>({Command('a'), Command('b'), Command('c')});
    // If both this restart and the finished command moved the queue on, ending a would give "abc"
    // instead of "ab".
    queue->onCommandSuccess += Unowned([&] {
        queue->StopProcessing();
        queue->StartProcessing();
    });
    queue->StartProcessing();
    Succeed("a");
    EXPECT_EQ(trace, "ab");
    Succeed("b");
    EXPECT_EQ(trace, "abc");
    Succeed("c");
    EXPECT_EQ(trace, "abc.");
}

TEST_F(CommandsTest, AParallelQueueKeepsToItsLimit) {
    const auto queue = Make<ParallelCommandQueue>({Command('a'), Command('b'), Command('c'), Command('d')}, 2);
    queue->StartProcessing();
    EXPECT_EQ(trace, "ab");
    Succeed("b");
    EXPECT_EQ(trace, "abc");

    // The stopped queue still hears a's failure, but d stays waiting in spite of the free slot
    // until the restart.
    queue->StopProcessing();
    commands['a']->NotifyFail();
    EXPECT_EQ(trace, "abc!");
    queue->StartProcessing();
    Succeed("c");
    queue->PushCommand(Command('e'));
    Succeed("d");
    EXPECT_EQ(trace, "abc!de");
    Succeed("e");
    EXPECT_EQ(trace, "abc!de.");

    EXPECT_ERROR(ParallelCommandQueue(0), ArgumentOutOfRange);
}

TEST_F(CommandsTest, AClearedQueueHearsNothingMore) {
    const auto queue = Make<ParallelCommandQueue>({Command('a'), Command('b')}, 1);
    queue->StartProcessing();
    // Clearing drops b and detaches the running a, whose failure then adds no '!'. Starting the
    // empty queue completes it, hence "a.".
    queue->Clear();
    commands['a']->NotifyFail();
    queue->StartProcessing();
    EXPECT_EQ(trace, "a.");
}

TEST_F(CommandsTest, AStopOnFailWrapperRetriesTheFailedCommand) {
    const auto wrapper =
        std::make_shared<ExecuteCommandQueueCommand>(true, std::vector{Command('a'), Command('b', Does::Succeed)});
    wrapper->Execute();
    commands['a']->NotifyFail();
    EXPECT_EQ(wrapper->result, BaseCommand::Result::Failed);

    // With stop on fail, a has kept its place ahead of b, so the second Execute starts it again:
    // "a", then "ab".
    wrapper->Execute();
    Succeed("a");
    EXPECT_EQ(trace, "aab");
    EXPECT_EQ(wrapper->result, BaseCommand::Result::Success);
}

TEST_F(CommandsTest, AnAbortedWrapperStartsAndReportsNothingMore) {
    const auto wrapper = std::make_shared<ExecuteCommandQueueCommand>(false, std::vector{Command('a'), Command('b')});
    wrapper->Execute();
    wrapper->Abort();
    Succeed("a");
    EXPECT_EQ(trace, "a");
    EXPECT_EQ(wrapper->result, BaseCommand::Result::Aborted);
}

TEST_F(CommandsTest, ACoroutineQueueFailsACommandThatThrows) {
    Make<CoroutineCommandQueue>({Command('a', Does::Throw), Command('b'), Command('c', Does::Succeed)}, 1.0f)
        ->StartProcessing();
    EXPECT_THAT(log.Take(LogKind::Exception), SizeIs(1));
    StepFrames(2);
    EXPECT_EQ(trace, "a!b");
    Succeed("b");
    StepFrames();
    EXPECT_EQ(trace, "a!bc.");
}

TEST_F(CommandsTest, ACoroutineQueueHandsTheFrameBackWhenItsBudgetIsSpent) {
    const auto queue = Make<CoroutineCommandQueue>({Command('a'), Command('b'), Command('c', Does::Succeed)}, 0.5f);
    queue->StartProcessing();
    StepSeconds(1);
    // Bars are recorded from here on, after the second that a took, which exceeds the budget of
    // 0.5. So a draw falls between a and b, while c and the completion follow b with no bar
    // between them.
    world->onDraw += Unowned([this] { trace += '|'; });
    Succeed("a");
    StepFrames();
    Succeed("b");
    StepFrames();
    EXPECT_EQ(trace, "a|bc.|");
}

TEST_F(CommandsTest, ARestartedCoroutineQueueRunsOneRoutine) {
    const auto queue = Make<CoroutineCommandQueue>({Command('a'), Command('b'), Command('c')}, 1.0f);
    queue->StartProcessing();
    queue->StopProcessing();
    // Two live routines would each start a command once a succeeds, giving "abc" instead of "ab".
    queue->StartProcessing();
    StepFrames(2);
    EXPECT_EQ(trace, "a");
    Succeed("a");
    StepFrames(2);
    EXPECT_EQ(trace, "ab");
}

}  // namespace
