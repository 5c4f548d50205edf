/*
 * Runs one of two developer commands, chosen by the first argument. main hands the argument table
 * and a lambda to RunProgram; the lambda passes the path to CleanDeck or Generate, whose return
 * value becomes the command's result. Results go to standard output, while CleanDeck's notices and
 * failures go to standard error, so a script can read the output as a plain path or message.
 */
#include <iostream>

#include "engine/base/log.h"
#include "engine/device/options.h"
#include "engine/storage/files.h"
#include "tools/code_generator/class_definition.h"
#include "tools/deck_cleaning/clean_deck_directory_command.h"
#include "tools/deck_cleaning/tinify.h"
#include "tools/task_runner.h"

namespace {

using namespace Engine;

const std::vector<ExtraOption> arguments = {
    {"COMMAND",
     "clean-deck FOLDER: removes what the game never reads from an unpacked deck folder, shrinks its PNG images when "
     "the image service is set up (tools.compression.host and tools.compression.key), and replaces the folder by "
     "FOLDER.zip beside it. generate DEFINITION.json FOLDER: writes the class that the description names into FOLDER"},
    {"PATH", "the deck folder, or the class description"},
    {"FOLDER", "where generate writes the class", true, true},
};

int Fail(const std::string& why) {
    std::cerr << "brisko-tool: " << why << '\n';
    return 1;
}

// A missing image service is no failure: the notice is printed and the folder is still cleaned and
// packed, only without shrinking images.
int CleanDeck(const std::string& folder) {
    const bool compress = Tinify::IsConfigured();
    if (!compress) std::cerr << "brisko-tool: the image service is not set up, so the images stay as they are\n";
    CleanDeckDirectoryCommand command(folder);
    // RunToCompletion returns a value only on failure, and that value is the reason.
    if (const auto failure = Brisko::Tools::RunToCompletion(command.Execute(compress))) {
        return Fail(*failure + "; the folder stays and no package was written");
    }
    std::cout << command.PackagePath().string() << '\n';
    return 0;
}

// Errors thrown while reading or writing are not caught here; they pass out through the lambda to
// RunProgram.
int Generate(const std::string& description, const std::string& folder) {
    const auto definition = Norvane::CodeGenerator::ReadClassDefinition(ReadTextFile(description));
    // Written first and reported after, so that a file that could not be written is never called saved.
    const std::filesystem::path file = definition.GenerateFile(folder);
    std::cout << "File saved as " << file.string() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsole(Log::Console::Problems);
    return RunProgram(
        argc, argv, arguments,
        [](const Options& options) {
            const std::string& command = options.extras.at("COMMAND");
            const std::string& path = options.extras.at("PATH");
            if (command == "clean-deck") return CleanDeck(path);
            if (command == "generate") {
                // FOLDER is optional in the argument table because clean-deck does not use it, so
                // generate has to check for it before at() would throw a less helpful error.
                if (!options.extras.contains("FOLDER")) {
                    throw Error::InvalidArgument("generate needs the FOLDER to write into");
                }
                return Generate(path, options.extras.at("FOLDER"));
            }
            throw Error::InvalidArgument(Format("'{0}' is no command: clean-deck or generate", command));
        },
        "Brisko's developer tools: pack a deck folder, or write a class from its description.",
        GameOptions::SettingsOnly);
}
