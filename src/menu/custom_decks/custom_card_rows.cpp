/*
 * Tells apart the gestures on a row of the card list and glides rows back into their slots. A
 * press leaves the row's dragState Unset; then either Update lifts the row after a long press, or
 * OnDrag decides from the first clear movement between striking out and scrolling the list around
 * it. Release ends the gesture, tells the listeners and resets the row. A container pulls its
 * child to its own origin frame by frame, so whoever hands it a row need not animate it.
 */
#include "menu/custom_decks/custom_card_rows.h"

#include "engine/base/time.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Brisko {
namespace {

// The square of directionlessLength: closer than that, a row counts as home and is left alone.
constexpr float restDistanceSquared = 1e-10f;
constexpr float directionlessLength = 1e-5f;
constexpr float minimumStep = 1;  // units

}  // namespace

// The row learns its container here, so that a lifted row can name the slot it came from. Passing
// null just empties the slot.
void UICustomCardPreviewContainer::SetPreview(const Ref<UICustomCardPreview>& preview, bool changeParent) {
    child = preview;
    if (!preview) return;
    preview->container = this;
    if (changeParent) preview->Owner()->SetParent(Owner());
}

void UICustomCardPreviewContainer::Free() {
    if (child) child->container = nullptr;
    child = nullptr;
}

void UICustomCardPreviewContainer::Update() {
    if (!child) return;
    SceneObject& row = *child->Owner();
    const Vec2 position = row.AnchoredPosition();
    const float length = glm::length(position);
    if (length * length < restDistanceSquared) return;
    const Vec2 direction = length > directionlessLength ? position / length : Vec2(0);
    const Vec2 step = -direction * moveSpeed * Time::DeltaTime();
    // A step longer than the way left would swing past home and back. At 200 units a second a
    // 0.016 s frame makes 3.2 units, so a row 2 units away lands on zero.
    row.SetAnchoredPosition(glm::length(step) > length ? Vec2(0) : position + step);
}

void UICustomCardPreview::Init(CustomCard card, Color normal, Color erase, bool dragging) {
    customCard = std::move(card);
    normalColor = normal;
    eraseColor = erase;
    allowDragging = dragging;
    if (text) {
        SetColor(normalColor);
        if (!customCard.text.empty()) text->text = customCard.text;
    }
    if (eraseLine) eraseLine->Owner()->SetActive(false);
}

void UICustomCardPreview::SetColor(Color color) {
    if (text) text->color = color;
}

// Pointer deltas come in pixels, while rows are placed in canvas units. A reference height of 1920
// on a screen 960 pixels high gives 2; without a scaler the result is 1.
float UICustomCardPreview::UnitsPerPixel() const {
    const auto scaler = Owner()->GetInParent<CanvasScaler>();
    const float reference = scaler ? scaler->referenceResolution.y : static_cast<float>(Screen::Height());
    return reference / static_cast<float>(Screen::Height());
}

void UICustomCardPreview::OnPointerDown(PointerEvent& event) {
    dragState = DragState::Unset;
    dragStartTime = Time::GameTime();
    isDragStarted = true;
    PointerEvents::Bubble(Owner()->Parent(), &IPointerDownHandler::OnPointerDown, event);
}

void UICustomCardPreview::Update() {
    if (!isDragStarted || dragState != DragState::Unset || !allowDragging) return;
    if (Time::GameTime() - dragStartTime < timeWaitToDrag) return;
    dragState = DragState::Drag;
    SetColor(eraseColor);
    onDragStarted(this);
}

void UICustomCardPreview::OnBeginDrag(PointerEvent& event) {
    // The parent hears of the beginning before the gesture is known, because OnDrag may later turn
    // it into a scroll that the parent has to carry on.
    PointerEvents::Bubble(Owner()->Parent(), &IBeginDragHandler::OnBeginDrag, event);
    eraseProgress = 0;
}

void UICustomCardPreview::OnDrag(PointerEvent& event) {
    if (dragState == DragState::Unset) {
        // Checks the long press first: if its time has run out by this event, the row is lifted
        // and the movement no longer counts as a swipe or a scroll.
        Update();
        if (dragState == DragState::Unset && glm::length(event.delta) * UnitsPerPixel() > minimumStep) {
            // A delta of (-4, 6) is sideways, as 4 > 3, and starts an erase; (2, 6) is not and
            // scrolls. A sideways move to the right leaves the state Unset, so a later event can
            // still decide.
            const bool sideways = std::abs(event.delta.x) > std::abs(event.delta.y) * 0.5f;
            if (!sideways) {
                dragState = DragState::Scroll;
                PointerEvents::Bubble(Owner()->Parent(), &IDragHandler::OnDrag, event);
                return;
            }
            if (event.delta.x < 0) dragState = DragState::Erase;
        }
    }
    switch (dragState) {
        case DragState::Erase: DrawEraseLine(event.position); break;
        case DragState::Drag: {
            Vec3 place = Owner()->LocalPosition();
            place.y += event.delta.y * UnitsPerPixel();
            Owner()->SetLocalPosition(place);
            onDrag(this);
            break;
        }
        case DragState::Scroll: PointerEvents::Bubble(Owner()->Parent(), &IDragHandler::OnDrag, event); break;
        case DragState::Unset: break;
    }
}

void UICustomCardPreview::DrawEraseLine(Vec2 pointer) {
    if (!text || !eraseLine) return;
    const auto local = text->ToLocal(pointer);
    const float width = text->Owner()->Size().x;
    if (!local || width <= 0) return;
    // The local x is taken from the text's middle. For a width of 400, x = -100 is 100 from the
    // left, so progress is 0.75 and the default threshold of 0.5 is met.
    const float fromLeft = local->x + width * 0.5f;
    eraseLine->Owner()->SetActive(true);
    eraseProgress = std::clamp(1 - fromLeft / width, 0.0f, 1.0f);
    SceneObject& line = *eraseLine->Owner();
    line.SetSizeDelta({eraseProgress * width, line.SizeDelta().y});
    const Color color = eraseProgress >= eraseThreshold ? eraseColor : normalColor;
    eraseLine->color = color;
    SetColor(color);
}

void UICustomCardPreview::OnPointerExit(PointerEvent& event) {
    // A quick swipe can leave the row between two drag events; the exit point still counts towards
    // the progress.
    if (dragState == DragState::Erase) return DrawEraseLine(event.position);
    if (isDragStarted && dragState == DragState::Unset) {
        PointerEvents::Bubble(Owner()->Parent(), &IDragHandler::OnDrag, event);
    }
}

void UICustomCardPreview::OnPointerUp(PointerEvent& event) {
    PointerEvents::Bubble(Owner()->Parent(), &IPointerUpHandler::OnPointerUp, event);
    if (isDragStarted) Release();
}

void UICustomCardPreview::OnEndDrag(PointerEvent& event) {
    PointerEvents::Bubble(Owner()->Parent(), &IEndDragHandler::OnEndDrag, event);
    Release();
}

void UICustomCardPreview::EndDrag() {
    if (dragState == DragState::Drag) Release();
}

void UICustomCardPreview::Release() {
    // The state is cleared before the callbacks, so an EndDrag called from one of them does
    // nothing. Pointer up and end of drag can both come here: the second finds Unset and zero
    // progress and reports nothing.
    const DragState ended = std::exchange(dragState, DragState::Unset);
    const Ref<UICustomCardPreview> self = this;
    if (ended == DragState::Drag) onDragEnded(self);
    if (eraseProgress >= eraseThreshold) onErase(self);
    eraseProgress = 0;
    if (eraseLine) eraseLine->Owner()->SetActive(false);
    SetColor(normalColor);
    isDragStarted = false;
}

}  // namespace Brisko
