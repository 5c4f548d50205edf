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
    backToTopButton->onClick -= Bind(this, &FooterSection::OnBackToTopButtonClicked);
    backToTopButton->onClick += Bind(this, &FooterSection::OnBackToTopButtonClicked);
    uiBottomCardPanel->Init(std::move(animationLayer), std::move(uiGreyout), std::move(scrollRectState));
}

bool FooterSection::Setup(const SectionContext& context) {
    if (!scrollRectState && context.scrollList) {
        scrollRectState = Owner()->Add<UIScrollRectState>();
        scrollRectState->scrollRect = context.scrollList;
    }
    Init(context.provider, context.item, nullptr, animationLayer, uiGreyout, scrollRectState);
    Owner()->SetName("FooterSection");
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
    // Without a header picture the footer keeps the height that its layout gives it.
    const auto picture = header && header->sprite ? header->sprite->rect.Size() : Vec2(0);
    if (layoutElement && picture.x > 0) layoutElement->preferredHeight = picture.y * TARGET_SCREEN_WIDTH / picture.x;
    UISection::OnLoaded();
}

bool FooterSection::IsValid() const { return configItem && configItem->IsTimeValid(); }

}  // namespace Brisko
