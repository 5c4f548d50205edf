/*
 * Plays the game at random for a given length of game time, over as many launches as that takes.
 * Each launch builds a fresh world, player and monkey, while the random sequence, the tap counts
 * and the time played carry over. A failed scenario ends the run with the seed, launch and time on
 * the error stream and exit code 1; otherwise a summary is printed.
 */
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/base/setting.h"
#include "engine/base/time.h"
#include "engine/device/main_loop.h"
#include "engine/scene/world.h"
#include "engine/services/meeting_channel.h"
#include "flow/bootstrap.h"
#include "support/broker.h"
#include "support/game_player.h"
#include "support/monkey.h"

using namespace Engine;

namespace {

// A missing option gives the default; text that is no number, or a negative one, is refused. Zero
// passes.
int WholeNumber(const Options& options, const std::string& name, int otherwise) {
    if (!options.extras.contains(name)) return otherwise;
    const auto number = Culture::Invariant().ParseInt(options.extras.at(name));
    if (!number || *number < 0) throw Error::InvalidArgument(name + ": a whole number is expected");
    return *number;
}

/// Lets the monkey loose on the game for the game time asked for. When it quits the game, the game is launched again
/// on the same data folder; at the end, the way back to a working menu is checked.
int RunMonkey(const Options& options) {
    AppTemplateMini::BasicComponentsInitializer::CheckSettings();
    const int seed = WholeNumber(options, "--seed", 1);
    const double seconds = 60.0 * WholeNumber(options, "--minutes", 5);
    std::ofstream scriptFile;
    if (options.extras.contains("--script")) scriptFile.open(options.extras.at("--script"));
    std::ostringstream noScript;
    // Without a script file the moves go to a string stream that nobody reads, so the code below
    // can write without asking.
    std::ostream& script = scriptFile.is_open() ? static_cast<std::ostream&>(scriptFile) : noScript;
    CatchQuitSignals();
    GiveLargeBlocksPagesOfTheirOwn();

    std::optional<Testing::Broker> broker;
    // A meeting set by the caller wins over the broker started here. This has to come before the
    // settings are collected below, or later launches would lose the broker's address.
    if (!meetingSetting.IsSet() && !options.extras.contains("--no-meeting")) {
        broker.emplace();
        Settings::Set(meetingSetting.Key(), broker->Url("monkey"));
    }

    // The settings of a run end with its world: every launch after the first gets them anew, the meeting with them.
    const auto given = Settings::AllGiven();

    // Lives outside the loop, so a new launch continues the sequence instead of repeating the
    // moves of the one before.
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    double played = 0;
    int launches = 0;
    int moves = 0;
    std::ostringstream output;
    std::map<std::string, int> taps;
    try {
        for (bool done = false; !done;) {
            ++launches;
            // Flushes at once, so the script on disk names the launch even if the program dies
            // during it.
            script << "# launch " << launches << std::endl;
            for (const auto& [key, value] : given) Settings::Set(key, value);
            World world;
            // Every launch gets its own seed for the game, yet a repeatable one: with seed 1 the
            // first launch uses 2, the second 3.
            Random::Seed(static_cast<std::uint32_t>(seed + launches));
            Time::Simulate(DateTime::Now());
            Testing::GamePlayer player(output, options);
            Testing::Monkey monkey(player, output, random, script);
            monkey.broker = broker ? &*broker : nullptr;
            // The counts move into this launch's monkey and back out after it, so they add up over
            // the whole run.
            monkey.taps = std::move(taps);
            const double before = Time::UnscaledTime();
            try {
                // Asks for the time still left: of 300 seconds, a launch that ends after 120
                // leaves 180 to the next. The way home is tried only when Play reports that it is
                // done, not after the monkey has quit the game.
                done = monkey.Play(seconds - played);
                if (done) monkey.FindWayHome();
            } catch (const Testing::ScenarioFailure&) {
                // Throwing on skips the sum after the block, so the time is added here too; the
                // message below reports it.
                played += Time::UnscaledTime() - before;
                throw;
            }
            played += Time::UnscaledTime() - before;
            moves += monkey.Moves();
            taps = std::move(monkey.taps);
            world.Quit();
            // Comes after quitting, so that whatever is logged on the way out is checked as well.
            player.CheckLog();
            done = done || played >= seconds;
        }
    } catch (const Testing::ScenarioFailure& failure) {
        std::cerr << Format("seed {0}, launch {1}, after {2:.0f} s of game time: {3}", seed, launches, played,
                            failure.what())
                  << std::endl;
        return 1;
    }
    std::cout << Format("seed {0}: {1:.0f} s of game time, {2} moves, {3} launches", seed, played, moves, launches)
              << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram(argc, argv,
                      {{"--seed", "the seed of the monkey and of the game's randomness (1)"},
                       {"--minutes", "minutes of game time to play (5)"},
                       {"--script", "write every move to this file, as a scenario"},
                       {"--no-meeting", "play without a broker and a friend's phone", /*takesValue=*/false}},
                      &RunMonkey, "A seeded monkey that plays the game.");
}
