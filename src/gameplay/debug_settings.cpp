/*
 * Small helpers for test builds, and a blocker that decides each frame whether its image catches
 * touches.
 */
#include "gameplay/debug_settings.h"

#include "engine/base/enum_names.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"

namespace Brisko {

void TestBuildText::OnCreate() {
    // A label set by hand wins over the object's own.
    const auto label = text ? text : Owner()->Get<Text>();
    if (label) label->Owner()->SetActive(false);
}

void UIGyroPosition::Update() {
    if (!textField) return;
    static constexpr const char* names[] = {
        "Unknown", "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "FaceUp", "FaceDown"};
    // The value is used as an index, so the names must keep the enumeration's order.
    textField->text = names[static_cast<int>(Input::Orientation())];
}

void GUIBlocker::Update() {
    if (!image) return;
    const auto target = store.Lock();
    // Without a store or a method, touches pass through.
    image->raycastTarget = target && isShowingDialogMethod && isShowingDialogMethod(*target);
}

}  // namespace Brisko
