#pragma once

#include "engine/ui/scroll_rect.h"
#include "framework/norvane.h"

namespace Norvane {

/// A scroll view that hands a drag along its locked axis to the scroll views around it. The route is chosen when the
/// drag begins.
class ScrollRectExtension : public ScrollRect {
public:
    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

protected:
    /// Gives the event to every such handler of every ancestor, nearest first.
    template <class Handler>
    void DoForParents(void (Handler::*method)(PointerEvent&), PointerEvent& event) const {
        for (auto ancestor = Owner()->Parent(); ancestor; ancestor = ancestor ? ancestor->Parent() : nullptr) {
            PointerEvents::Send(ancestor, method, event);
        }
    }

    bool routeToParent = false;
};

}  // namespace Norvane
