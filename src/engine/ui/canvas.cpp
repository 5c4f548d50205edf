/*
 * Draws the interface and finds what a touch hits. LayersOf picks the canvases that are drawn on
 * their own, for one offscreen camera or for the screen, and sorts them. Walk then goes down each
 * branch, carrying alpha, clips and transform to a visitor that either paints or collects, while
 * TopmostAt searches the same tree from front to back. Both leave out nested canvases with their
 * own sorting, which come up as layers themselves. The list of enabled canvases is shared through
 * RunLocal and filled by OnEnable and OnDisable.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <optional>
#include <ranges>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace Engine {
namespace {

// Half a step of an 8-bit channel, so anything fainter would round to 0 of 255.
constexpr float faintestAlpha = 0.5f / 255;
constexpr float blurRadiusPerSize = 0.08f;  // units

struct Canvases {
    std::vector<Ref<Canvas>> enabled;
    DrawList screen;
    /// Whether a class of component is a graphic. Every component is asked in every frame, too often for a cast.
    std::unordered_map<const std::type_info*, bool> isGraphic;
};

Graphic* AsGraphic(Component& component) {
    if (!component.IsEnabled()) return nullptr;
    // The cast is tried once for each class and its answer kept under the address of the type.
    const auto [entry, isNew] = RunLocal<Canvases>().isGraphic.try_emplace(&typeid(component));
    if (isNew) entry->second = dynamic_cast<Graphic*>(&component) != nullptr;
    return entry->second ? static_cast<Graphic*>(&component) : nullptr;
}

/// For a final class of this library, whose type has one address.
template <class T>
const T* Exactly(const Component& component) {
    return &typeid(component) == &typeid(T) ? static_cast<const T*>(&component) : nullptr;
}

/// What the components of one object do to its branch.
struct Effects {
    explicit Effects(const SceneObject& object) {
        for (const auto& component : object.ComponentView()) {
            if (const auto* canvas = Exactly<Canvas>(*component)) {
                // A canvas is looked at before the check for disabled components, because a
                // disabled one has an effect of its own: it hides the branch.
                hidden = !canvas->IsEnabled();
                sortsItself = canvas->overrideSorting;
            } else if (!component->IsEnabled()) {
                continue;
            } else if (const auto* group = Exactly<CanvasGroup>(*component)) {
                alpha *= Clamp01(group->alpha);
                touchable = touchable && group->blocksRaycasts;
            } else if (const auto* mask = Exactly<Mask>(*component)) {
                clip = {object.GetRect(), mask->cornerRadius};
            }
        }
    }

    bool hidden = false;
    bool sortsItself = false;
    float alpha = 1;
    bool touchable = true;
    std::optional<RoundedRect> clip;
};

/// A canvas that is drawn by its own sorting order, with what it inherits.
struct Layer {
    Ref<Canvas> canvas;
    float alpha = 1;
    bool touchable = true;
    /// From the scene to pixels; the same place for a canvas over the screen.
    Affine view;
};

// Applying the result to a point equals applying `inner` first and `outer` to what comes out.
Affine Then(const Affine& outer, const Affine& inner) {
    return {outer.xAxis * inner.xAxis.x + outer.yAxis * inner.xAxis.y,
            outer.xAxis * inner.yAxis.x + outer.yAxis * inner.yAxis.y, outer(inner.origin)};
}

/// How the main camera shows the plane z = 0 on the screen, or nothing when it cannot.
std::optional<Affine> CameraView() {
    const auto camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Vec3 place = camera->Owner()->Position();
    // A perspective camera looks along +z; the plane shows as a flat camera of that height would show it.
    constexpr float halfAnglePerDegree = 8.726646e-3f;
    // In perspective the height grows with the distance to the plane: at z = -10 with 60 degrees,
    // half of it is 10 * tan(30°), about 5.77 units. A flat camera of size 5 on a screen 1280
    // pixels high gives 128 pixels per unit.
    const float halfHeight =
        camera->orthographic ? camera->orthographicSize : -place.z * std::tan(camera->fieldOfView * halfAnglePerDegree);
    // Written as a negation so that NaN is refused too, along with a perspective camera on or
    // beyond the plane.
    if (!(halfHeight > 0)) return std::nullopt;
    const float pixelsPerUnit = static_cast<float>(Screen::Height()) / (2 * halfHeight);
    return Affine{{pixelsPerUnit, 0}, {0, pixelsPerUnit}, Screen::Size() / 2.0f - Vec2(place) * pixelsPerUnit};
}

/// Those of a camera, or of the screen, from back to front.
std::vector<Layer> LayersOf(const Ref<OffscreenCamera>& camera) {
    std::vector<Layer> layers;
    for (const auto& canvas : RunLocal<Canvases>().enabled) {
        if (!canvas || (!canvas->overrideSorting && !canvas->IsRoot())) continue;
        Layer layer{canvas};
        Ref<Canvas> root = canvas;
        bool hidden = false;
        // Starts at the parent, since Walk and TopmostAt apply the effects of the canvas's own
        // object; counting them here would apply its alpha twice.
        for (auto above = canvas->Owner()->Parent(); above; above = above->Parent()) {
            const Effects effects(*above);
            hidden = hidden || effects.hidden;
            layer.alpha *= effects.alpha;
            layer.touchable = layer.touchable && effects.touchable;
            // Each canvas further up replaces the last, so the outermost one decides the camera
            // and the render mode.
            if (const auto outer = above->Get<Canvas>()) root = outer;
        }
        if (hidden || root->camera != camera) continue;
        if (root->renderMode == Canvas::RenderMode::WorldSpace) {
            const auto view = CameraView();
            if (!view) continue;
            layer.view = *view;
        }
        layers.push_back(layer);
    }
    // The sort must be stable, as equal orders keep the order of enabling.
    std::ranges::stable_sort(layers, {}, [](const Layer& layer) { return layer.canvas->sortingOrder; });
    return layers;
}

/// Visits each graphic of a branch that is not transparent, with the list set up for it.
template <class Visit>
void Walk(const SceneObject& object, const Effects& effects, float alpha, const Affine& view, DrawList& list,
          const Visit& visit) {
    // Alpha multiplies down the tree, so a group of 0.5 inside another of 0.5 leaves 0.25. A
    // branch that falls below the threshold is dropped whole.
    alpha *= effects.alpha;
    if (alpha < faintestAlpha) return;
    for (const auto& component : object.ComponentView()) {
        Graphic* graphic = AsGraphic(*component);
        if (!graphic || graphic->color.a * graphic->stateTint.a * alpha < faintestAlpha) continue;
        list.transform = Then(view, Affine::From(object.LocalToWorld()));
        list.tint = graphic->stateTint.WithAlpha(graphic->stateTint.a * alpha);
        visit(*graphic);
    }
    // The clip is pushed after the object's own graphics, so a mask cuts its children and not
    // itself. The transform is set again because the object may have had no graphic to set it.
    if (effects.clip) {
        list.transform = Then(view, Affine::From(object.LocalToWorld()));
        // Leaving before the push keeps pushes and pops in pairs.
        if (!list.IsVisible(effects.clip->rect)) return;
        list.PushClip(*effects.clip);
    }
    for (const auto& child : object.ChildView()) {
        if (!child->IsActiveSelf()) continue;
        const Effects own(*child);
        if (!own.hidden && !own.sortsItself) Walk(*child, own, alpha, view, list, visit);
    }
    if (effects.clip) list.PopClip();
}

template <class Visit>
void WalkLayers(const std::vector<Layer>& layers, DrawList& list, const Visit& visit) {
    for (const Layer& layer : layers) {
        // Fitting comes before the effects are read, since a mask on the canvas's object takes its
        // clip from the rectangle that this sets.
        layer.canvas->Fit();
        const SceneObject& top = *layer.canvas->Owner();
        Walk(top, Effects(top), layer.alpha, layer.view, list, visit);
    }
}

void DrawWithMaterial(Graphic& graphic, DrawList& list) {
    const Material* material = graphic.material.get();
    // A blur takes the place of the graphic's own drawing; other materials only multiply the tint.
    if (material && material->shader == Shader::Blur)
        return list.AddBlur(graphic.Owner()->GetRect(), material->GetFloat("_Size") * blurRadiusPerSize, graphic.color);
    if (material) list.tint = list.tint * material->GetColor();
    graphic.Draw(list);
}

void PaintLayers(const std::vector<Layer>& layers, DrawList& list) {
    WalkLayers(layers, list, [&](Graphic& graphic) { Guarded([&] { DrawWithMaterial(graphic, list); }, "drawing"); });
}

Graphic* TopmostAt(const SceneObject& object, const Effects& effects, Vec2 point) {
    // A group that lets touches through does so for its object and everything below it.
    if (!effects.touchable) return nullptr;
    const auto isInsideClip = [&] {
        const auto fromScreen = Affine::From(object.LocalToWorld()).Inverse();
        return fromScreen && effects.clip->Contains((*fromScreen)(point));
    };
    // Outside the clip only the children are skipped; the object's own graphics can still be hit,
    // just as they are drawn unclipped. A transform without an inverse counts as outside.
    if (!effects.clip || isInsideClip()) {
        const auto children = object.ChildView();
        // Later children are drawn over earlier ones, and children over their parent, so the last
        // child is asked first and the object itself last.
        for (auto each = children.rbegin(); each != children.rend(); ++each) {
            const auto& child = *each;
            if (!child->IsActiveSelf()) continue;
            const Effects own(*child);
            if (own.hidden || own.sortsItself) continue;
            if (Graphic* found = TopmostAt(*child, own, point)) return found;
        }
    }
    for (const auto& component : object.ComponentView()) {
        Graphic* graphic = AsGraphic(*component);
        if (graphic && graphic->raycastTarget && graphic->HitTest(point)) return graphic;
    }
    return nullptr;
}

}  // namespace

void OffscreenCamera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    // The old texture has to be let go before `target` changes, or it would keep this camera as
    // its painter.
    Connect(false);
    target = std::move(texture);
    Connect(IsActiveAndEnabled());
}

void OffscreenCamera::Connect(bool connected) {
    const Callback<DrawList&> painter = Bind(this, &OffscreenCamera::PaintInto);
    // Disconnecting clears the painter only if it is still this camera's, so another that has
    // since taken over the texture stays connected.
    if (target && (connected || target->painter == painter)) target->painter = connected ? painter : nullptr;
}

void OffscreenCamera::PaintInto(DrawList& list) {
    list.background = backgroundColor;
    PaintLayers(LayersOf(this), list);
}

bool Canvas::IsRoot() const {
    const auto parent = Owner()->Parent();
    return !parent || !parent->GetInParent<Canvas>();
}

bool Canvas::RendersInWorldSpace() const {
    Ref<Canvas> root;
    for (auto object = Owner(); object; object = object->Parent()) {
        if (auto canvas = object->Get<Canvas>()) root = std::move(canvas);
    }
    return root && root->renderMode == RenderMode::WorldSpace;
}

void Canvas::Fit() {
    if (!IsRoot() || renderMode == RenderMode::WorldSpace) return;
    const Vec2 pixels = camera && camera->TargetTexture() ? camera->TargetTexture()->Size() : Screen::Size();
    const auto scaler = Owner()->Get<CanvasScaler>();
    const float scale = scaler && scaler->IsEnabled() ? scaler->ScaleFor(pixels) : 1;
    SceneObject& root = *Owner();
    root.SetAnchors({}, {});
    root.SetPivot(Vec2(0.5f));
    // Size and scale cancel out: 1080 by 1920 pixels at a scale of 1.5 make a canvas of 720 by
    // 1280 units that still fills the target.
    root.SetSizeDelta(pixels / scale);
    root.SetLocalScale(Vec3(scale));
    root.SetPosition({pixels / 2.0f, 0});
}

void Canvas::OnEnable() {
    RunLocal<Canvases>().enabled.emplace_back(this);
    Screen::OnResize() += Bind(this, &Canvas::Fit);
    Fit();
}

void Canvas::OnDisable() {
    std::erase(RunLocal<Canvases>().enabled, Ref(this));
    Screen::OnResize() -= Bind(this, &Canvas::Fit);
}

const DrawList& Canvas::PaintScreen() {
    DrawList& list = RunLocal<Canvases>().screen;
    list.Begin(Screen::Width(), Screen::Height());
    PaintLayers(LayersOf(nullptr), list);
    return list;
}

void Canvas::Photograph(RenderTexture& texture, int highestSortingOrder) {
    auto layers = LayersOf(nullptr);
    std::erase_if(layers, [&](const Layer& layer) { return layer.canvas->sortingOrder > highestSortingOrder; });
    DrawList photo;
    photo.Begin(Screen::Width(), Screen::Height());
    PaintLayers(layers, photo);
    // The picture is painted now and kept in the callback, which hands it over at the first
    // painting and then removes itself.
    texture.painter = Bind(&texture, [&texture, photo = std::move(photo)](DrawList& list) {
        list = photo;
        texture.painter = nullptr;
    });
}

Ref<Graphic> Canvas::GraphicAt(Vec2 point) {
    const auto layers = LayersOf(nullptr);
    for (auto each = layers.rbegin(); each != layers.rend(); ++each) {
        const Layer& layer = *each;
        const SceneObject& top = *layer.canvas->Owner();
        // Graphics test points of the scene; over the screen those are pixels.
        const auto toScene = layer.view.Inverse();
        // A view without an inverse cannot bring the point into the scene, so its layer takes no
        // touch.
        if (!layer.touchable || !toScene) continue;
        if (Graphic* found = TopmostAt(top, Effects(top), (*toScene)(point))) return found;
    }
    return {};
}

std::vector<Ref<Graphic>> Canvas::VisibleGraphics() {
    std::vector<Ref<Graphic>> visible;
    DrawList list;
    list.Begin(Screen::Width(), Screen::Height());
    // Nothing is painted here; the list only serves to hold the transform and clips that the
    // visibility test needs.
    WalkLayers(LayersOf(nullptr), list, [&](Graphic& graphic) {
        if (list.IsVisible(graphic.Owner()->GetRect())) visible.emplace_back(&graphic);
    });
    return visible;
}

float CanvasScaler::ScaleFor(Vec2 pixels) const {
    // The reference is held to at least 1 each way, which avoids a division by zero.
    const Vec2 ratio = pixels / glm::max(referenceResolution, 1.0f);
    // For 1440 by 1920 pixels and a reference of 720 by 1280 the ratios are 2 and 1.5. Expand
    // takes 1.5 and gives 960 by 1280 units; Shrink takes 2 and gives 720 by 960.
    if (screenMatchMode == Match::Expand) return std::min(ratio.x, ratio.y);
    if (screenMatchMode == Match::Shrink) return std::max(ratio.x, ratio.y);
    // Blending logarithms treats doubling and halving alike: ratios of 2 and 0.5 meet at 1
    // halfway, where a plain average would give 1.25.
    return std::exp2(Lerp(std::log2(ratio.x), std::log2(ratio.y), matchWidthOrHeight));
}

void CanvasScaler::OnEnable() {
    if (const auto canvas = Owner()->Get<Canvas>()) canvas->Fit();
}

}  // namespace Engine
