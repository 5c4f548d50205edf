#pragma once

#include "content/decks/custom_deck_data.h"
#include "engine/base/color.h"
#include "engine/ui/pointer_events.h"
#include "product/brisko.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Brisko {

class UICustomCardPreview;

/// One place in the list of written cards. It holds one row and glides it home.
class UICustomCardPreviewContainer final : public Component {
public:
    void SetPreview(const Ref<UICustomCardPreview>& preview, bool changeParent);
    void Free();
    const Ref<UICustomCardPreview>& Child() const { return child; }

    float moveSpeed = 200;  // units a second

private:
    void Update() override;

    Ref<UICustomCardPreview> child;
};

/// One written card in the list. A swipe to the left strikes it out; in a deck that is played in order a long press
/// lifts it, to be dragged to another place.
class UICustomCardPreview final : public Component,
                                  public IPointerDownHandler,
                                  public IPointerUpHandler,
                                  public IPointerExitHandler,
                                  public IBeginDragHandler,
                                  public IDragHandler,
                                  public IEndDragHandler {
public:
    enum class DragState { Unset = 0, Erase = 1, Scroll = 2, Drag = 3 };

    void Init(CustomCard card, Color normal, Color erase, bool allowDragging);
    const CustomCard& Card() const { return customCard; }
    DragState CurrentDragState() const { return dragState; }
    /// Drops a lifted row where it is, as a release would.
    void EndDrag();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    CallbackList<const Ref<UICustomCardPreview>&> onErase;
    CallbackList<const Ref<UICustomCardPreview>&> onDrag;
    CallbackList<const Ref<UICustomCardPreview>&> onDragStarted;
    CallbackList<const Ref<UICustomCardPreview>&> onDragEnded;

    Ref<Text> text;
    Ref<Image> eraseLine;
    float eraseThreshold = 0.5f;  // of the text's width
    float timeWaitToDrag = 0.5f;  // seconds
    Ref<UICustomCardPreviewContainer> container;

private:
    void Update() override;
    void Release();
    void DrawEraseLine(Vec2 pointer);
    void SetColor(Color color);
    float UnitsPerPixel() const;

    CustomCard customCard;
    DragState dragState = DragState::Unset;
    float eraseProgress = 0;
    Color normalColor = Color::White();
    Color eraseColor = Color::White();
    bool allowDragging = false;
    double dragStartTime = 0;
    bool isDragStarted = false;  // pressed
};

}  // namespace Brisko
