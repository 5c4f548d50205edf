// Every member of the core templates is compiled here, with the fewest and the most arguments they take, so a
// member that no test happens to call still has to build.

#include <string>

#include "framework/core/async_request_group.h"
#include "framework/core/debug_utils.h"
#include "framework/core/ev_int.h"
#include "framework/core/game_log.h"
#include "framework/core/signal.h"

namespace {
// Stands in for a typed request, so the groups and the batch below are also built with something
// other than their default arguments.
class CountRequest final : public Norvane::AsyncResultRequest<CountRequest, int> {};
class AreaLog final : public Norvane::GameLogGeneric<AreaLog> {};
}  // namespace

template class EvIntBase<EvIntDelegate<>>;
template class EvIntBase<EvIntDelegate<int, float, std::string, bool, double>>;
template class EvInt<>;
template class EvInt<int, float, std::string, bool, double>;
// The first argument stands apart from the list that follows, so the shortest form has one type
// and the longest has that type plus five.
template class QuerryInt<int>;
template class QuerryInt<std::string, int, float, std::string, bool, double>;

template class Norvane::SignalBase<Norvane::Callback<>>;
template class Norvane::SignalBase<Norvane::Callback<int, float, std::string, bool, double>>;
template class Norvane::Signal<>;
template class Norvane::Signal<int, float, std::string, bool, double>;

template class Norvane::AsyncRequestGroup<>;
template class Norvane::AsyncRequestGroup<CountRequest, int>;
// Master and slave are the same request type here, both with an int result.
template class Norvane::AsyncMasterSlaveRequestGroup<CountRequest, CountRequest, int>;
template class Norvane::AsyncRequestBatch<>;
template class Norvane::AsyncRequestBatch<CountRequest>;

template class Norvane::GameLogGeneric<AreaLog>;
// LayoutList is a function template, so its full signature is repeated here. A change to its
// parameters has to be made here too, or this line no longer matches the template and the build
// fails.
template Norvane::Vec2 Norvane::GUIUtils::LayoutList<std::string>(
    Norvane::Vec2, std::vector<std::string>&, std::string_view,
    const std::function<void(std::vector<std::string>&, std::string&, int, bool, bool)>&,
    const std::function<void(std::vector<std::string>&)>&, const std::function<void(std::vector<std::string>&, int)>&,
    bool, bool);
