#pragma once

#include <optional>
#include <vector>

#include "framework/norvane.h"

namespace Norvane {

/// Hands the back key to one taker: the topmost of those that stand on its stack, and nobody else. Takers stand on
/// layers, a higher layer nearer the player (dialogs over whatever screen they cover), and within a layer the last to
/// come stands on top. A taker that cannot act on the key at the moment, such as a dialog still moving in, keeps it:
/// it is asked again every frame while it stays on top, for a short while. Above them all stands the field being typed
/// in, whose Escape ends the typing alone, unless the field lets it go on.
class BackKeyRouter final : public Object {
public:
    /// Acts on the key and answers true, or answers false to be asked again next frame.
    using Taker = Function<bool()>;

    /// The layer of dialogs, above every screen.
    static constexpr int dialogsLayer = 1000;
    /// How long a taker that is not ready keeps a press, whatever the time scale.
    static constexpr double holdSeconds = 1;

    /// The first use starts it.
    static BackKeyRouter& Instance();

    /// Stands the taker on top of its layer; one that stands already keeps its place.
    void Take(int layer, Taker taker);
    void Release(const Taker& taker);
    bool IsTaking(const Taker& taker) const;
    /// The layer of the topmost taker, if any.
    std::optional<int> TopLayer() const;

    /// Routes a press of this frame, or the press that the top taker keeps. Runs once a frame by itself.
    void Route();

private:
    struct Entry {
        int layer = 0;
        long arrival = 0;
        Taker taker;
    };

    void Initialize();
    /// Drops takers whose target is gone, and names the one on top.
    const Entry* Top();

    std::vector<Entry> takers;
    long arrivals = 0;
    /// The taker that keeps a press it could not act on yet, and since when.
    std::optional<Taker> keeper;
    double keptSince = 0;
    bool initialized = false;
};

}  // namespace Norvane
