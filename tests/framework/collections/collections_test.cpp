/*
 * Checks the helpers for lists, maps, enums, pooled queues and component pools, and the read-only
 * and locking views, by tracing small inputs to exact results. Helpers differ in how they treat
 * bad input: some return a default, others raise an error, and the tests pin which does which. Two
 * kinds of state outlive a single object: the Random sequence, which is seeded again to replay it,
 * and the contents of PooledQueue, which belong to the element type.
 */
#include <future>
#include <map>

#include "framework/collections/component_pool.h"
#include "framework/collections/dictionary_extensions.h"
#include "framework/collections/pooled_queue.h"
#include "framework/collections/read_only_views.h"
#include "support/world_test.h"

namespace Norvane {
namespace {

using namespace CollectionExtensions;
using testing::ElementsAre;
using CollectionsTest = Testing::WorldTest;

// The values are declared out of numeric order, so stepping by value and stepping by declaration
// give different answers.
enum class Side { A = 0, C = 2, B = 1 };
ENGINE_ENUM_NAMES(Side, A, C, B)

int Subtraction(int a, int b) { return a - b; }

TEST_F(CollectionsTest, TheDeckShuffleMakesTwoPassesOverTheWholeList) {
    std::vector expected = {0, 1, 2, 3, 4, 5, 6};
    auto cards = expected;
    Random::Seed(7);
    // This replays by hand what the shuffle should do: 14 draws make two passes over 7 places,
    // each place swapped with one drawn from the whole list.
    for (int draw = 0; draw < 14; ++draw) std::swap(expected[draw % 7], expected[Random::Range(0, 7)]);
    // The number after those draws is kept too. Getting it again after Shuffle shows that exactly
    // as many draws were used.
    const int following = Random::Range(0, 1'000'000);

    Random::Seed(7);
    Shuffle(cards);
    EXPECT_EQ(cards, expected);
    EXPECT_EQ(Random::Range(0, 1'000'000), following);
}

TEST_F(CollectionsTest, ShufflesStayInTheirRange) {
    std::vector list = {0, 1, 2, 3};
    // Limits beyond the list, 10 and -5 for four elements, are accepted. Twenty rounds make it
    // unlikely that a stray swap goes unseen.
    for (int i = 0; i < 20; ++i) {
        ShuffleInRange(list, 2, 10);
        ShuffleInRange(list, -5, 2);
        // 0 and 1 may change places but must stay in the first two, so their sum remains 1. This
        // also shows that the end, 2, is not included.
        ASSERT_EQ(list[0] + list[1], 1);
    }
    SimpleRandom random(0);
    EXPECT_ERROR(ShuffleInRange(list, random, 2, 3), IndexOutOfRange);

    list = {0, 1};
    Shuffle(list, random);  // the draws are even, then odd: one pass moves nothing, a second would
    EXPECT_THAT(list, ElementsAre(0, 1));
    list = {0, 1, 2};
    ListExtensions::Shuffle(list, [next = 0](int count) mutable { return next++ % count; });
    // The result fits a walk from the back: place 2 draws 0 and swaps with place 0, then place 1
    // draws 1 and stays.
    EXPECT_THAT(list, ElementsAre(2, 1, 0));
}

TEST_F(CollectionsTest, OnlyTheTolerantOperationsTakeAnEmptyList) {
    std::vector<int> empty;
    int value = 9;
    EXPECT_EQ(Pop(empty), 0);
    EXPECT_FALSE(TryPop(empty, value));
    // A failed TryPop still writes its output, turning the 9 into the default.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(GetRandom(empty), 0);
    EXPECT_ERROR(First(empty), IndexOutOfRange);
    EXPECT_ERROR(RemoveLast(empty), IndexOutOfRange);
    EXPECT_ERROR(ListExtensions::PopFirst(empty), IndexOutOfRange);
    // Swapping a place with itself would change nothing, yet the index is still checked.
    EXPECT_ERROR(Swap(empty, 0, 0), IndexOutOfRange);
    EXPECT_TRUE(ICollectionExtensions::IsNullOrEmpty(std::shared_ptr<std::vector<int>>()));
    EXPECT_TRUE(ArrayExtensions::ContainsNullOrEmpty(std::vector<std::string>{"a", ""}));
}

TEST_F(CollectionsTest, BulkChangesAndOrder) {
    std::vector list = {1, 5};
    InsertAndKeepOrder(list, 3, Subtraction);
    EXPECT_FALSE(StableSort(list, Subtraction));
    // The list is both source and destination here, so it grows while being read. It goes from 1,
    // 3, 5 to 1, 3, 5, 1, 3, 5.
    Extend(list, list);
    // Each listed value removes one match, the first 3, and the missing 9 is ignored. That leaves
    // 1, 5, 1, 3, 5, and MoveForward then brings the last element to the front.
    Subtract(list, std::vector{3, 9});
    ListExtensions::MoveForward(list);
    EXPECT_THAT(list, ElementsAre(5, 1, 5, 1, 3));

    list = {21, 12, 20, 11};
    // Only the tens are compared, so 21 and 20 count as equal and must keep their order, as must
    // 12 and 11. The result tells whether anything moved.
    EXPECT_TRUE(StableSort(list, [](int a, int b) { return a / 10 - b / 10; }));
    EXPECT_THAT(list, ElementsAre(12, 11, 21, 20));
    ListExtensions::Reserve(list, 9, true);
    EXPECT_EQ(list.capacity(), 16U);

    list = {1, 1, 2, 2, 3, 3};
    BreakIdenticalElementsGrups(list, Subtraction);
    EXPECT_EQ(std::ranges::adjacent_find(list), list.end());
    // The groups are broken up by reordering alone; no element is lost or added.
    EXPECT_THAT(list, testing::UnorderedElementsAre(1, 1, 2, 2, 3, 3));
}

TEST_F(CollectionsTest, WeightedChoice) {
    struct Weighted {
        float weight;
        float GetProbability() const { return weight; }
        void SetProbability(float value) { weight = value; }
    };
    std::vector<Weighted> list = {{1}, {3}};
    ASSERT_TRUE(PrepareProbabilityList(list));
    EXPECT_EQ(GetRandomElementWithProbability(list, 0.2f).weight, 0.25f);
    // The weights 1 and 3 become 0.25 and 0.75. A draw of exactly 0.25 already belongs to the
    // second element, and a draw of 1, the very end, must still find the last.
    EXPECT_EQ(GetRandomElementWithProbability(list, 0.25f).weight, 0.75f);
    EXPECT_EQ(GetRandomElementWithProbability(list, 1).weight, 0.75f);
    list = {{0}, {0}};
    // Weights that add up to zero cannot be scaled to a sum of one.
    EXPECT_FALSE(PrepareProbabilityList(list));
}

TEST_F(CollectionsTest, UntypedListsAndDeadHandles) {
    const ValueList values = {"a", 5, nullptr, "b"};
    EXPECT_THAT(TryConvertToList<std::string>(values), ElementsAre("a", "b"));
    // The conversion above drops what is not a string, while the cast keeps an empty place for it,
    // so positions still match the source.
    EXPECT_THAT(ListExtensions::CastList<std::string>(values), ElementsAre("a", std::nullopt, std::nullopt, "b"));
    EXPECT_EQ(ConvertToArrayList(std::vector{4})->front(), Value(4));

    std::vector<Ref<SceneObject>> objects = {SceneObject::Create("live"), SceneObject::Create("dead"), nullptr};
    objects[1]->DestroyImmediate();
    EXPECT_TRUE(IListExtensions::RemoveDestroyedEngineObjects(objects));
    EXPECT_EQ(objects.size(), 1U);
    EXPECT_TRUE(ListExtensions::ContainsType(objects, TypeOf<SceneObject>()));
    // Only the exact type counts: asking for the more general Object finds nothing.
    EXPECT_FALSE(ListExtensions::ContainsType(objects, TypeOf<Object>()));
}

TEST_F(CollectionsTest, Maps) {
    const auto map = MakeMap({{"k", 1}});
    EXPECT_TRUE(Equals(map, MakeMap({{"k", 1}})));
    // The whole number 1 and the floating 1.0 are different values here.
    EXPECT_FALSE(Equals(map, MakeMap({{"k", 1.0}})));
    EXPECT_FALSE(Equals(MakeMap(), std::shared_ptr<ValueMap>()));
    EXPECT_EQ(DictionaryExtensions::GetVal(map, "other", 7), 7);
    EXPECT_ERROR(DictionaryExtensions::GetVal<std::string>(map, "k"), InvalidCast);
    // The key exists but holds a number, and the result is null instead of the fallback list.
    EXPECT_EQ(DictionaryExtensions::GetObj(map, "k", MakeList()), nullptr);
    EXPECT_EQ(GetAnyPair(std::map<int, int>()).second, 0);
}

TEST_F(CollectionsTest, Enumerations) {
    // By value B follows A, although C is declared next. Stepping past the highest value, C, wraps
    // round to A.
    EXPECT_EQ(GetNextEnumValue(Side::A), Side::B);
    EXPECT_EQ(GetNextEnumValue(Side::C), Side::A);
    EXPECT_EQ(GetPrevEnumValue(Side::A), Side::C);
    EXPECT_EQ(GetPrevEnumValue(Side{7}), Side::A);
    // Spaces around a name are ignored, but its case counts, so "b" gives 0. A number is taken
    // even without a name, names joined by a comma are combined as bits, 1 | 2 = 3, and one
    // unknown part spoils the whole text.
    for (const auto& [text, number] : {std::pair{" B ", 1}, {"b", 0}, {"7", 7}, {"B, C", 3}, {"B,x", 0}, {"", 0}}) {
        EXPECT_EQ(EnumParse<Side>::Parse(text), Side{number}) << text;
    }
}

TEST_F(CollectionsTest, PooledQueuesShareContentsByTypeAndNodesAcrossTypes) {
    PooledQueue<int>().Enqueue(std::make_shared<int>(1));
    PooledQueue<int>().Enqueue(std::make_shared<int>(2));
    PooledQueue<float> other;
    EXPECT_EQ(other.Dequeue(), nullptr);
    // Each PooledQueue here is a new temporary, yet it sees what the earlier ones put in.
    EXPECT_EQ(*PooledQueue<int>().Dequeue(), 1);
    EXPECT_EQ(PooledQueueBase::UnusedElementCount(), 1);
    // The node freed by the int queue is taken over by the float queue, so none is left unused. A
    // null is stored as an element like any other and is counted below.
    other.Enqueue(nullptr);
    EXPECT_EQ(PooledQueueBase::UnusedElementCount(), 0);
    PooledQueue<int>::Clear();
    EXPECT_EQ(PooledQueue<int>().Count(), 0);
    EXPECT_EQ(other.Count(), 1);
}

TEST_F(CollectionsTest, AComponentPoolReusesTheOldestAndGrows) {
    const auto host = SceneObject::Create("Host");
    ComponentPool<Component> pool;
    pool.Init(host, 2);
    const auto first = pool.Pop();
    EXPECT_TRUE(first->IsEnabled());
    pool.Push(first);
    EXPECT_FALSE(first->IsEnabled());
    // The returned component goes behind the one still waiting, so it comes out second. The third
    // Pop finds the pool empty and adds a component to the host.
    EXPECT_NE(pool.Pop(), first);
    EXPECT_EQ(pool.Pop(), first);
    pool.Pop();
    EXPECT_EQ(host->GetAll<Component>().size(), 3U);
    pool.Clear();
    // A frame passes before the host is looked at again, so that the removal can take effect.
    StepFrames();
    EXPECT_TRUE(host->GetAll<Component>().empty());
}

TEST_F(CollectionsTest, ViewsAreLiveAndRefuseChanges) {
    const auto list = std::make_shared<std::vector<int>>();
    const ReadOnlyList<int> view(list);
    list->push_back(4);
    EXPECT_EQ(view.IndexOf(4), 0);
    EXPECT_ERROR(view.Add(5), NotSupported);
    EXPECT_ERROR(ReadOnlyList<int>{nullptr}, NullArgument);

    using Dictionary = ReadOnlyDictionary<int, int>;
    const auto map = std::make_shared<OrderedMap<int, int>>();
    const Dictionary dictionary(map);
    // The keys are taken while the map is still empty and must show the entry added afterwards.
    auto keys = dictionary.Keys();
    (*map)[1] = 2;
    EXPECT_EQ(keys.front(), 1);
    EXPECT_ERROR(dictionary[2], KeyNotFound);
    // A missing map is reported as NullReference when it is counted, while the list view above
    // turns down a missing list with NullArgument.
    EXPECT_ERROR(Dictionary(nullptr).Count(), NullReference);
}

TEST_F(CollectionsTest, ASafeEnumeratorHoldsItsLockUntilDisposed) {
    const auto mutex = std::make_shared<std::recursive_mutex>();
    const auto isFree = [&] {
        return std::async([&] { return std::unique_lock(*mutex, std::try_to_lock).owns_lock(); }).get();
    };
    // The vector holds one element of value 8, not two elements.
    SafeEnumerator<std::vector<int>> walk(std::make_shared<std::vector<int>>(1, 8), mutex);
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), 8);
    EXPECT_EQ(walk.UntypedCurrent(), Value(8));
    EXPECT_FALSE(walk.MoveNext());
    // Reaching the end does not release the lock; only Dispose does.
    EXPECT_FALSE(isFree());
    walk.Dispose();
    // The second call must do nothing, since unlocking a mutex that is no longer held is undefined
    // behaviour.
    walk.Dispose();
    EXPECT_TRUE(isFree());
}

}  // namespace
}  // namespace Norvane
