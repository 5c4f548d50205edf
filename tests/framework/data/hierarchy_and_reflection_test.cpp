/*
 * Checks the helpers that search, walk, copy and change a tree of scene objects, and the
 * reflection that reads and calls members by name. Dial and FineDial are described to the
 * reflection while the program starts, before any test runs. Cloning relies on that description:
 * described fields and properties are carried over to the copy. The hierarchy tests share a small
 * tree of a root, a panel holding a button with a Dial, and a card.
 */
#include "framework/data/reflection_utils.h"
#include "framework/data/scene_object_extensions.h"
#include "support/world_test.h"

namespace Norvane {

// Kept outside the unnamed namespace, as its full name "Norvane.Dial" is part of a message checked
// below. The setter refuses negative values, but the public field can be set past it, which the
// cloning test uses to get a value the property will not accept.
struct Dial : Component {
    int Turns() const { return turns; }
    void SetTurns(int value) {
        if (value < 0) throw Error::InvalidOperation();
        turns = value;
    }
    void Reset() { turns = 0; }

    std::string label;
    int steps = 0;
    int turns = 0;
};
struct FineDial : Dial {};

namespace {

using namespace SceneObjectExtensions;
using namespace TransformExtension;
using testing::ElementsAre;

// "Twice" is described with two different methods so that a call by that name alone cannot be
// decided. Dial has to come before FineDial, which names it as its base; within one file these
// constants are initialised from top to bottom.
const auto dialReflection = Describe<Dial>()
                                .Constructor<>()
                                .Field("label", &Dial::label)
                                .Field("steps", &Dial::steps)
                                .Property("Turns", &Dial::Turns, &Dial::SetTurns)
                                .Method("Reset", &Dial::Reset)
                                .Method("Twice", &Dial::Reset)
                                .Method("Twice", &Dial::SetTurns);
// No constructor is described, and the one of Dial is not inherited, so FineDial cannot be
// constructed by reflection.
const auto fineDialReflection = Describe<FineDial>().Base<Dial>();

class HierarchyTest : public Testing::WorldTest {
protected:
    // Members are initialised in the order they are declared, so each object has to stand below
    // its parent.
    Ref<SceneObject> root = SceneObject::Create("Root");
    Ref<SceneObject> panel = NewChild(root, "panel");
    Ref<SceneObject> button = NewChild(panel, "Button");
    Ref<SceneObject> card = NewChild(root, "Card(CLONE) 2");
    Ref<Dial> dial = button->Add<Dial>();
};

TEST_F(HierarchyTest, NamesAndSearches) {
    EXPECT_EQ(GetNamePathWithComponentName(dial), "Root/panel/Button: Dial");
    // Relative to an ancestor the path leaves that ancestor out, so an object's path to itself is
    // empty.
    EXPECT_EQ(GetNamePath(button, root), "panel/Button");
    EXPECT_EQ(GetNamePath(root, root), "");
    EXPECT_EQ(FindDown(root, "BUTTON", StringComparison::OrdinalIgnoreCase), button);
    // Without a comparison argument the search respects case, unlike the one above.
    EXPECT_FALSE(FindInHierarchyByName(root, "BUTTON"));
    EXPECT_EQ(FindUp(dial, "Root", StringComparison::Ordinal), root);
    // Only direct children are looked at, and Button is a grandchild.
    EXPECT_FALSE(GetChildByName(root, "Button"));
    // Nothing is walked yet. The walk runs when the result is read, so Knob, added afterwards, is
    // found, each parent comes before its children, and the root itself is left out.
    const auto descendants = Enumerate(root);
    const auto knob = NewChild(button, "Knob");
    EXPECT_THAT(descendants, ElementsAre(panel, button, knob, card)) << "a walk reads the hierarchy when it runs";
    EXPECT_THAT(Enumerate<Dial>(root), ElementsAre(button));

    // Inactive objects are skipped by the search through children but not by FindInHierarchy, so
    // the same Dial is missing for one and found by the other.
    panel->SetActive(false);
    EXPECT_FALSE(GetComponentByInterfaceInChildren<Dial>(root));
    EXPECT_EQ(FindInHierarchy<Dial>(root), dial);
    EXPECT_ERROR(GetRequiredComponent<Dial>(root), MissingComponent);
    GetComponentAndWarnIfMissing<Dial>(panel);
    EXPECT_THAT(log.Take(LogKind::Warning),
                ElementsAre("Requested component 'Norvane.Dial' is not available in game object 'Root' > 'panel'."));
}

TEST_F(HierarchyTest, VisitorsMayDestroyWhatTheyWalk) {
    std::vector<std::string> names;
    const auto note = [&](const Ref<SceneObject>& object) { names.push_back(object->Name()); };
    // Children come by name, not in the order they were added: panel was created first but 'C'
    // sorts before 'p'. Grandchildren are not visited.
    VisitChildsInNamesOrder(root, note, StringComparison::Ordinal);
    EXPECT_THAT(names, ElementsAre("Card(CLONE) 2", "panel"));

    // The clone mark is recognised in capitals and with text after it. Removal waits for the frame
    // to end, so card is still valid until StepFrames.
    RecurentRemovePrefabClones(root);
    EXPECT_TRUE(card);
    StepFrames();
    EXPECT_FALSE(card);

    // With a second Dial on the button there would be two visits. The first visitor destroys the
    // whole tree, so the walk must notice that the other Dial is gone and stop.
    button->Add<Dial>();
    int visits = 0;
    VisitComponentInHierarchy<Dial>(root, [&](const Ref<Dial>&) {
        ++visits;
        root->DestroyImmediate();
    });
    EXPECT_EQ(visits, 1);
}

TEST_F(HierarchyTest, CheckedSettersSkipTinyChanges) {
    // A change of 1e-6 is too small to be written, while 1e-4 is large enough.
    SetPositionChecked(button, {1e-6f, 0, 0});
    EXPECT_EQ(button->Position().x, 0);
    SetPositionChecked(button, {1e-4f, 0, 0});
    SetLocalPositionY(dial, 3);
    EXPECT_EQ(button->Position(), Vec3(1e-4f, 3, 0));
    // The negated quaternion is the same rotation, yet it is written: the check compares
    // components, and w goes from 1 to -1.
    SetLocalRotationChecked(button, -Quat());
    EXPECT_EQ(button->LocalRotation().w, -1);
}

TEST_F(HierarchyTest, InstancesAndCopies) {
    const Template<> badge = [](const Ref<SceneObject>& parent) {
        auto object = SceneObject::Create("Badge", parent);
        object->SetLocalScale(Vec3(2));
        return object;
    };
    EXPECT_FALSE(InstantiateWithParent(nullptr, root));
    // Under a parent the scale of 2 set by the template is kept, but without one the object ends
    // up with a scale of 1.
    EXPECT_EQ(InstantiateWithParent(badge, root)->LocalScale(), Vec3(2));
    EXPECT_EQ(InstantiateWithParent(badge, nullptr)->LocalScale(), Vec3(1));
    EXPECT_TRUE(GetChildByName(root, "Badge"));

    dial->label = "volume";
    dial->turns = -1;
    // The copy is filled through the described members. SetTurns throws on -1, that one property
    // is passed over, and turns keeps its initial 0 while the label still arrives.
    const auto copy = FindInHierarchy<Dial>(Clone(panel));
    EXPECT_EQ(GetNamePath(copy), "Root/panel(Clone)/Button");
    EXPECT_EQ(copy->label, "volume");
    EXPECT_EQ(copy->turns, 0) << "a property that refuses is skipped";
    // A FineDial is not accepted as the source for a plain Dial, so no component is returned.
    EXPECT_FALSE(AddComponent<Dial>(root, root->Add<FineDial>()));
}

TEST(Reflection, FindsTypesAndCallsMembers) {
    EXPECT_EQ(ReflectionUtils::FindType("Norvane.Nothing"), nullptr);
    // The type itself counts as one of its subtypes and comes first.
    EXPECT_THAT(ReflectionUtils::SubTypes(TypeOf<Dial>()), ElementsAre(&TypeOf<Dial>(), &TypeOf<FineDial>()));
    EXPECT_ERROR(ReflectionUtils::Construct<FineDial>(), NullReference);

    const auto dial = ReflectionUtils::Construct<Dial>();
    ReflectionUtils::SetPropertyValue(*dial, "Turns", 4);
    EXPECT_EQ(ReflectionUtils::GetPropertyValue(*dial, "Turns"), Value(4));
    // An exception thrown by the setter reaches the caller wrapped as an Invocation error, not as
    // the InvalidOperation it began as.
    EXPECT_ERROR(ReflectionUtils::SetPropertyValue(*dial, "Turns", -1), Invocation);
    ReflectionExtensions::Invoke(*dial, "Reset");
    EXPECT_EQ(dial->turns, 0);
    // Invoke passes over a name it does not find, whereas CallMethod on the next line treats it as
    // an error.
    ReflectionExtensions::Invoke(*dial, "Missing");
    EXPECT_ERROR(ReflectionUtils::CallMethod(*dial, "Missing"), NullReference);
    EXPECT_ERROR(ReflectionUtils::CallMethod(*dial, "Twice"), Ambiguous);
}

TEST(Reflection, WritingConvertsAndReadingDoesNot) {
    FineDial dial;
    // Both fields belong to Dial and are found through the described base. Writing converts to the
    // type of the field: 5 becomes "5", and "12" becomes 12.
    ReflectionExtensions::SetValue(dial, "label", 5);
    ReflectionExtensions::SetValue(dial, "steps", "12");
    EXPECT_EQ(dial.label, "5");
    // Reading does not convert, so the text "5" asked for as an int gives the int default of 0.
    EXPECT_EQ(ReflectionExtensions::GetValue<int>(dial, "label"), 0);
    EXPECT_ERROR(ReflectionExtensions::SetValue(dial, "steps", "many"), InvalidArgument);
    // Fields are picked by type and by a part of their name: "steps" is an int and contains "eps".
    // Its 12 also shows that the failed write above changed nothing.
    EXPECT_THAT(ReflectionExtensions::GetPublicFields<int>(dial, "eps"), ElementsAre(testing::Pair("steps", 12)));
}

}  // namespace
}  // namespace Norvane
