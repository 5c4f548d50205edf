/*
 * Fits cameras, canvases, colliders and placed objects to the screen or to each other, snaps and
 * measures interface hierarchies, and screens typed characters. The components poll in their frame
 * callbacks and act on a difference, or place their object anew each frame. The one chain between
 * them runs from `Camera2D` to `Canvas2D`: the camera derives its virtual size from its pixel
 * rectangle and calls `onChange`, and the canvas, subscribed while enabled, takes over that size.
 * The functions of `Tools2D` keep no state and work on the objects passed in, walking down through
 * their children.
 */
#include "framework/ui/screen/screen_tools.h"

#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/base/numeric.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "framework/data/engine_log_to_file.h"

namespace Norvane {
namespace {

// The smallest positive float, so `> smallest` serves as a test for above zero before a division
// or after a squared distance.
constexpr float smallest = std::numeric_limits<float>::denorm_min();

/// Halves go to the even neighbour.
float Nearest(float value) { return std::nearbyint(value); }
Vec3 Nearest(Vec3 value) { return {Nearest(value.x), Nearest(value.y), Nearest(value.z)}; }

}  // namespace

// Converted before dividing, since whole numbers would turn 1080 / 1920 into 0 instead of 0.5625.
float ScreenManager::Ratio() { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

ScreenManager::Orientation ScreenManager::GetCurrentOrientation() {
    return Screen::Height() < Screen::Width() ? Orientation::LANDSCAPE : Orientation::PORTRAIT;
}

// The stored orientation starts as portrait, so a program that opens in landscape notifies its
// listeners on the first call. The new value is stored and layouts are rebuilt before listeners
// run.
void ScreenManager::FixedUpdate() {
    const auto current = GetCurrentOrientation();
    if (current == _orientation) return;
    _orientation = current;
    Layout::RebuildAll();
    OrientationChanged(current);
    lateNoticeDue = true;
}

void ScreenManager::OnEndOfFrame() {
    // Clears the flag before calling out, so one turn gives one late notice. Should the screen
    // turn twice within a frame, listeners hear once, with the latest orientation.
    if (std::exchange(lateNoticeDue, false)) OrientationChangedFrameLate(_orientation);
}

void Camera2D::OnCreate() { myCamera = Owner()->Get<Camera>(); }

void Camera2D::OnFirstFrame() {
    // Set before the update, so that listeners of `onChange` already see the camera as started.
    isStarted = true;
    UpdateCamera();
}

void Camera2D::Update() {
    if (checkOnUpdate) UpdateCamera();
}

void Camera2D::scale(float value) {
    if (value == myScale) return;
    myScale = value;
    UpdateCamera();
}

float Camera2D::pixelsPerViertualPixel() const {
    // Gives 1 until the camera has been measured, which keeps callers from dividing by zero. With
    // 1536 real pixels over 768 virtual ones the result is 2.
    return pixelHeight > smallest && virtualPixelHeight > smallest ? pixelHeight / virtualPixelHeight : 1;
}

// Keeps one virtual side fixed and derives the other from the aspect ratio. In landscape, 1920 by
// 1080 pixels with a target height of 768 give a virtual width of 1920 * 768 / 1080, about 1365.
// Half the view is then 768 * 0.5 / 100 = 3.84 units at scale 1.
void Camera2D::UpdateCamera() {
    if (!myCamera) return;
    const float previousWidth = virtualPixelWidth, previousHeight = virtualPixelHeight;
    const Rect pixels = myCamera->PixelRect();
    // A camera that fills no pixels keeps the sizes it had.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    pixelWidth = pixels.width;
    pixelHeight = pixels.height;
    if (portraitMode) {
        virtualPixelWidth = targetPixelWidth;
        virtualPixelHeight = pixelHeight * targetPixelWidth / pixelWidth;
    } else {
        virtualPixelHeight = targetPixelHeight;
        virtualPixelWidth = pixelWidth * targetPixelHeight / pixelHeight;
    }
    const float halfHeight = virtualPixelHeight * 0.5f / targetPixelsPerUnit * myScale;
    bool changed = false;
    if (myCamera->orthographic) {
        changed = myCamera->orthographicSize != halfHeight;
        myCamera->orthographicSize = halfHeight;
    } else {
        const float halfAngle = myCamera->fieldOfView * (radiansPerDegree / 2);  // the view spans top to bottom
        // At distance d a perspective view shows d * tan(half angle) above its centre, so this
        // distance makes the plane at local z = 0 show the same height as the orthographic case. A
        // 60 degree view and 3.84 units give z = -6.65. Local x and y are reset to 0.
        const Vec3 place(0, 0, -halfHeight / std::tan(halfAngle));
        const Vec3 away = Owner()->LocalPosition() - place;
        if (glm::dot(away, away) > smallest) {
            Owner()->SetLocalPosition(place);
            changed = true;
        }
    }
    // A resize that keeps the aspect ratio, such as 1920 by 1080 to 960 by 540, leaves the virtual
    // size alone and raises no notice by itself.
    if (changed || previousWidth != virtualPixelWidth || previousHeight != virtualPixelHeight) onChange();
}

void Canvas2D::OnCreate() { canvas = Owner()->Get<Canvas>(); }

void Canvas2D::OnEnable() {
    if (targetCamera) {
        // Remembers the camera actually subscribed to, so that `OnDisable` unsubscribes from that
        // one even if `targetCamera` has been replaced meanwhile.
        subscribedTo = targetCamera;
        targetCamera->onChange += Bind(this, &Canvas2D::UpdateCanvas);
    }
    // Catches up with changes that happened while the canvas was disabled and not listening.
    UpdateCanvas();
}

void Canvas2D::OnDisable() {
    if (subscribedTo) subscribedTo->onChange -= Bind(this, &Canvas2D::UpdateCanvas);
    subscribedTo = nullptr;
}

void Canvas2D::UpdateCanvas() {
    if (!targetCamera || !canvas || !canvas->RendersInWorldSpace()) return;
    const auto& object = Owner();
    object->SetPivot({0.5f, 0.5f});
    object->SetAnchors({0, 0}, {0, 0});
    object->SetSizeDelta({targetCamera->virtualWidth(), targetCamera->virtualHeight()});
    // Turns virtual pixels into scene units: 768 canvas units at 1 / 100 are 7.68 units, twice the
    // camera's half height of 3.84 at scale 1.
    object->SetLocalScale(Vec3(1 / targetCamera->targetPixelsPerUnit));
}

namespace Tools2D {

void MakePixelPerfect(const Ref<SceneObject>& transform, float pixelsPerUnit) {
    if (!transform) return;
    // Rounds in pixels, then converts back: 1.234 at 100 pixels per unit becomes 123.4, then 123,
    // then 1.23. `pixelsPerUnit` must not be zero.
    transform->SetPosition(Nearest(transform->Position() * pixelsPerUnit) / pixelsPerUnit);
    transform->SetLocalScale(Vec3(1));
}

void MakePixelPerfect(const Ref<Image>& renderer) {
    if (!renderer || !renderer->ActiveSprite()) return;
    MakePixelPerfect(renderer->Owner(), renderer->ActiveSprite()->density);
}

void MakePixelPerfectHierarchy(const Ref<SceneObject>& transform, float pixelsPerUnit) {
    MakePixelPerfectHierarchy(transform, pixelsPerUnit, 1 / pixelsPerUnit, {});
}

// `unitsPerPixels` must be the reciprocal of `pixelsPerUnit`. With one pixel per unit, a parent at
// 0.4 snaps to 0 and carries its child from 1.6 to 1.2; the delta of 0.4 restores 1.6, which snaps
// to 2 rather than 1.
void MakePixelPerfectHierarchy(const Ref<SceneObject>& transform, float pixelsPerUnit, float unitsPerPixels,
                               Vec3 delta) {
    if (!transform) return;
    const Vec3 before = transform->Position();
    const Vec3 after = Nearest((delta + before) * pixelsPerUnit) * unitsPerPixels;
    transform->SetPosition(after);
    // The children's delta cancels this object's own move, so each snaps from where it was.
    for (const auto& child : transform->Children()) {
        MakePixelPerfectHierarchy(child, pixelsPerUnit, unitsPerPixels, delta + (before - after));
    }
}

void MakePixelPerfectUI(const Ref<SceneObject>& rect) {
    if (!rect) return;
    const Vec3 local = rect->LocalPosition();
    rect->SetLocalPosition({Nearest(local.x), Nearest(local.y), local.z});
}

void MakePixelPerfectHierarchyUI(const Ref<SceneObject>& rect, Vec2 delta) {
    if (!rect) return;
    const Vec3 before = rect->Position();
    const Vec3 after(Nearest(delta.x + before.x), Nearest(delta.y + before.y), before.z);
    rect->SetPosition(after);
    const Vec2 childDelta = delta + Vec2(before - after);
    for (const auto& child : rect->Children()) {
        if (child->IsRect()) {
            MakePixelPerfectHierarchyUI(child, childDelta);
        } else {
            // A child that is no rectangle is put back where it stood, unrounded, and the walk
            // does not go below it.
            child->SetPosition(child->Position() + Vec3(childDelta, 0));
        }
    }
}

Bounds GetRelativeBounds(const Ref<SceneObject>& rect, const Ref<SceneObject>& relativeTo) {
    const Rect local = rect->GetRect();
    // Measured in its own space the rectangle needs no matrix, just its centre and half its size.
    if (rect == relativeTo) {
        return {{local.x + local.width / 2, local.y + local.height / 2, 0}, {local.width / 2, local.height / 2, 0}};
    }
    Mat4 toSpace = rect->LocalToWorld();
    if (relativeTo) toSpace = glm::inverse(relativeTo->LocalToWorld()) * toSpace;
    // Starts inverted, so the first corner sets both limits. Taking the four transformed corners
    // keeps the box right under rotation: a 2 by 2 square turned by 45 degrees gets half-extents
    // of about 1.41.
    Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vec2& corner : {local.Min(), Vec2(local.Max().x, local.y), local.Max(), Vec2(local.x, local.Max().y)}) {
        const Vec3 point(toSpace * Vec4(corner, 0, 1));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Bounds::FromMinMax(low, high);
}

Bounds GetHierarchyBounds(const Ref<SceneObject>& rect, int deepLimit, bool withInactive) {
    return GetHierarchyBounds(rect, nullptr, deepLimit, withInactive);
}

Bounds GetHierarchyBounds(const Ref<SceneObject>& rect, const Ref<SceneObject>& relativeTo, int deepLimit,
                          bool withInactive) {
    if (!rect) throw Error::InvalidArgument("is missing", "transform");
    // The element's own switch counts, as for its children: a box can be measured under a hidden parent.
    if (!withInactive && !rect->IsActiveSelf()) return {};
    Bounds bounds = GetRelativeBounds(rect, relativeTo);
    // A limit of 0 matches neither branch and leaves the element's own box; 1 adds its direct
    // children.
    if (deepLimit < 0) {
        EncapsulateChildBounds(bounds, rect, relativeTo, withInactive);
    } else if (deepLimit > 0) {
        EncapsulateChildBounds(bounds, rect, relativeTo, deepLimit, withInactive);
    }
    return bounds;
}

void EncapsulateChildBounds(Bounds& bounds, const Ref<SceneObject>& rect, const Ref<SceneObject>& relativeTo,
                            bool withInactive) {
    EncapsulateChildBounds(bounds, rect, relativeTo, std::numeric_limits<int>::max(), withInactive);
}

/// Children that are not interface rectangles have no box, and neither does what lies below them.
void EncapsulateChildBounds(Bounds& bounds, const Ref<SceneObject>& rect, const Ref<SceneObject>& relativeTo,
                            int deepLimit, bool withInactive) {
    if (deepLimit <= 0) return;
    for (const auto& child : rect->Children()) {
        // A skipped child takes its whole subtree with it, even where objects further down are
        // active rectangles.
        if (!child->IsRect() || (!withInactive && !child->IsActiveSelf())) continue;
        bounds.Encapsulate(GetRelativeBounds(child, relativeTo));
        EncapsulateChildBounds(bounds, child, relativeTo, deepLimit - 1, withInactive);
    }
}

}  // namespace Tools2D

void RectColliderAnchor::LateUpdate() {
    if (Owner()->Size() == lastSize) return;
    // Stored before fitting, so a size that leaves no room for the collider is not tried again
    // every frame. The initial -1 by -1 makes the first frame fit. Changing anchors or insets
    // alone needs a direct call to `Fit`.
    lastSize = Owner()->Size();
    Fit();
}

void RectColliderAnchor::Fit() {
    if (!boxCollider) boxCollider = Owner()->Get<BoxCollider2D>();
    // Without a collider or a rectangle there is nothing to fit, so the component stops its own
    // updates.
    if (!boxCollider || !Owner()->IsRect()) return SetEnabled(false);
    const Rect local = Owner()->GetRect();
    const float xa = local.x + local.width * anchorMin.x, xb = local.x + local.width * anchorMax.x;
    const float width = (xb - right) - (xa + left);
    // Insets that use up the width switch the collider off and leave its old box in place; a later
    // fit with room switches it on again.
    if (width <= 0) return boxCollider->SetEnabled(false);
    const float ya = local.y + local.height * anchorMin.y, yb = local.y + local.height * anchorMax.y;
    const float height = (yb - top) - (ya + bottom);
    if (height <= 0) return boxCollider->SetEnabled(false);
    // The centre between the inset edges. For x = -50, width 200, full anchors, left 10 and right
    // 30, the edges are -40 and 120, so the width is 160 and the offset (-50 + 150 + 10 - 30) / 2
    // = 40.
    boxCollider->offset = {(xa + xb + left - right) / 2, (ya + yb + bottom - top) / 2};
    boxCollider->size = {width, height};
    boxCollider->SetEnabled(true);
}

void InputFieldFilter::OnCreate() {
    if (!inputField) inputField = Owner()->Get<InputField>();
    if (!inputField) return Log::Error("inputField is null in " + Owner()->Name());
    // The masks are read here once; editing the strings afterwards does not change what is
    // refused.
    blackSet = {blackMask.begin(), blackMask.end()};
    whiteSet = {whiteMask.begin(), whiteMask.end()};
    inputField->characterValidation = InputField::CharacterValidation::None;
    inputField->onValidateInput = Bind(this, &InputFieldFilter::HandleOnValidateInput);
}

// Rules run in turn and the first that objects decides, so a character in both masks is refused.
char32_t InputFieldFilter::HandleOnValidateInput(const std::u32string& text, int charIndex, char32_t addedChar) const {
    constexpr char32_t refused = 0;
    constexpr char32_t firstPrintable = U' ';
    constexpr char32_t deleteCharacter = 0x7F;
    constexpr char32_t firstBeyondAscii = 0x80;
    if (!blackSet.empty() && blackSet.contains(addedChar)) return refused;
    if (!whiteSet.empty() && !whiteSet.contains(addedChar)) return refused;
    if (filterNewLineAndCarriageReturn && (addedChar == '\n' || addedChar == '\r')) return refused;
    if (filterNonPrintable && (addedChar < firstPrintable || addedChar == deleteCharacter)) return refused;
    if (trimWhiteChars && IsWhite(addedChar)) {
        // Also guards the lookup below, which reads the character before the insertion point.
        // Adding a space at index 3 of `ab ` finds the space at index 2 and is refused.
        const bool atStart = charIndex <= 0 || static_cast<std::size_t>(charIndex) > text.size();
        if (atStart || IsWhite(text[static_cast<std::size_t>(charIndex) - 1])) return refused;
    }
    if (onlyASCII && addedChar >= firstBeyondAscii) return refused;
    return addedChar;
}

void NormalizedPositionController::OnEnable() { UpdatePosition(); }

void NormalizedPositionController::Update() { UpdatePosition(); }

void NormalizedPositionController::UpdatePosition() {
    if (!isUpdating) return;
    const auto& object = Owner();
    const Vec3 world = object->Position();
    // An axis it does not control gets its own world value back. For a controlled one, 0.5 plus an
    // offset of 0.1 on a 1920 pixel screen gives 1152.
    const float x = controlX ? (normalizedPos.x + offset.x) * static_cast<float>(Screen::Width()) : world.x;
    const float y = controlY ? (normalizedPos.y + offset.y) * static_cast<float>(Screen::Height()) : world.y;
    object->SetPosition({x, y, 0});
    const auto parent = object->Parent();
    if (!parent) return;
    // Only the axes it places: an axis it leaves alone would grow by the parent's scale every frame.
    const Vec3 scale = parent->WorldScale();
    Vec3 local = object->LocalPosition();
    if (controlX) local.x *= scale.x;
    if (controlY) local.y *= scale.y;
    object->SetLocalPosition({local.x, local.y, 0});
}

void SnapToObjectController::UpdatePositionSafely() {
    if (isUpdating) UpdatePosition();
}

void SnapToObjectController::Update() {
    if (isUpdating) {
        _isLastChanceToUpdate = true;
        return UpdatePosition();
    }
    // Gives one more placement after `isUpdating` is turned off, to take in the last move of the
    // two ends. The flag starts true, so a component that begins switched off is still placed
    // once.
    if (std::exchange(_isLastChanceToUpdate, false)) UpdatePosition();
}

void SnapToObjectController::UpdatePosition() {
    if (!source || !target) return;
    // The factor is not limited to 0..1: between 0 and 10, a factor of 1.5 gives 15.
    const Vec3 between = LerpWithoutClamp(source->Position(), target->Position(), normalizedPathFactor);
    Vec3 position = Owner()->Position();
    if (controlX) position.x = between.x;
    if (controlY) position.y = between.y;
    if (controlZ) position.z = between.z;
    Owner()->SetPosition(position);
    const Vec3 local = Owner()->LocalPosition();
    Owner()->SetLocalPosition({local.x, local.y, 0});
}

std::vector<Ref<SceneObject>> SceneObjectsSwitch::GetSceneObjects() const { return Owner()->Children(); }

void SceneObjectsSwitch::ToggleNext(bool backwards) {
    auto children = GetSceneObjects();
    // Reverses a copy of the child list, so one loop serves both directions and the order in the
    // scene stays.
    if (backwards) std::ranges::reverse(children);
    if (children.empty()) return Log::Info(DebugName::GetDebugName(*this) + "ToggleNext, no childs!");
    bool next = false;
    bool switchedOn = false;
    for (const auto& child : children) {
        if (next) {
            child->SetActive(true);
            next = false;
            switchedOn = true;
        } else {
            // Read before the child is switched off, because its old state decides whether the
            // following one comes on. With only B active among A, B and C, B goes off and C on.
            next = child->IsActiveSelf();
            child->SetActive(false);
        }
    }
    // Reached when no child was active or the active one came last in walking order; a single
    // active child is thus switched off and on again.
    if (!switchedOn) children.front()->SetActive(true);
}

void SceneObjectsSwitch::SwitchAll(bool enabled) {
    for (const auto& child : GetSceneObjects()) child->SetActive(enabled);
}

}  // namespace Norvane
