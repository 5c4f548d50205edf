/*
 * Sets up the menu's footer: its pictures, its bottom card panel and a button that scrolls the
 * list back to the beginning. Setup connects the footer to the surrounding list and passes the
 * rest to Init; GetAssets then attaches the pictures and derives the footer's minimum height and
 * the header's height from the header picture.
 */
#include "menu/footer/footer_section.h"

#include "content/config/content_items_config.h"
#include "content/images/animated_texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "menu/footer/ui_bottom_card.h"
#include "menu/ui_main_menu_manager_scroll_rect.h"

namespace Brisko {

void FooterSection::Init(const Ref<ComponentsProvider>& provider, ContentItem item,
                         const std::shared_ptr<GameData>& /*gameData*/, Ref<SceneObject> animationLayer,
                         Ref<UIGreyout> uiGreyout, Ref<UIScrollRectState> scrollRectState) {
    UISection::Init(provider);
    configItem = std::move(item);
    // Removing the handler first keeps a repeated Init from making one click count twice.
    backToTopButton->onClick -= Bind(this, &FooterSection::OnBackToTopButtonClicked);
    backToTopButton->onClick += Bind(this, &FooterSection::OnBackToTopButtonClicked);
    uiBottomCardPanel->Init(std::move(animationLayer), std::move(uiGreyout), std::move(scrollRectState));
}

bool FooterSection::Setup(const SectionContext& context) {
    // The scroll state is created once and reused when Setup runs again.
    if (!scrollRectState && context.scrollList) {
        scrollRectState = Owner()->Add<UIScrollRectState>();
        scrollRectState->scrollRect = context.scrollList;
    }
    Init(context.provider, context.item, nullptr, animationLayer, uiGreyout, scrollRectState);
    Owner()->SetName("FooterSection");
    // Drops the handler of an earlier Setup, so that a click scrolls just the current list.
    onBackToTop.Clear();
    if (const auto list = context.scrollList) {
        onBackToTop += Bind(list, [list] { list->ScrollToBeginning(); });
    }
    return true;
}

void FooterSection::GetAssets() {
    AttachImage(background, configItem->BgImage);
    AttachImage(topSeparatorImage, configItem->TopSeparatorImage);
    AttachImage(header, configItem->HeaderImage);
    AttachImage(backToTopButtonImage, configItem->ScrollToTopButtonImage);
    // The footer is at least as high as its header picture at the menu's width, and higher where its rows need it:
    // the picture stands above them at the width of the column, in its own proportions.
    const auto picture = header && header->sprite ? header->sprite->rect.Size() : Vec2(0);
    // A picture of 1000 by 250 gives 0.25, so a header 640 wide becomes 160 high. A missing or
    // zero-width picture gives 0, which avoids dividing by zero and asks for no height.
    headerRatio = picture.x > 0 ? picture.y / picture.x : 0;
    if (layoutElement) layoutElement->minHeight = headerRatio * TARGET_SCREEN_WIDTH;
    if (layoutElement) layoutElement->preferredHeight = -1;
    FitHeader();
    UISection::OnLoaded();
}

void FooterSection::FitHeader() {
    if (!headerElement || !header) return;
    // Uses the header's width at the time of the call, so a later change of width needs another
    // call.
    headerElement->preferredHeight = headerRatio * header->Owner()->Size().x;
}

bool FooterSection::IsValid() const { return configItem && configItem->IsTimeValid(); }

}  // namespace Brisko
