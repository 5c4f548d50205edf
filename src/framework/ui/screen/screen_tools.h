#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/callback_list.h"
#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Engine {
class BoxCollider2D;
class Camera;
class Canvas;
class Image;
class InputField;
}  // namespace Engine

namespace Norvane {

/// Tells listeners when the screen turns between portrait and landscape, at once and again at the end of that frame.
class ScreenManager final : public Component {
public:
    enum class Orientation { PORTRAIT, LANDSCAPE };

    static constexpr float RatioPortaitHD = 0.5625f;
    static constexpr float RatioPortaitTraditional = 0.75f;
    static constexpr float RatioLandscapeHD = 16.0f / 9;
    static constexpr float RatioLandscapeTraditional = 4.0f / 3;
    /// Width over height.
    static float Ratio();

    CallbackList<Orientation> OrientationChanged;
    CallbackList<Orientation> OrientationChangedFrameLate;

    /// A square screen is portrait.
    static Orientation GetCurrentOrientation();
    void OnScreenOrientationChanged(Orientation orientation) { OrientationChanged(orientation); }

private:
    void FixedUpdate() override;
    void OnEndOfFrame() override;

    Orientation _orientation = Orientation::PORTRAIT;
    bool lateNoticeDue = false;
};

/// Sizes its camera from a virtual width (portrait) or height and a pixels-per-unit scale.
class Camera2D final : public Component {
public:
    bool portraitMode = false;
    float targetPixelWidth = 1024;
    float targetPixelHeight = 768;
    float targetPixelsPerUnit = 100;
    bool checkOnUpdate = true;
    bool worksInEditMode = false;
    /// The camera's size or virtual size changed.
    CallbackList<> onChange;

    void UpdateCamera();
    const Ref<Engine::Camera>& camera() const { return myCamera; }
    bool started() const { return isStarted; }
    float width() const { return pixelWidth; }
    float height() const { return pixelHeight; }
    float virtualWidth() const { return virtualPixelWidth; }
    float virtualHeight() const { return virtualPixelHeight; }
    float pixelsPerViertualPixel() const;
    float scale() const { return myScale; }
    void scale(float value);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Update() override;

    Ref<Engine::Camera> myCamera;
    bool isStarted = false;
    float pixelWidth = 0, pixelHeight = 0;
    float virtualPixelWidth = 0, virtualPixelHeight = 0;
    float myScale = 1;
};

/// Has a canvas inside the scene cover exactly the view of a 2D camera, one canvas unit a virtual pixel.
class Canvas2D final : public Component {
public:
    Ref<Camera2D> targetCamera;

    /// Only for a canvas that lies in the scene; one over the screen follows the screen by itself.
    void UpdateCanvas();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Engine::Canvas> canvas;
    Ref<Camera2D> subscribedTo;
};

/// An axis-aligned box by centre and half-extents.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    bool operator==(const Bounds&) const = default;
};

/// Snaps positions to the pixel grid and measures the bounds of interface hierarchies. Halves snap to the even pixel.
namespace Tools2D {
void MakePixelPerfect(const Ref<SceneObject>& transform, float pixelsPerUnit);
/// By the density of the sprite it shows; nothing without one.
void MakePixelPerfect(const Ref<Engine::Image>& renderer);
/// Every object snaps from where it was before the call; scales stay.
void MakePixelPerfectHierarchy(const Ref<SceneObject>& transform, float pixelsPerUnit);
void MakePixelPerfectHierarchy(const Ref<SceneObject>& transform, float pixelsPerUnit, float unitsPerPixels,
                               Vec3 delta);
/// One unit is one pixel.
void MakePixelPerfectUI(const Ref<SceneObject>& rect);
void MakePixelPerfectHierarchyUI(const Ref<SceneObject>& rect, Vec2 delta = {});
/// A negative limit takes every level, 0 none below the element; world space without `relativeTo`.
Bounds GetHierarchyBounds(const Ref<SceneObject>& rect, int deepLimit, bool withInactive);
Bounds GetHierarchyBounds(const Ref<SceneObject>& rect, const Ref<SceneObject>& relativeTo, int deepLimit,
                          bool withInactive);
Bounds GetRelativeBounds(const Ref<SceneObject>& rect, const Ref<SceneObject>& relativeTo);
void EncapsulateChildBounds(Bounds& bounds, const Ref<SceneObject>& rect, const Ref<SceneObject>& relativeTo,
                            bool withInactive);
void EncapsulateChildBounds(Bounds& bounds, const Ref<SceneObject>& rect, const Ref<SceneObject>& relativeTo,
                            int deepLimit, bool withInactive);
}  // namespace Tools2D

/// Fits a 2D box collider to its object's rectangle, inside anchors and insets, whenever the rectangle changes size.
class RectColliderAnchor final : public Component {
public:
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    float left = 0, right = 0, bottom = 0, top = 0;

    void Fit();

private:
    void LateUpdate() override;

    Ref<Engine::BoxCollider2D> boxCollider;
    Vec2 lastSize{-1, -1};
};

/// Refuses characters of an input field by masks and rules; 0 is the refusal.
class InputFieldFilter final : public Component {
public:
    Ref<Engine::InputField> inputField;
    std::u32string blackMask;
    /// When not empty, the only characters taken.
    std::u32string whiteMask;
    bool filterNewLineAndCarriageReturn = false;
    bool filterNonPrintable = false;
    /// No white space at the start, and never two in a row.
    bool trimWhiteChars = false;
    bool onlyASCII = false;

    char32_t HandleOnValidateInput(const std::u32string& text, int charIndex, char32_t addedChar) const;
    static bool IsWhite(char32_t c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

private:
    void OnCreate() override;

    std::unordered_set<char32_t> blackSet;
    std::unordered_set<char32_t> whiteSet;
};

/// Places its object at a fraction of the screen.
class NormalizedPositionController final : public Component {
public:
    bool isUpdating = true;
    Vec2 normalizedPos;
    bool controlX = true;
    bool controlY = true;
    Vec2 offset;

    void UpdatePosition();

private:
    void OnEnable() override;
    void Update() override;
};

/// Places its object at a fraction of the way between two others, beyond them too; follows one frame longer.
class SnapToObjectController final : public Component {
public:
    Ref<SceneObject> source;
    Ref<SceneObject> target;
    float normalizedPathFactor = 0.5f;
    bool isUpdating = true;
    bool controlX = true, controlY = true, controlZ = false;

    void UpdatePositionSafely();
    static Vec3 LerpWithoutClamp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

private:
    void OnEnable() override { UpdatePositionSafely(); }
    void Update() override;
    void UpdatePosition();

    bool _isLastChanceToUpdate = true;
};

/// Shows one child at a time.
class SceneObjectsSwitch final : public Component {
public:
    std::vector<Ref<SceneObject>> GetSceneObjects() const;
    /// The active child hands over to the next, wrapping around.
    void ToggleNext(bool backwards);
    void SwitchAll(bool enabled);
};

}  // namespace Norvane
