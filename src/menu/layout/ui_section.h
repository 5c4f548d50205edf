#pragma once

#include <vector>

#include "engine/ui/scroll_rect.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"
#include "product/components_provider.h"

namespace Engine {
class Image;
}

namespace Brisko {

class AnimatedTexture;
class ContentItemsConfigItem;
class UIDeckIcon;
class UIMainMenuManagerScrollRect;
template <class T>
struct IndexItem;

using ContentItem = std::shared_ptr<ContentItemsConfigItem>;
using ContentEntry = std::shared_ptr<IndexItem<ContentItemsConfigItem>>;

/// What the layout hands to a section that it makes from a template by the kind of its item alone.
struct SectionContext {
    Ref<ComponentsProvider> provider;
    ContentItem item;
    /// The menu's list, which sections hand to their tiles and use to glide back to the top.
    Ref<UIMainMenuManagerScrollRect> scrollList;
    /// False while the layout is being built.
    bool mainMenuReady = false;
};

/// One block of the menu's vertical list, built from one content item. Canvases skip what is off screen, so a section
/// needs the visibility messages only to stop work of its own.
class UISection : public Component {
public:
    void Init(const Ref<ComponentsProvider>& provider);
    /// For the kinds that the layout knows only by their template: takes the item, and says whether there is anything
    /// to show. The layout asks for the art one frame later.
    virtual bool Setup(const SectionContext& context);
    /// Loads its art, then `OnLoaded`.
    virtual void GetAssets() { OnLoaded(); }
    /// The deck tiles that it made itself, which the menu's list of every tile includes.
    virtual std::vector<Ref<UIDeckIcon>> OwnTiles() const { return {}; }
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
    /// Its listeners on that bus, which every kind lets go of when it is destroyed.
    EventSubscriptions subscriptions;
};

/// Tells the footer whether the menu is moving.
class UIScrollRectState final : public Component {
public:
    Ref<ScrollRect> scrollRect;

    bool IsScrolling() const { return scrollRect->velocity.y != 0; }
};

}  // namespace Brisko
