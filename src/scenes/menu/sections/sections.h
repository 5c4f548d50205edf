#pragma once

#include "scenes/widgets.h"

namespace Brisko {
class EventBannerSection;
class FooterSection;
class ProgressGameSection;
class UIBuildYourOwnDeckManager;
class UICarouselManager;
class UICustomizeCoverManager;
class UIGreyout;
class UILayoutManager;
class UIVideoMemoriesExpandManager;
class UIVideoMemoriesManager;
}  // namespace Brisko

// The menu's sections beyond the deck shelves, and the screens that open over a custom deck's card.
namespace Brisko::Scenes {

/// The strip of featured cards.
Ref<UICarouselManager> BuildCarouselSection(const Node& layout);
/// The bottom of the menu with its two cards; the veil and the layer they rise on are the layout's.
Ref<FooterSection> BuildFooterSection(const Node& layout);
/// The full-screen veil behind an open footer card.
Ref<UIGreyout> BuildFooterVeil(const Node& menu);
/// The shelf of saved round videos.
Ref<UIVideoMemoriesManager> BuildVideoMemoriesSection(const Node& layout);
/// Where a saved video is enlarged while it is shared.
Ref<UIVideoMemoriesExpandManager> BuildVideoExpandSlot(const Node& menu);
Ref<EventBannerSection> BuildEventBanner(const Node& layout);
Ref<ProgressGameSection> BuildProgressGameSection(const Node& layout);
/// The sheet on which a custom deck's cards are written.
Ref<UIBuildYourOwnDeckManager> BuildCustomDeckEditor(const Node& layer);
/// The panel that gives a custom deck its photo.
Ref<UICustomizeCoverManager> BuildCoverPicker(const Node& layer);

/// Gives the layout the templates of these sections and the footer's veil, over `menu`.
void AddSections(UILayoutManager& layout, const Node& menu);

}  // namespace Brisko::Scenes
