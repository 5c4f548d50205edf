#include "framework/core/back_key_router.h"

#include <algorithm>

#include "engine/base/run_local.h"
#include "engine/base/time.h"
#include "engine/base/trace.h"
#include "engine/ui/input.h"
#include "framework/core/application_utils.h"

namespace Norvane {

BackKeyRouter& BackKeyRouter::Instance() {
    auto& router = RunLocal<BackKeyRouter>();
    if (!std::exchange(router.initialized, true)) router.Initialize();
    return router;
}

void BackKeyRouter::Initialize() { ApplicationUtils::Instance().onUpdate += Bind(this, &BackKeyRouter::Route); }

void BackKeyRouter::Take(int layer, Taker taker) {
    if (!taker || IsTaking(taker)) return;
    takers.push_back({layer, ++arrivals, std::move(taker)});
}

void BackKeyRouter::Release(const Taker& taker) {
    std::erase_if(takers, [&](const Entry& entry) { return entry.taker == taker; });
}

bool BackKeyRouter::IsTaking(const Taker& taker) const {
    return std::ranges::any_of(takers, [&](const Entry& entry) { return entry.taker == taker; });
}

std::optional<int> BackKeyRouter::TopLayer() const {
    const auto top =
        std::ranges::max_element(takers, {}, [](const Entry& entry) { return std::pair(entry.layer, entry.arrival); });
    if (top == takers.end()) return std::nullopt;
    return top->layer;
}

const BackKeyRouter::Entry* BackKeyRouter::Top() {
    std::erase_if(takers, [](const Entry& entry) { return entry.taker.IsExpired(); });
    const auto top =
        std::ranges::max_element(takers, {}, [](const Entry& entry) { return std::pair(entry.layer, entry.arrival); });
    return top == takers.end() ? nullptr : &*top;
}

void BackKeyRouter::Route() {
    const Entry* top = Top();
    // A field being typed in stands above every taker: the press that ends the typing goes no further.
    if (Input::WasKeyPressed(Key::Escape) && !Input::WasKeyTyped(Key::Escape)) {
        keeper = top ? std::optional(top->taker) : std::nullopt;
        keptSince = Time::UnscaledTime();
        // The trace says what became of each press, so that a driver from outside presses again only after one that
        // nothing acted on.
        if (!top) Trace::Mark("back", "unheard");
    }
    if (!keeper) return;
    // A press is for the screen that was on top when it came: once another stands over it, or it is gone, or it has
    // kept the press too long for the player to connect the two, the press lapses.
    const bool lapsed = !top || !(top->taker == *keeper) || Time::UnscaledTime() - keptSince > holdSeconds;
    if (lapsed) {
        keeper.reset();
        Trace::Mark("back", "lapsed");
        return;
    }
    // Copied: the taker may release itself, or others, while it acts. One that throws keeps nothing.
    const Taker taker = std::exchange(keeper, std::nullopt).value();
    if (taker()) {
        Trace::Mark("back", "taken");
    } else {
        keeper = taker;
    }
}

}  // namespace Norvane
