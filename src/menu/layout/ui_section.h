#pragma once

#include "app/common/components_provider.h"
#include "engine/ui/scroll_rect.h"
#include "framework/core/event_dispatcher.h"

namespace Engine {
class Image;
}

namespace Brisko {

class AnimatedTexture;
class ContentItemsConfigItem;
template <class T>
struct IndexItem;

using ContentItem = std::shared_ptr<ContentItemsConfigItem>;
using ContentEntry = std::shared_ptr<IndexItem<ContentItemsConfigItem>>;

/// One block of the menu's vertical list, built from one content item. Canvases skip what is off screen, so a section
/// needs the visibility messages only to stop work of its own.
class UISection : public Component {
public:
    void Init(const Ref<ComponentsProvider>& provider);
    /// Reports that its art is in place.
    virtual void OnLoaded();
    /// False once its item has expired.
    virtual bool IsValid() const { return true; }

    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    /// None for the hidden shelf.
    ContentEntry indexItem;
    bool isLoaded = false;

protected:
    /// Shows the picture in the slot, or hides the slot when there is no picture. A missing slot is skipped.
    static void AttachImage(const Ref<Image>& slot, const std::shared_ptr<AnimatedTexture>& texture,
                            bool createBorder = true);

    Ref<EventDispatcher> eventDispatcher;
};

/// Tells the footer whether the menu is moving.
class UIScrollRectState final : public Component {
public:
    Ref<ScrollRect> scrollRect;

    bool IsScrolling() const { return scrollRect->velocity.y != 0; }
};

}  // namespace Brisko
