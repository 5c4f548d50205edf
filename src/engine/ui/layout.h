#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Also the index of that coordinate in a vector.
enum Axis { Horizontal = 0, Vertical = 1 };

/// What an object asks of a layout along one axis. A negative value asks for nothing.
struct LayoutRequest {
    float min = -1;
    float preferred = -1;
    /// Its share of the room that is left over.
    float flexible = -1;
};

/// Overrides the size that an object's graphic or layout group asks for. Negative values override nothing.
class LayoutElement final : public Component {
public:
    /// The parent's layout group leaves the object alone.
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

/// Base of what sizes or places rectangles. All run just before a frame is drawn: widths before heights, parents
/// before children. Their fields are read every time, so just set them.
class LayoutController : public Component {
public:
    virtual void SetLayout(Axis axis) = 0;
    /// Whether it arranges its children, which comes after its own object has been sized.
    virtual bool IsGroup() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Gives its object the size that its text, picture or layout group asks for.
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    explicit ContentSizeFitter(FitMode horizontalFit = FitMode::Unconstrained,
                               FitMode verticalFit = FitMode::Unconstrained)
        : horizontalFit(horizontalFit), verticalFit(verticalFit) {}

    FitMode horizontalFit;
    FitMode verticalFit;

    void SetLayout(Axis axis) override;
};

/// Keeps its object's width at `aspectRatio` times its height.
class AspectRatioFitter final : public LayoutController {
public:
    enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    explicit AspectRatioFitter(Mode aspectMode = Mode::None, float aspectRatio = 1)
        : aspectMode(aspectMode), aspectRatio(aspectRatio) {}

    Mode aspectMode;
    float aspectRatio;

    void SetLayout(Axis axis) override;
};

namespace Layout {

/// What an object asks for, with no value negative and `preferred` at least `min`.
LayoutRequest Measure(const SceneObject& object, Axis axis);
/// Sizes an object along one axis, whatever its anchors are.
void SetLength(SceneObject& object, Axis axis, float length);

/// Lays out now, and not at the end of the frame: everything that is active, or one branch.
void RebuildAll();
void Rebuild(const Ref<SceneObject>& root);

}  // namespace Layout
}  // namespace Engine
