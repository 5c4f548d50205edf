/*
 * Exercises run-time type information and the Value box that works with it. A small class tree is
 * described once at namespace scope, so the description is registered before the tests run, and
 * the tests then reach its members by name, through Value arguments and results. The remaining
 * tests pin what Value itself promises: exact casts, a watched object that turns absent,
 * culture-dependent text, and map keys that keep their kind and their insertion order.
 */
#include "engine/base/geometry.h"
#include "engine/base/reflection.h"
#include "support/world_test.h"

using namespace Engine;

namespace Zoo {

enum class Diet { Plants = 2, Meat = 5 };
ENGINE_ENUM_NAMES(Diet, Plants, Meat)

struct INamed {
    virtual ~INamed() = default;
    virtual std::string Name() const = 0;
};

struct Animal : Object, INamed {
    explicit Animal(int legs = 4) : legs(legs) {}
    std::string Name() const override { return "animal"; }
    int Grow(int more) { return legs += more; }
    int legs;
};

struct Cat : Animal {};

// Cat is not described here, so a lookup on it has to reach these members through Animal.
const auto reflection = Describe<Animal>()
                            .Base<INamed>()
                            .Constructor<int>()
                            .Method("Grow", &Animal::Grow)
                            .Field("legs", &Animal::legs)
                            .Property("Name", &Animal::Name);

TEST(Type, KnowsNamesInstancesAndBases) {
    const Cat cat;
    EXPECT_EQ(cat.ToString(), "Zoo.Cat");
    EXPECT_EQ(cat.GetType().Name(), "Cat");
    EXPECT_TRUE(TypeOf<INamed>().IsInstance(cat));
    EXPECT_FALSE(TypeOf<Cat>().IsInstance(Animal()));
    EXPECT_EQ(Type::Find("Zoo.Animal"), &TypeOf<Animal>());
    EXPECT_TRUE(TypeOf<Animal>().IsSubtypeOf(TypeOf<INamed>()));
    EXPECT_EQ(EnumName(Diet::Meat), "Meat");
    EXPECT_EQ(EnumFromName<Diet>("plants", true), Diet::Plants);
    EXPECT_EQ(EnumFromName<Diet>("plants"), std::nullopt);
}

TEST(Type, MembersAreFoundByNameOnSubclassesToo) {
    Cat cat;
    const std::vector<Value> two = {2};
    // The braces above make a list with one Value, the number 2, not two empty ones. Grow adds it
    // to the default 4 legs, hence 6.
    EXPECT_EQ(FindMembers(cat, MemberKind::Method, "Grow").at(0)->call(&cat, two), Value(6));
    FindMembers(cat, MemberKind::Field, "legs").at(0)->set(cat, 3);
    EXPECT_EQ(cat.legs, 3);
    EXPECT_EQ(FindMembers(cat, MemberKind::Property, "Name").at(0)->call(&cat, {}), Value("animal"));

    const Value made = FindMembers(TypeOf<Animal>(), MemberKind::Constructor).at(0)->call(nullptr, two);
    EXPECT_EQ(made.As<std::shared_ptr<Animal>>()->legs, 2);
    EXPECT_EQ(made.As<Ref<INamed>>()->Name(), "animal");
}

TEST(Value, CastsAreStrict) {
    EXPECT_EQ(Value(-7).As<int>(), -7);
    EXPECT_EQ(Value::From(Vec2(1, 2)).As<Vec2>(), Vec2(1, 2));
    EXPECT_EQ(Value(Diet::Meat).As<Diet>(), Diet::Meat);
    EXPECT_EQ(Value().As<std::shared_ptr<Cat>>(), nullptr);
    EXPECT_EQ(Value().As<std::optional<std::string>>(), std::nullopt);
    // An int is not widened: 7 would fit in 64 bits, yet the stored kind differs from the one
    // asked for.
    EXPECT_ERROR(Value(7).As<std::int64_t>(), InvalidCast);
    EXPECT_ERROR(Value().As<int>(), InvalidCast);
    EXPECT_ERROR(Value(std::make_shared<Animal>()).As<std::shared_ptr<Cat>>(), InvalidCast);
}

TEST(Value, AWatchedObjectTurnsAbsent) {
    auto cat = std::make_shared<Cat>();
    const Value value = Ref(cat);
    EXPECT_EQ(value, Value(cat));
    // The shared pointer is the last owner by now, as the Value made for the comparison is already
    // gone and the Ref held in value keeps nothing alive.
    cat.reset();
    EXPECT_TRUE(value.IsAbsent());
}

TEST(Value, TextForms) {
    const std::vector<std::pair<Value, std::string>> cases = {{{}, ""},
                                                              {true, "True"},
                                                              {u'ñ', "ñ"},
                                                              {std::int8_t{-3}, "-3"},
                                                              {UINT64_MAX, "18446744073709551615"},
                                                              {0.1f, "0,1"},
                                                              {Decimal{-5, 2}, "-0,05"},
                                                              {Diet::Plants, "Plants"},
                                                              {DateTime(2024, 2, 29), "02/29/2024 00:00:00"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(value.ToString(Culture::Named("es-ES")), text);
}

TEST(Value, MapsKeepInsertionOrderAndTellKindsApart) {
    // Int 1, 64-bit 1 and decimal 1.0 are three separate keys. Decimal{1, 0} equals Decimal{10,
    // 1}, so 5 replaces 4 in its old place, while the erased "b" returns at the end: 2, 3, 5, 6.
    const auto map = MakeMap({{"b", 1}, {1, 2}, {std::int64_t{1}, 3}, {Decimal{10, 1}, 4}});
    (*map)[Decimal{1, 0}] = 5;
    map->erase("b");
    (*map)["b"] = 6;
    const ValueMap copy = *map;
    std::string order;
    for (const auto& entry : copy) order += entry.second.ToString();
    EXPECT_EQ(order, "2356");
    EXPECT_ERROR(copy.at("c"), KeyNotFound);
}

}  // namespace Zoo
