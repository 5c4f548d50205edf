/*
 * Copies another object's size delta, plus an offset, to a rectangle or a layout element, and sets
 * a scale from a canvas's width.
 */
#include "framework/ui/size_controllers.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace Norvane {

void SizeFollower::Update() {
    if (followTransform) Apply(followTransform->SizeDelta() + Vec2(addToWidth, addToHeight));
}

void ContentSizeController::Apply(Vec2 size) {
    const Vec2 present = Owner()->SizeDelta();
    // An axis that is not controlled gets its present value back.
    Owner()->SetSizeDelta({controlWidth ? size.x : present.x, controlHeight ? size.y : present.y});
}

void LayoutElementSizeController::Apply(Vec2 size) {
    const auto element = Owner()->Get<LayoutElement>();
    if (!element) return;
    if (includeScale) size *= Vec2(Owner()->LocalScale());
    if (controlWidth) element->preferredWidth = size.x;
    if (controlHeight) element->preferredHeight = size.y;
}

void ScaleWithCanvas::OnEndOfFrame() {
    const auto scaler = canvas ? canvas->Get<CanvasScaler>() : nullptr;
    // A canvas 960 wide with a reference width of 1920 gives 0.5 on all three axes; the height
    // plays no part.
    if (scaler) Owner()->SetLocalScale(Vec3(canvas->SizeDelta().x / scaler->referenceResolution.x));
}

}  // namespace Norvane
