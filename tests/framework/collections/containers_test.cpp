/*
 * Exercises the framework's collection types through their public calls: an array that widens to
 * the indices written, a ring buffer, three caches, dictionaries that are stored as lists, a typed
 * value kept as text, and adapters that convert elements between types. Within a test, steps build
 * on the same objects, so an expectation often depends on the reads and writes before it; reading
 * a cache, for instance, changes what it evicts next. Failures are expected as a thrown Error, and
 * a few checks pin down its kind with EXPECT_ERROR. Many cases sit at a boundary: empty, full, one
 * past the end, or changed during a walk.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/base/culture.h"
#include "framework/collections/adapters.h"
#include "framework/collections/caches.h"
#include "framework/collections/circular_buffer.h"
#include "framework/collections/dynamic_array.h"
#include "framework/collections/serializable_containers.h"
#include "support/world_test.h"

using namespace Norvane;
using namespace Norvane::Collections;

namespace {

class ContainersTest : public Testing::WorldTest {};

TEST_F(ContainersTest, DynamicArrayWidensToEveryIndexWritten) {
    DynamicArray<int> array;
    EXPECT_EQ(array.size(), 0);
    EXPECT_EQ(array.lastIndex(), -1);
    // Reading outside the range gives the default and does not widen the array, so it is still
    // empty when 5 is written below.
    EXPECT_EQ(array[7], 0);
    EXPECT_FALSE(array.Contains(0));
    array.Set(5, 50);
    // The first write fixes the range at 5..5 rather than 0..5. Writing 3 then widens it downwards
    // to 3..5, which makes three elements, with the unwritten 4 reading as 0.
    EXPECT_EQ(array.firstIndex(), 5);
    EXPECT_EQ(array.lastIndex(), 5);
    array.Set(3, 30);
    EXPECT_EQ(array.size(), 3);
    EXPECT_EQ(array[4], 0);
    EXPECT_EQ(array[5], 50);

    DynamicArray<int> negative(-2, 4);
    negative.Set(1, 9);
    int index = 0;
    // The index handed back is the array's own, 1, and not the offset 3 from the first index -2.
    EXPECT_TRUE(negative.TryGetIndexOf(9, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(negative.firstIndex(), -2);

    DynamicArray<int> byIndex;
    byIndex.ExtendWithIndex(9, 0);
    // Extending an empty array to index 9 covers 0..9, hence ten elements.
    EXPECT_EQ(byIndex.size(), 10);
    byIndex.ExtendWithSize(0, 0);
    EXPECT_THROW(byIndex.ExtendWithSize(0, -1), Error);
    EXPECT_THROW(byIndex.ExtendWithSize(0, std::int64_t{1} << 40), Error);  // beyond the index range

    std::array<int, 3> copy{};
    byIndex.Set(8, 8);
    // The second argument is where reading starts in the array, not an offset into the
    // destination. Elements 8 and 9 fill the first two slots, and the third has no element behind
    // it and stays 0.
    byIndex.CopyTo(copy, 8);
    EXPECT_EQ(copy, (std::array<int, 3>{8, 0, 0}));
    EXPECT_THROW(byIndex.CopyTo(copy, -1), Error);
}

TEST_F(ContainersTest, DynamicArrayWalkFailsOnlyWhenWidened) {
    DynamicArray<int> array;
    array.Set(0, 1);
    array.Set(10, 2);
    EXPECT_EQ(array.ToVector().size(), 11u);
    EXPECT_EQ(array.Untyped().back(), Value(2));
    // No one wrote a 0: the value is found because the gap 1..9 between the two writes was filled
    // with defaults. An empty array, by contrast, contains no 0.
    EXPECT_TRUE(array.Contains(0));
    auto walk = array.GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    array.Set(4, 4);  // inside the range
    ASSERT_TRUE(walk.MoveNext());
    // Index 11 lies just past the last index 10, so this write widens the range and the walk in
    // progress can no longer continue.
    array.Set(11, 5);
    EXPECT_THROW(walk.MoveNext(), Error);
}

TEST_F(ContainersTest, RingKeepsTheNewestAndShiftsOnInsertAndRemove) {
    EXPECT_THROW(CircularBuffer<int>(0), Error);
    CircularBuffer<int> ring(3);
    // Four pushes into three places drop the 1. Indices count from the oldest element, so ring[0]
    // is 2 and ring[2] is 4.
    for (int i = 1; i <= 4; ++i) ring.PushBack(i);
    EXPECT_TRUE(ring.IsFull());
    EXPECT_EQ(ring.ToVector(), (std::vector{2, 3, 4}));
    EXPECT_EQ(ring.ToVector(true), (std::vector{4, 3, 2}));
    ring.Set(1, 30);  // the oldest is not in slot 0
    EXPECT_EQ(ring[1], 30);
    EXPECT_THROW(ring[3], Error) << "past the newest lies the oldest's slot";
    // Popping leaves two elements, so index 2 is out of reach until something is appended there
    // again.
    EXPECT_EQ(ring.PopFront(), 2);
    EXPECT_THROW(ring[2], Error) << "a slot given up";
    ring.Set(2, 5);  // at Count: appends
    EXPECT_EQ(ring.ToVector(), (std::vector{30, 4, 5}));
    EXPECT_EQ(ring.Untyped(), (std::vector<Value>{30, 4, 5}));

    CircularBuffer<char> full(3);
    for (char c : {'a', 'b', 'c'}) full.Add(c);
    // Inserting into a full ring drops the newest element: a, b, c becomes a, x, b and the c is
    // lost. Inserting at the end of a full ring is refused instead, since there would be no room
    // for the new element itself.
    full.Insert(1, 'x');
    EXPECT_EQ(full.ToVector(), (std::vector{'a', 'x', 'b'}));
    EXPECT_THROW(full.Insert(3, 'x'), Error);
    full.RemoveAt(0);
    full.PushBack('d');
    EXPECT_EQ(full.ToVector(), (std::vector{'x', 'b', 'd'}));

    // With room, inserting keeps the newest element and grows the ring.
    CircularBuffer<char> roomy(4);
    for (char c : {'a', 'b', 'c'}) roomy.Add(c);
    roomy.Insert(0, 'x');
    EXPECT_EQ(roomy.ToVector(), (std::vector{'x', 'a', 'b', 'c'}));

    CircularBuffer<int> empty(2);
    EXPECT_THROW(empty.PopFront(), Error);
    std::array<int, 4> destination{};
    CircularBuffer<int> three(3);
    for (int i = 1; i <= 3; ++i) three.Add(i);
    // Here the second argument is an offset into the destination. Three elements from slot 2 would
    // need five slots and there are four; from slot 1 they fit exactly and slot 0 is left alone.
    EXPECT_THROW(three.CopyTo(destination, 2), Error);
    three.CopyTo(destination, 1);
    EXPECT_EQ(destination, (std::array{0, 1, 2, 3}));

    auto walk = three.GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    // The ring is full, so this push leaves the count at 3, yet the walk still notices the change
    // and fails.
    three.PushBack(4);
    EXPECT_THROW(walk.MoveNext(), Error);
}

TEST_F(ContainersTest, StrongCacheEvictsTheLeastRecentlyUsed) {
    StrongCache<std::string, int> cache(2);
    cache.Set("a", std::make_shared<int>(1));
    cache.Set("b", std::make_shared<int>(2));
    // These reads decide the eviction. They leave b used before a, so adding c to a cache of two
    // drops b, although b was added later than a.
    cache.Get("a");
    cache.Get("b");
    cache.Get("a");
    cache.Set("c", std::make_shared<int>(3));
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.Get("b"), nullptr);
    EXPECT_EQ(*cache.Get("a"), 1);
    // Keys are listed from the least to the most recently used. Reading a just above moved it
    // behind c.
    EXPECT_EQ(cache.KeysByRecency(), (std::vector<std::string>{"c", "a"}));
    // Storing under a key that is already there replaces the value and counts as a use, so c moves
    // to the end and nothing is evicted.
    cache.Set("c", std::make_shared<int>(30));
    EXPECT_EQ(cache.KeysByRecency(), (std::vector<std::string>{"a", "c"}));
    EXPECT_THROW(cache.Set("d", nullptr), Error);
    EXPECT_FALSE(cache.Remove("z"));
    EXPECT_TRUE(cache.Remove("a"));
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);

    StrongCache<int, int> none(0);  // keeps nothing, and has nothing to evict
    none.Set(1, std::make_shared<int>(1));
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(ContainersTest, WeakAndRamCachesRememberWhatLivesElsewhere) {
    WeakCache<int, int> weak;
    auto kept = std::make_shared<int>(1);
    weak.Set(1, kept);
    // The cache does not keep the value alive, so this one dies at the end of the statement. Its
    // entry still counts until a read finds it dead and removes it, which is why Count drops from
    // 2 to 1 after Get(2).
    weak.Set(2, std::make_shared<int>(2));
    EXPECT_EQ(weak.Count(), 2);
    EXPECT_EQ(weak.Get(2), nullptr);
    EXPECT_EQ(weak.Count(), 1);
    weak.Set(3, std::make_shared<int>(3));
    // Sweeps out dead entries without a read: 3 goes, while 1 stays because kept still holds it.
    weak.CheckAndRemoveDeadReferences();
    EXPECT_EQ(weak.Count(), 1);

    EXPECT_THROW((RAMCache<int, int>(-1)), Error);
    RAMCache<std::string, int> ram(1);
    auto a = std::make_shared<int>(1);
    ram.Set("a", a);
    // The strong part has room for one, so b pushes a out of it. The value of a lives on through
    // the local pointer and can still be found weakly.
    ram.Set("b", std::make_shared<int>(2));
    EXPECT_EQ(ram.Strong().KeysByRecency(), (std::vector<std::string>{"b"}));
    // Finding a through its weak entry puts it back in the strong part. That evicts b, whose value
    // had no other holder and dies, so the later read of b gives null.
    EXPECT_EQ(ram.Get("a"), a);
    EXPECT_EQ(ram.Strong().KeysByRecency(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(ram.Get("b"), nullptr);  // nobody kept it
    // With true, the removal still leaves the key findable: the next read returns the value that
    // the test itself keeps alive.
    EXPECT_TRUE(ram.Remove("a", true));
    EXPECT_EQ(ram.Get("a"), a);

    // A strong size of 0 is allowed, unlike -1. Such a cache finds a value just as long as someone
    // else holds it.
    RAMCache<int, int> pureWeak(0);
    pureWeak.Set(1, kept);
    EXPECT_EQ(pureWeak.Get(1), kept);
}

TEST_F(ContainersTest, SerializableDictionariesTravelAsListsAndArrays) {
    SerializableDict<std::string, int> dict;
    dict.keys = std::vector<std::string>{"a", "b", "a"};
    dict.values = std::vector{1, 2, 3};
    dict.OnAfterDeserialize();
    // With a repeated key the first value wins here: a keeps 1 and the 3 is dropped. The
    // array-based dictionary further down does the opposite and ends with 3.
    EXPECT_EQ(dict.at("a"), 1);
    EXPECT_EQ(dict.size(), 2u);

    // Entries added in code reach the lists before they are stored.
    SerializableDict<std::string, int> added;
    added["x"] = 7;
    added.OnBeforeSerialize();
    EXPECT_EQ(*added.keys, (std::vector<std::string>{"x"}));
    SerializableDict<std::string, int> fresh;
    fresh.ClearSerializedData();  // no lists yet

    Serialization::SerializableDictionary<std::string, int> arrays;
    arrays.m_keys = std::vector<std::string>{"a", "b", "a"};
    arrays.m_values = std::vector{1, 2, 3};
    arrays.OnAfterDeserialize();
    EXPECT_EQ(arrays.at("a"), 3);
    // A successful read consumes the arrays. When their lengths differ, as with two keys and one
    // value below, they are left in place.
    EXPECT_FALSE(arrays.m_keys);
    arrays.m_keys = std::vector<std::string>{"a", "b"};
    arrays.m_values = std::vector{1};
    arrays.OnAfterDeserialize();
    EXPECT_TRUE(arrays.m_keys);

    Serialization::SerializableDictionary<int, int> sorted;
    for (int key : {3, 1, 2}) sorted[key] = key;
    sorted.SortByKeysAscending();
    std::vector<int> order;
    for (const auto& [key, value] : sorted) order.push_back(key);
    EXPECT_EQ(order, (std::vector{1, 2, 3}));
}

TEST_F(ContainersTest, SerializableValueReadsItsTextBackAsItsType) {
    SerializableValue value;
    EXPECT_TRUE(value.Get().IsAbsent());  // no type
    value.type.type(&TypeOf<int>());
    value.Set(7);
    EXPECT_EQ(*value.value, "7");
    value.value = "abc";
    // Text that does not parse as the chosen type reads as that type's default instead of
    // throwing.
    EXPECT_EQ(value.Get(), Value(0));
    value.value = "42";
    EXPECT_EQ(value.Get(), Value(42));
    // The type is applied at reading time, so the same stored text "42" now comes back as a
    // string.
    value.type.type(&TypeOf<std::string>());
    EXPECT_EQ(value.Get(), Value("42"));
    value.type.type(&TypeOf<float>());
    value.value = "1e39";  // beyond a float: an overflow, which reads as the default
    EXPECT_EQ(value.Get(), Value(0.0f));
    value.value = "2.5";
    EXPECT_EQ(value.Get(), Value(2.5f));

    // The text is the same whatever the culture of the machine that wrote it.
    Culture::SetCurrent(Culture::Named("es-ES"));
    // Spanish writes 1.5 with a decimal comma. The text must hold a point anyway, or it would not
    // read back under another culture.
    value.Set(1.5f);
    Culture::SetCurrent(Culture::Named("en-US"));
    EXPECT_EQ(*value.value, "1.5");
    EXPECT_EQ(value.Get(), Value(1.5f));
    Culture::SetCurrent(Culture::Invariant());

    SystemType blank(" ", "x");
    blank.OnAfterDeserialize();
    EXPECT_EQ(blank.type(), nullptr);
    SystemType older(std::string(SystemType::olderNamespace) + "::Thing", "Thing");
    older.ConvertNorvaneNamespace();
    EXPECT_EQ(older.FullName, "Norvane::Thing");
}

TEST_F(ContainersTest, AdaptersConvertStrictlyOnEveryAccess) {
    auto texts = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b", "c"});
    CollectionAdapter<std::string, Value> collection(texts);
    // A value of the wrong type is merely not contained, while adding it throws. The list adapter
    // below is stricter: its IndexOf throws for the same 5.
    EXPECT_FALSE(collection.Contains(5));
    EXPECT_THROW(collection.Add(5), Error);
    EXPECT_TRUE(collection.Contains("b"));
    std::array<Value, 2> small;
    EXPECT_THROW(collection.CopyTo(small, 1), Error);
    EXPECT_THROW(collection.CopyTo(small, -1), Error);

    // Each element converts when it is reached, so a foreign one fails only there.
    auto mixed = std::make_shared<std::vector<Value>>(std::vector<Value>{"a", 5});
    // The walk goes on working after the temporary adapter that made it is gone.
    auto walk = CollectionAdapter<Value, std::string>(mixed).GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), "a");
    // Moving onto the foreign element succeeds; the conversion, and so the failure, belongs to
    // Current. The walk can then still move on to its end.
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_THROW(walk.Current(), Error);
    EXPECT_FALSE(walk.MoveNext());
    EXPECT_THROW(walk.Reset(), Error);

    ListAdapter<std::string, Value> list(texts);
    EXPECT_THROW(list.IndexOf(5), Error);
    EXPECT_FALSE(list.IsReadOnly());
    EXPECT_THROW(list.UntypedAdd("d"), Error);  // a typed list takes no untyped values
    std::array<Value, 2> short_;
    // Three elements do not fit in two slots, but the error comes after the slots that exist were
    // filled, as the next check shows.
    EXPECT_THROW(list.CopyTo(short_, 0), Error);
    EXPECT_EQ(short_[1], Value("b"));

    auto values = std::make_shared<std::vector<Value>>();
    ListProxy<Value, Value> proxy;
    proxy.target(values);
    EXPECT_EQ(proxy.UntypedAdd(1), 0);
    EXPECT_EQ(proxy.UntypedAdd(2), 1);
    proxy.UntypedInsert(0, "z");
    EXPECT_EQ(proxy.UntypedIndexOf(2), 2);
    proxy.UntypedRemove(1);
    EXPECT_EQ(*values, (std::vector<Value>{"z", 2}));
    // The proxy can be pointed at another list at any time, and its calls then answer for the new
    // one.
    proxy.target(std::make_shared<std::vector<Value>>());
    EXPECT_EQ(proxy.Count(), 0);

    auto dict = std::make_shared<OrderedMap<std::string, std::string>>();
    (*dict)["k"] = "v";
    DictionaryAdapter<std::string, Value, std::string, Value> adapter(dict);
    auto keys = adapter.Keys();
    (*dict)["l"] = "w";
    EXPECT_EQ(keys.Count(), 2);  // live
    EXPECT_TRUE(keys.IsReadOnly());
    EXPECT_THROW(keys.Add("m"), Error);
    // A pair matches on key and value together. The entry k holds "v", so this pair is not
    // contained, and removing it leaves the entry in place.
    EXPECT_FALSE(adapter.Contains({"k", "other"}));
    EXPECT_FALSE(adapter.Remove({"k", "other"}));
    EXPECT_TRUE(adapter.ContainsKey("k"));
    Value found = 1;
    // A miss overwrites the output, so the 1 put there beforehand does not survive.
    EXPECT_FALSE(adapter.TryGetValue("none", found));
    EXPECT_TRUE(found.IsAbsent());
    std::array<std::pair<Value, Value>, 1> pairs;
    EXPECT_THROW(adapter.CopyTo(pairs, -1), Error);
    EXPECT_THROW(adapter.CopyTo(pairs, 0), Error);
    EXPECT_THROW(adapter.Get(5), Error);
    EXPECT_EQ(adapter.Untyped().size(), 2u);
    auto entries = adapter.GetEnumerator();
    ASSERT_TRUE(entries.MoveNext());
    EXPECT_EQ(entries.Current(), (std::pair<Value, Value>("k", "v")));
    ASSERT_TRUE(entries.MoveNext());
    EXPECT_FALSE(entries.MoveNext());
    // The template arguments run stored key, exposed key, stored value, exposed value, so here
    // string keys are to be shown as int.
    DictionaryAdapter<std::string, int, std::string, Value> foreignKeys(dict);
    auto refused = foreignKeys.GetEnumerator();
    ASSERT_TRUE(refused.MoveNext());
    EXPECT_ERROR(refused.Current(), InvalidCast);  // a key of another type fails only when reached

    ListProxy<Value, Value> unset;
    EXPECT_ERROR(unset.Count(), NullReference);
}

}  // namespace
