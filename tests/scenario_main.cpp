/*
 * Plays one scenario, from a file or the standard input, against the whole game and writes the
 * player's output to the standard output. Settings, file and data folder are checked before a
 * world is made, so a bad call ends early with an error. Time is simulated unless real time is
 * asked for.
 */
#include <fstream>
#include <iostream>

#include "engine/base/application.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/device/data_folder.h"
#include "engine/device/main_loop.h"
#include "engine/device/single_instance.h"
#include "engine/scene/world.h"
#include "flow/bootstrap.h"
#include "support/game_player.h"

using namespace Engine;

namespace {

int Seed(const Options& options) {
    // Without the option the seed is 1; unlike text that is no number, a negative one is accepted.
    const auto seed =
        options.extras.contains("--seed") ? Culture::Invariant().ParseInt(options.extras.at("--seed")) : 1;
    if (!seed) throw Error::InvalidArgument("--seed: a whole number is expected");
    return *seed;
}

int PlayScenario(const Options& options) {
    AppTemplateMini::BasicComponentsInitializer::CheckSettings();
    const std::string& path = options.extras.at("FILE");
    std::ifstream file(path);
    // For "-" the stream above fails to open as a rule, which doesn't matter, since the standard
    // input is read instead.
    if (path != "-" && !file) throw Error::InvalidArgument(Format("can't read the scenario '{0}'", path));
    const bool realTime = options.extras.contains("--real-time");

    CatchQuitSignals();
    GiveLargeBlocksPagesOfTheirOwn();
    CarryOverFormerDataFolder();
    // Stands before the world and the player, so it is destroyed after them: the data folder stays
    // claimed while they live, and the handler below can keep a reference to it.
    const SingleInstance instance(Application::PersistentDataPath(), options.link);
    if (!instance.IsFirst()) throw Error::InvalidOperation("the game already runs on this data folder");
    World world;
    Random::Seed(Seed(options));
    if (!realTime) Time::Simulate(DateTime::Now());

    Testing::GamePlayer player(std::cout, options);
    player.realTime = realTime;
    player.beforeFrame += Unowned([&instance] { DeliverLinks(instance); });
    player.Play(path == "-" ? std::cin : file);
    world.Quit();
    // The log is checked after quitting, so messages from the shutdown count too.
    player.CheckLog();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram(argc, argv,
                      {{"FILE", "the scenario, or - for the standard input"},
                       {"--real-time", "let frames take their real time", /*takesValue=*/false},
                       {"--seed", "the seed of the game's randomness (1)"}},
                      &PlayScenario);
}
