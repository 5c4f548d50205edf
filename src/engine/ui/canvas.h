#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace Engine {

class DrawList;
class Graphic;
class RenderTexture;

/// Paints the canvases that name it into a texture, while it is enabled.
class OffscreenCamera final : public Component {
public:
    Color backgroundColor = Color::Black();

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

private:
    void OnEnable() override { Connect(true); }
    void OnDisable() override { Connect(false); }
    void Connect(bool connected);
    void PaintInto(DrawList& list);

    std::shared_ptr<RenderTexture> target;
};

/// The root of an interface: it sizes its object to the screen and has everything below it drawn, parents before
/// children. A canvas below another keeps its own rectangle, and only sorts or (when disabled) hides its branch.
class Canvas final : public Component {
public:
    enum class RenderMode {
        ScreenSpaceOverlay,
        /// The canvas keeps its own rectangle, scale and place in the scene, and shows as the main camera sees it:
        /// straight on, the camera's position at the middle of the screen. Without a camera it is not seen.
        WorldSpace,
    };

    /// Of a root canvas; one below another follows its root.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Higher is drawn later; equal ones in the order of enabling.
    int sortingOrder = 0;
    /// For a canvas below another: draw its branch by `sortingOrder`, free of the masks above it.
    bool overrideSorting = false;
    /// With one, the canvas fills that camera's texture and is neither on the screen nor touchable.
    Ref<OffscreenCamera> camera;

    /// Pixels for one unit.
    float ScaleFactor() const { return Owner()->WorldScale().x; }
    bool IsRoot() const;
    bool RendersInWorldSpace() const;
    /// Takes up a change of the scaler or camera now, and not in the next update.
    void Fit();

    /// Everything on the screen, for the `Renderer`; valid until the next call.
    static const DrawList& PaintScreen();
    /// Keeps in a texture what the canvases up to a sorting order show at this moment.
    static void Photograph(RenderTexture& texture, int highestSortingOrder);
    /// The topmost graphic that takes a touch at this point, in pixels from the screen's lower left.
    static Ref<Graphic> GraphicAt(Vec2 point);
    /// The graphics that show on the screen, from back to front: not transparent, masked away or outside.
    static std::vector<Ref<Graphic>> VisibleGraphics();

private:
    void OnEnable() override;
    void Update() override { Fit(); }
    void OnDisable() override;
};

/// Scales the canvas on its object, so that one layout serves every screen size.
class CanvasScaler final : public Component {
public:
    enum class Match {
        Expand,         // the canvas is never smaller than the reference
        Shrink,         // never larger
        WidthOrHeight,  // by `matchWidthOrHeight`
    };

    explicit CanvasScaler(Vec2 referenceResolution = {720, 1280}) : referenceResolution(referenceResolution) {}

    Vec2 referenceResolution;
    Match screenMatchMode = Match::Expand;
    /// 0 keeps the reference width, 1 the reference height.
    float matchWidthOrHeight = 0;

    float ScaleFor(Vec2 pixels) const;

private:
    void OnEnable() override;
};

}  // namespace Engine
