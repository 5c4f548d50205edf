#pragma once

#include <cstdint>
#include <tuple>
#include <utility>

#include "framework/data/data_utils.h"
#include "framework/norvane.h"

namespace Norvane {

/// Counts pieces of work out and back in, and runs its callback when the last one has reported. The starter collects
/// once for every piece it starts; each piece handles once when it is done.
template <class ActionType, class HandlerType>
class HandlerBase {
public:
    HandlerType& Collect() { return Collect(1); }
    /// Any amount, negative ones too: a negative one stands for pieces that reported before they were counted.
    HandlerType& Collect(int amount) {
        collectAmount = Wrapped(static_cast<std::uint32_t>(collectAmount) + static_cast<std::uint32_t>(amount));
        return static_cast<HandlerType&>(*this);
    }

    int CollectAmount() const { return collectAmount; }

protected:
    explicit HandlerBase(ActionType onHandle) : onHandle(std::move(onHandle)) {}

    /// True only for the report that brings the count to exactly zero.
    bool TryHandle() {
        collectAmount = Wrapped(static_cast<std::uint32_t>(collectAmount) - 1u);
        return collectAmount == 0;
    }

    ActionType onHandle;

private:
    static int Wrapped(std::uint32_t bits) { return static_cast<int>(bits); }

    int collectAmount = 0;
};

/// A join handler whose callback gets the arguments it was made with.
template <class... Args>
class Handler final : public HandlerBase<Callback<Args...>, Handler<Args...>> {
public:
    explicit Handler(Callback<Args...> onHandle, Args... args)
        : HandlerBase<Callback<Args...>, Handler>(std::move(onHandle)), arguments(std::move(args)...) {}

    void Handle() {
        if (!this->TryHandle()) return;
        std::apply([this](const Args&... values) { DataUtils::SafeCall(this->onHandle, values...); }, arguments);
    }

    const std::tuple<Args...>& Arguments() const { return arguments; }

private:
    std::tuple<Args...> arguments;
};

}  // namespace Norvane
