// The game's own links on their whole way in: a later launch's command line and the hand-over to the launch that
// runs on the same data folder, then the routing into menu events or an outside page. The first byte says whether the
// menu is busy when the link arrives; the rest is the link.

#include <fstream>

#include "engine/base/application.h"
#include "engine/base/setting.h"
#include "engine/device/desktop.h"
#include "engine/device/device.h"
#include "engine/device/options.h"
#include "engine/device/single_instance.h"
#include "engine/scene/world.h"
#include "flow/deep_link_action_manager.h"
#include "framework/core/event_dispatcher.h"
#include "fuzz_input.h"
#include "product/main_menu_status.h"
#include "product/product_events.h"

using namespace Brisko;

namespace {

const Fuzz::ScratchFolder scratch;

/// The menu, as far as links care.
class Menu final : public Object, public IMainMenuStatus {
public:
    bool IsBusy() const override { return busy; }
    bool IsInFront() const override { return !busy; }
    bool IsIdle() const override { return !busy; }
    bool busy = false;
};

/// Whatever the link, the launch that runs receives exactly what the later one was given.
void HandOver(const std::string& link) {
    const Engine::SingleInstance running(scratch.Path(), "");
    const Engine::SingleInstance later(scratch.Path(), link);
    if (later.IsFirst()) Fuzz::Fault("two launches claimed one data folder");
    const auto received = running.Receive();
    if (!received || *received != link) Fuzz::Fault("a link changed on its way to the running game");
    if (running.Receive()) Fuzz::Fault("one link arrived twice");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::QuietLog quiet;
    if (size == 0) return 0;
    const bool busy = data[0] % 2 == 1;
    const std::string link(Fuzz::Text(data + 1, size - 1));

    Engine::World world;
    std::optional<Engine::Options> options;
    const std::filesystem::path settingsFile = scratch.Path() / "config.toml";
    if (!std::filesystem::exists(settingsFile)) std::ofstream{settingsFile};
    Fuzz::ExpectOnlyEngineErrors([&] {
        options = Engine::ReadOptions(
            {"brisko", "--config", settingsFile.string(), "--data-dir", scratch.Path().string(), link});
    });
    Settings::Set(Engine::Desktop::openerSetting.Key(), std::string());  // an outside page is asked for, not opened
    // A launch takes any text as its link that is one ("--" ends the options, as usual, and is none).
    if (options && link.starts_with("brisko://")) {
        if (options->link != link) Fuzz::Fault("the command line changed the link");
        HandOver(link);
    }
    // Links also come from the configs and campaigns, which do not pass the command line.

    const auto registry = std::make_shared<GameComponents>();
    const auto dispatcher = std::make_shared<EventDispatcher>("app");
    const auto menu = std::make_shared<Menu>();
    registry->Register(dispatcher, AsTypes<IEventDispatcher>());
    registry->Register(menu, AsTypes<IMainMenuStatus>());
    const auto manager = std::make_shared<DeepLinkActionManager>(dispatcher, registry);
    dispatcher->Dispatch(UIEvent::SHOW_MAINMENU);

    menu->busy = busy;
    Engine::Device::Attached().onLink(link);
    menu->busy = false;
    dispatcher->Dispatch(UIEvent::MAINMENU_SHOWN);
    manager->Clean();
    return 0;
}
