/*
 * Checks how several asynchronous requests are tied to one outcome. A group passes its own result
 * down to its members, a master-slave group takes that result from one master request, and a batch
 * works the other way and derives its outcome from its members. Requests are settled by hand, and
 * the effects are checked straight after each call, with no frames stepped in between.
 */
#include <gtest/gtest.h>

#include "framework/core/async_request_group.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

class TextRequest final : public AsyncResultRequest<TextRequest, std::string> {};

using Requests = std::vector<std::shared_ptr<AsyncRequest>>;

Requests Two() { return {std::make_shared<AsyncRequest>(), std::make_shared<AsyncRequest>()}; }

class RequestGroupsTest : public Testing::WorldTest {};

TEST_F(RequestGroupsTest, GroupPassesItsOutcomeToMembersNowAndLater) {
    auto group = std::make_shared<AsyncRequestGroup<TextRequest, std::string>>();
    auto early = std::make_shared<TextRequest>();
    group->AddRequest(early);
    int completions = 0;
    group->Wait(Unowned([&] { ++completions; }));
    group->NotifySucceed("done");
    EXPECT_EQ(early->Result(), "done");
    EXPECT_EQ(completions, 1);
    // Joining after the group has settled gives the request the stored result at once; it does not
    // stay pending.
    auto late = std::make_shared<TextRequest>();
    group->AddRequest(late);
    EXPECT_TRUE(late->IsSucceed());
    EXPECT_EQ(late->Result(), "done");

    auto failing = std::make_shared<AsyncRequestGroup<>>();
    failing->NotifyFailed("no");
    auto member = std::make_shared<AsyncRequest>();
    failing->AddRequest(member);
    EXPECT_EQ(member->FailDescription(), "no");

    auto disposed = std::make_shared<AsyncRequestGroup<>>();
    disposed->Dispose();
    member = std::make_shared<AsyncRequest>();
    disposed->AddRequest(member);
    EXPECT_TRUE(member->IsDisposed());
    // A null member is refused even by a group that is already disposed.
    EXPECT_THROW(disposed->AddRequest(nullptr), Error);
}

TEST_F(RequestGroupsTest, MasterSlaveGroupFollowsItsMasterAndDisposesWhenMembersAreGone) {
    using Group = AsyncMasterSlaveRequestGroup<TextRequest, TextRequest, std::string>;
    auto group = std::make_shared<Group>();
    auto master = std::make_shared<TextRequest>();
    auto slave = std::make_shared<TextRequest>();
    group->SetMasterRequest(master);
    EXPECT_THROW(group->SetMasterRequest(std::make_shared<TextRequest>()), Error);
    // Once a master is set, only the master may decide the outcome, so settling the group directly
    // throws.
    EXPECT_THROW(group->NotifySucceed("x"), Error);
    group->AddRequest(slave);
    master->NotifySucceed("from master");
    EXPECT_EQ(slave->Result(), "from master");
    EXPECT_TRUE(group->IsSucceed());

    auto second = std::make_shared<Group>();
    auto secondMaster = std::make_shared<TextRequest>();
    auto leaving = std::make_shared<TextRequest>();
    second->SetMasterRequest(secondMaster);
    second->AddRequest(leaving);
    leaving->Dispose();  // the last member is gone: the group and its master go too
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_TRUE(secondMaster->IsDisposed());
}

// One row of the batch table: the rule, how the two members end in order, and the outcome expected
// of the batch.
struct BatchCase {
    bool requireAll;
    char first, second;  // s succeed, f fail, d dispose
    char outcome;
};

void Settle(AsyncRequest& request, char how) {
    if (how == 's') request.NotifySucceed();
    if (how == 'f') request.NotifyFailed("x");
    if (how == 'd') request.Dispose();
}

// A dash stands for a batch that is still pending.
char Outcome(const AsyncRequestBatch<>& batch) {
    return batch.IsSucceed() ? 's' : batch.IsFailed() ? 'f' : batch.IsDisposed() ? 'd' : '-';
}

// Without requireAll one success is enough: f then s gives s. With it, s then d gives d, while f
// then d gives f, so a failure outweighs a disposal.
TEST_F(RequestGroupsTest, BatchOutcomeFollowsItsRules) {
    for (const auto& c :
         {BatchCase{false, 'f', 's', 's'}, BatchCase{false, 'f', 'f', 'f'}, BatchCase{false, 'd', 'd', 'd'},
          BatchCase{true, 's', 'd', 'd'}, BatchCase{true, 'f', 'd', 'f'}, BatchCase{true, 's', 's', 's'}}) {
        const auto requests = Two();
        auto batch = std::make_shared<AsyncRequestBatch<>>(requests, c.requireAll, false, false);
        Settle(*requests[0], c.first);
        // Even a first failure under requireAll leaves the batch open, because the cancelling flag
        // is off and the second member is still pending.
        EXPECT_EQ(Outcome(*batch), '-');
        Settle(*requests[1], c.second);
        EXPECT_EQ(Outcome(*batch), c.outcome) << c.requireAll << c.first << c.second;
        if (c.outcome == 'f') {
            EXPECT_EQ(batch->FailDescription(), "At least one of batched requests failed.");
        }
    }
}

TEST_F(RequestGroupsTest, BatchCancelsTheRestOnAFailureAndIgnoresMembersOnceSettled) {
    const auto requests = Two();
    // The last flag makes the first failure final. With it off, this same batch would wait for the
    // second member and could still succeed.
    auto batch = std::make_shared<AsyncRequestBatch<>>(requests, false, false, true);
    requests[0]->NotifyFailed("x");
    EXPECT_TRUE(batch->IsFailed());
    EXPECT_TRUE(requests[1]->IsDisposed());
    // Neither the failed member nor the disposed one is counted as completed.
    EXPECT_EQ(batch->CompletedRequests(), 0);

    // An earlier waiter of a member disposes the batch; the batch's own callback must then change nothing.
    const auto more = Two();
    // Declared before it is filled, because the waiter below captures it by reference and has to
    // be registered ahead of the batch's own callback.
    std::shared_ptr<AsyncRequestBatch<>> second;
    more[0]->Wait(Unowned([&](AsyncRequest&) { second->Dispose(); }));
    second = std::make_shared<AsyncRequestBatch<>>(more, false, false, false);
    int completions = 0;
    second->Wait(Unowned([&] { ++completions; }));
    // Runs the waiter first, which disposes the batch; the batch's callback then finds it settled
    // and leaves the count at 0.
    more[0]->NotifySucceed();
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_EQ(second->CompletedRequests(), 0);
    // The one completion comes from the disposal; the member's success must not add a second.
    EXPECT_EQ(completions, 1);

    const auto done = Requests{CreateSucceedRequest(), CreateSucceedRequest()};
    // Members that have already finished are taken into account during construction, so the batch
    // is settled as soon as it exists.
    EXPECT_TRUE(AsyncRequestBatch<>(done, true, false, false).IsSucceed());
    // A batch with no members could never be settled by one, so an empty list is refused, as is a
    // null member.
    EXPECT_THROW(AsyncRequestBatch<>({}, true, false, false), Error);
    EXPECT_THROW(AsyncRequestBatch<>({nullptr}, true, false, false), Error);
}

}  // namespace
