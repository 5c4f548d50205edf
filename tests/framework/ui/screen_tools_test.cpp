/*
 * Checks the helpers that tie a scene to the screen's size: orientation notices, a camera with a
 * fixed virtual width, a world canvas that fills its view, pixel snapping, bounds, colliders and
 * placement, along with an input filter and a child switch. Most tests set fields on a component
 * and then either call its method or step a frame for it to act. Camera and canvas form a chain:
 * the screen's shape gives the virtual height, that gives the orthographic size, and the canvas
 * takes its size from the same virtual numbers. The canvas test confirms the chain in rendered
 * pixels.
 */
#include "framework/ui/screen/screen_tools.h"

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "support/screen_camera.h"

using namespace Norvane;

namespace {

class ScreenToolsTest : public Testing::WorldTest {
protected:
    // Both anchors sit at zero, so the offsets are the rectangle's corners measured from the
    // parent's lower left. Nested rectangles therefore add up: one at 40 inside one at 20 starts
    // at 60. MakeRect comes first because anchors and offsets belong to a rect.
    static Ref<SceneObject> RectAt(Rect rect, const Ref<SceneObject>& parent = {}) {
        const auto object = SceneObject::Create("Rect", parent);
        object->MakeRect();
        object->SetAnchors({}, {});
        object->SetOffsets(rect.Min(), rect.Max());
        return object;
    }
};

TEST_F(ScreenToolsTest, OrientationNoticesComeAtTheStepAndAtTheEndOfTheFrame) {
    Screen::SetSize(1080, 1920);
    const auto screen = Spawn<ScreenManager>();
    std::vector<std::string> heard;
    screen->OrientationChanged += Unowned([&](ScreenManager::Orientation) { heard.push_back("now"); });
    screen->OrientationChangedFrameLate += Unowned([&](ScreenManager::Orientation o) {
        heard.push_back(o == ScreenManager::Orientation::LANDSCAPE ? "late landscape" : "late portrait");
    });
    // The orientation found at the start is no change, so these frames must pass without a notice.
    StepFrames(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(ScreenManager::Ratio(), 0.5625f);
    // Swapping the sides turns portrait into landscape. Both notices come within one frame, and
    // their order in the list shows that the late one follows the immediate one.
    Screen::SetSize(1920, 1080);
    StepFrames(1);
    EXPECT_THAT(heard, testing::ElementsAre("now", "late landscape"));
}

TEST_F(ScreenToolsTest, CameraSizesItselfFromItsVirtualWidth) {
    Screen::SetSize(1080, 1920);
    const auto object = SceneObject::Create("Camera");
    const auto camera = object->Add<Camera>();
    const auto fitter = object->Add<Camera2D>();
    fitter->portraitMode = true;
    int changes = 0;
    fitter->onChange += Unowned([&] { ++changes; });
    StepFrames(1);
    EXPECT_FLOAT_EQ(fitter->virtualWidth(), 1024);
    // The width is fixed at 1024 and the height follows the screen: 1024 × 1920 / 1080 = 1820.44.
    // The orthographic size is half of that at 100 units to one world unit, 9.102.
    EXPECT_NEAR(fitter->virtualHeight(), 1820.44f, 0.01f);
    EXPECT_NEAR(camera->orthographicSize, 9.102f, 0.001f);
    // The first frame may already have raised onChange; from here the count belongs to scale
    // alone.
    changes = 0;
    fitter->scale(2);
    EXPECT_NEAR(camera->orthographicSize, 18.204f, 0.002f);
    EXPECT_EQ(changes, 1);

    // A height derived from a width of zero would be a division by zero.
    Screen::SetSize(0, 0);  // an empty picture keeps what it had
    fitter->UpdateCamera();
    EXPECT_FLOAT_EQ(fitter->virtualWidth(), 1024);
}

TEST_F(ScreenToolsTest, CanvasInTheSceneCoversTheCamerasView) {
    using Testing::LooksLike;
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    Screen::SetSize(270, 480);
    const auto fitter = SceneObject::Create("Camera")->Add<Camera>()->Owner()->Add<Camera2D>();
    fitter->portraitMode = true;
    const auto world = Spawn<Canvas>();
    world->renderMode = Canvas::RenderMode::WorldSpace;
    world->Owner()->SetPosition({0, 0, 0});  // where the camera looks, rather than where the screen put it
    const auto follower = world->Owner()->Add<Canvas2D>();
    follower->targetCamera = fitter;
    follower->SetEnabled(false);  // as a scene that wires it before enabling it
    follower->SetEnabled(true);
    const auto fill = SceneObject::Create("Fill", world->Owner());
    // Stretched anchors with zero offsets make the fill exactly as large as the canvas, so red
    // pixels show how far the canvas reaches.
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetOffsets({0, 0}, {0, 0});
    fill->Add<Image>()->color = red;
    const auto marker = SceneObject::Create("Marker", world->Owner());
    marker->SetAnchors({0, 0}, {0, 0});
    marker->SetOffsets({0, 0}, {128, 128});  // an eighth of the virtual width, at the lower left
    marker->Add<Image>()->color = blue;
    StepFrames(1);
    // The canvas measures itself in virtual units, and its scale of 0.01 brings 1024 of them to
    // 10.24 world units, the width the camera sees.
    EXPECT_FLOAT_EQ(world->Owner()->SizeDelta().x, 1024);
    EXPECT_NEAR(world->Owner()->SizeDelta().y, 1820.44f, 0.01f);
    EXPECT_FLOAT_EQ(world->Owner()->LocalScale().x, 0.01f);

    Testing::ScreenCamera screen;
    const auto shot = screen.Shot();
    // Three corners and the centre must be red; the lower left corner is left out because the
    // marker covers it.
    for (const auto& [x, y] : {std::pair(1, 478), std::pair(268, 478), std::pair(268, 1), std::pair(135, 240)})
        EXPECT_THAT(shot->GetPixel(x, y), LooksLike(red)) << x << ", " << y;
    // The marker is 128 / 1024 of 270 pixels wide, which is 33.75, so pixel 32 lies inside it and
    // pixel 36 outside.
    EXPECT_THAT(shot->GetPixel(32, 32), LooksLike(blue));
    EXPECT_THAT(shot->GetPixel(36, 30), LooksLike(red)) << "the marker is a virtual eighth of the screen wide";
    EXPECT_EQ(Canvas::GraphicAt({16, 16}), marker->Get<Image>()) << "touches reach it where it shows";

    // Zooming out halves what the canvas covers; it follows the camera's virtual size, not its zoom.
    fitter->scale(2);
    StepFrames(1);
    const auto zoomed = screen.Shot();
    // At twice the zoom the canvas fills the middle half, from about x = 67 to x = 202, so 135 is
    // still red and 10 is not.
    EXPECT_THAT(zoomed->GetPixel(135, 240), LooksLike(red));
    EXPECT_THAT(zoomed->GetPixel(10, 240), testing::Not(LooksLike(red)));
}

TEST_F(ScreenToolsTest, PixelSnappingGoesToTheEvenPixel) {
    const auto object = SceneObject::Create("Sprite");
    object->SetPosition({0.125f, 0.135f, 0});
    // At 100 pixels a unit the position is 12.5 by 13.5 pixels, and halves go to the even
    // neighbour: 12 and 14. Rounding halves up would give 13 for x.
    Tools2D::MakePixelPerfect(object, 100);
    EXPECT_NEAR(object->Position().x, 0.12f, 1e-6f);
    EXPECT_NEAR(object->Position().y, 0.14f, 1e-6f);

    // A shown sprite snaps by its own density; a plain shape stays where it is.
    const auto image = object->Add<Image>();
    object->SetPosition({0.3f, 0.7f, 0});
    // Without a sprite there is no density to snap by, so the position is kept.
    Tools2D::MakePixelPerfect(image);
    EXPECT_EQ(object->Position(), Vec3(0.3f, 0.7f, 0));
    image->sprite = std::make_shared<Sprite>();
    image->sprite->density = 2;
    // At density 2, 0.3 becomes 0.6 and rounds to 1, while 0.7 becomes 1.4 and rounds to 1 as
    // well; both come back as 0.5.
    Tools2D::MakePixelPerfect(image);
    EXPECT_EQ(object->Position(), Vec3(0.5f, 0.5f, 0)) << "to the nearest half unit";

    const auto parent = SceneObject::Create("Parent");
    parent->SetPosition({10.5f, 0, 0});
    const auto child = SceneObject::Create("Child", parent);
    child->MakeRect();
    child->SetPosition({20.5f, 0, 0});
    // Snaps to whole units, halves again going to even. Order matters in a hierarchy: a child
    // snapped to 20 before its parent moved by half a unit would be dragged to 19.5.
    Tools2D::MakePixelPerfectHierarchyUI(parent);
    EXPECT_EQ(parent->Position().x, 10);
    EXPECT_EQ(child->Position().x, 20);
}

TEST_F(ScreenToolsTest, HierarchyBoundsFollowTheirDepthLimit) {
    const auto root = RectAt({0, 0, 10, 10});
    const auto child = RectAt({20, 0, 10, 10}, root);
    RectAt({40, 0, 10, 10}, child);
    // Depth 0 measures the object alone, 1 adds its children, and -1 sets no limit.
    EXPECT_FLOAT_EQ(Tools2D::GetHierarchyBounds(root, 0, false).Max().x, 10);
    EXPECT_FLOAT_EQ(Tools2D::GetHierarchyBounds(root, 1, false).Max().x, 30);
    EXPECT_FLOAT_EQ(Tools2D::GetHierarchyBounds(root, -1, false).Max().x,
                    70);  // the grandchild sits 40 right of its parent
    child->SetActive(false);
    // A hidden child takes its whole subtree out of the bounds, unless the last argument asks for
    // inactive objects too.
    EXPECT_FLOAT_EQ(Tools2D::GetHierarchyBounds(root, -1, false).Max().x, 10);
    EXPECT_FLOAT_EQ(Tools2D::GetHierarchyBounds(root, -1, true).Max().x, 70);
    EXPECT_EQ(Tools2D::GetHierarchyBounds(child, -1, false), Bounds());
    child->SetActive(true);
    root->SetActive(false);
    // The child's own flag decides, not its parent's, so it is measured although it does not show.
    EXPECT_FLOAT_EQ(Tools2D::GetHierarchyBounds(child, -1, false).Max().x, 70) << "measured under a hidden parent";
    EXPECT_ERROR(Tools2D::GetHierarchyBounds(nullptr, 0, false), InvalidArgument);
}

TEST_F(ScreenToolsTest, ColliderFitsInsideItsInsets) {
    const auto object = RectAt({-50, -50, 100, 100});
    const auto collider = object->Add<BoxCollider2D>();
    const auto anchor = object->Add<RectColliderAnchor>();
    anchor->left = anchor->right = anchor->bottom = anchor->top = 10;
    // Insets of 10 on each side of a 100 unit square leave 80, and equal insets keep the offset at
    // the centre.
    anchor->Fit();
    EXPECT_EQ(collider->size, Vec2(80, 80));
    EXPECT_EQ(collider->offset, Vec2(0, 0));
    // Insets of 200 and 10 leave a width of -110, for which no box exists, so the collider is
    // switched off.
    anchor->left = 200;
    anchor->Fit();
    EXPECT_FALSE(collider->IsEnabled());

    const auto bare = RectAt({0, 0, 1, 1})->Add<RectColliderAnchor>();
    // With no collider to fit, the anchor disables itself.
    bare->Fit();
    EXPECT_FALSE(bare->IsEnabled());
}

TEST_F(ScreenToolsTest, InputFilterRefusesByMasksAndRules) {
    const auto object = SceneObject::Create("Field");
    object->Add<InputField>();
    const auto filter = object->Add<InputFieldFilter>();
    filter->trimWhiteChars = true;
    // A result of 0 refuses the character. Trimming refuses a space at the start or after another
    // space, but lets one through after a letter.
    EXPECT_EQ(filter->HandleOnValidateInput(U"", 0, U' '), 0u);
    EXPECT_EQ(filter->HandleOnValidateInput(U"a", 1, U' '), U' ');
    EXPECT_EQ(filter->HandleOnValidateInput(U"a ", 2, U' '), 0u);
    filter->onlyASCII = true;
    EXPECT_EQ(filter->HandleOnValidateInput(U"a", 1, U'é'), 0u);
    filter->filterNonPrintable = true;
    // The rules add up: 7 is within ASCII, so it takes the rule on non-printable characters to
    // refuse it.
    EXPECT_EQ(filter->HandleOnValidateInput(U"a", 1, 7), 0u);

    // A filter whose object has no InputField reports this on its own, without a call.
    Spawn<InputFieldFilter>();
    EXPECT_THAT(log.Take(LogKind::Error), testing::ElementsAre("inputField is null in Object"));
}

TEST_F(ScreenToolsTest, SwitchShowsOneChildAtATime) {
    const auto switcher = Spawn<SceneObjectsSwitch>();
    std::vector<Ref<SceneObject>> children;
    for (const char* name : {"A", "B", "C"}) children.push_back(SceneObject::Create(name, switcher->Owner()));
    const auto shown = [&] {
        std::string names;
        for (const auto& child : children) names += child->IsActiveSelf() ? child->Name() : "";
        return names;
    };
    // Hiding them all first gives ToggleNext one shown child, A, to start from.
    switcher->SwitchAll(false);
    children[0]->SetActive(true);
    switcher->ToggleNext(false);
    EXPECT_EQ(shown(), "B");
    switcher->ToggleNext(false);
    switcher->ToggleNext(false);
    // Two more steps go from B to C and wrap round to A; passing true walks the other way and
    // wraps from A to C.
    EXPECT_EQ(shown(), "A");
    switcher->ToggleNext(true);
    EXPECT_EQ(shown(), "C");
}

TEST_F(ScreenToolsTest, PlacementsLeaveTheAxesTheyDoNotControl) {
    Screen::SetSize(200, 100);
    const auto parent = SceneObject::Create("Parent");
    // The parent's scale makes local and world coordinates differ, so a y read in one and written
    // back in the other would grow with every frame.
    parent->SetLocalScale(Vec3(2));
    const auto placed = SceneObject::Create("Placed", parent)->Add<NormalizedPositionController>();
    placed->normalizedPos = {0.5f, 0};
    placed->controlY = false;
    placed->Owner()->SetLocalPosition({0, 3, 0});
    StepFrames(5);
    EXPECT_FLOAT_EQ(placed->Owner()->LocalPosition().y, 3) << "an axis it leaves alone does not run away";

    const auto a = SceneObject::Create("A");
    const auto b = SceneObject::Create("B");
    b->SetPosition({10, 20, 30});
    const auto snap = Spawn<SnapToObjectController>();
    snap->source = a;
    snap->target = b;
    // A factor above 1 goes past the target: 1.5 × (10, 20) gives (15, 30). The target's z of 30
    // is not followed.
    snap->normalizedPathFactor = 1.5f;
    StepFrames(1);
    EXPECT_EQ(snap->Owner()->Position(), Vec3(15, 30, 0));
    snap->isUpdating = false;
    b->SetPosition({0, 0, 0});
    StepFrames(1);  // one more frame after updating stops
    StepFrames(1);
    b->SetPosition({100, 0, 0});
    StepFrames(1);
    // The extra frame took the move to the origin; the later move to x = 100 must have no effect.
    EXPECT_EQ(snap->Owner()->Position(), Vec3(0, 0, 0));
    snap->target = nullptr;
    snap->isUpdating = true;
    StepFrames(1);  // nothing to follow
}

}  // namespace
