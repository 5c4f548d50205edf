/*
 * Turns the command line and a TOML file into settings and an Options value, then runs the program
 * with them. RunProgram calls ReadOptions, which declares the options, parses the arguments and
 * lets ApplySettings lay them over the file's values. The checks come after that merge, so they
 * judge the value that will really be used, wherever it came from. Whatever breaks a rule is
 * thrown as an error, which RunProgram turns into a line on standard error and an exit code.
 */
#include "engine/device/options.h"

#include <CLI/CLI.hpp>
#include <toml++/toml.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "engine/base/application.h"
#include "engine/base/culture.h"
#include "engine/base/error.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

const Setting<std::string> sizeSetting("size");
const Setting<std::string> sceneSetting("scene", "game");

// Takes portrait or square sizes only: "540x960" passes as 64 <= 540 <= 960 <= 8192, while
// "960x540" fails because its width exceeds its height. A side that is no number becomes 0 and so
// falls below the shortest.
std::optional<glm::ivec2> ParseSize(const std::string& text) {
    constexpr int shortest = 64;  // pixels
    constexpr int longest = 8192;
    const auto sides = Split(text, "x");
    if (sides.size() != 2) return std::nullopt;
    const glm::ivec2 size(Culture::Invariant().ParseInt(sides[0]).value_or(0),
                          Culture::Invariant().ParseInt(sides[1]).value_or(0));
    return size.x >= shortest && size.x <= size.y && size.y <= longest ? std::optional(size) : std::nullopt;
}

bool HasScheme(const std::string& url, std::initializer_list<std::string_view> schemes) {
    return std::ranges::any_of(schemes, [&url](auto scheme) { return url.starts_with(scheme) && url != scheme; });
}

bool Exists(const std::string& path) {
    // With an error code the check does not throw; a path that can't be examined counts as
    // missing.
    std::error_code ignored;
    return fs::exists(path, ignored);
}

/// Whether `inner` is `outer` or lies inside it.
bool Inside(const fs::path& inner, const fs::path& outer) {
    // Compares whole path elements, not characters, so "/srv/games2" is not inside "/srv/games".
    // Reaching the end of `outer` means that all its elements matched.
    const auto [end, ignored] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

/// The game fills its data folder with files of its own, makes its socket there and clears it of its leftovers, so
/// the root of the file system, a folder just below it and the home folder are not for it, nor the program's own
/// files (its packaged assets, or any install's, which lists them in ".manifest"), nor a path that is taken by
/// something other than a folder. Gives the rule that `given` breaks, if it breaks one.
std::optional<std::string> DataFolderProblem(const std::string& given) {
    // With every link followed and no separator at the end.
    const auto resolved = [](const fs::path& path) {
        std::error_code ignored;
        // The weak form accepts a folder that does not exist yet: it follows links in the part
        // that does and keeps the rest.
        const fs::path full = fs::weakly_canonical(fs::absolute(path), ignored);
        // "/srv/brisko/" ends in an empty file name, and its parent path is "/srv/brisko". Without
        // this the comparisons and the count of elements below would differ for the two spellings.
        return full.has_filename() ? full : full.parent_path();
    };
    if (given.empty()) return "is empty";
    const fs::path folder = resolved(given);
    std::error_code ignored;
    if (fs::exists(folder, ignored) && !fs::is_directory(folder, ignored)) return "is no folder";
    const char* home = std::getenv("HOME");
    // An unset or relative HOME names no folder to compare with, so the rule is then passed over.
    if (home && *home == '/' && folder == resolved(home)) return "is the home folder";
    const fs::path belowRoot = folder.relative_path();
    // "/srv/brisko" has two elements below the root and passes; "/srv" has one and the root itself
    // none.
    if (std::distance(belowRoot.begin(), belowRoot.end()) < 2) return "is the root or a folder just below it";
    const fs::path assets = resolved(Application::PackagedAssetsPath());
    if (Inside(folder, assets)) return "lies inside the program's assets";
    if (Inside(assets, folder)) return "holds the program's assets";
    // Climbs from the folder towards the root, which is not looked at itself: for
    // "/srv/brisko/data" it tries that, then "/srv/brisko", then "/srv". The folder need not exist
    // for its parents to count.
    for (fs::path above = folder; !above.empty() && above != above.root_path(); above = above.parent_path()) {
        if (!fs::exists(above / ".manifest", ignored)) continue;
        return above == folder
                   ? "holds a .manifest, as the program's own files do"
                   : Format("lies inside the program's files that {0} lists", (above / ".manifest").string());
    }
    return std::nullopt;
}

/// An option that stands for the setting of the same name.
struct SettingOption {
    // Serves both as the name of the setting and, with "--" before it, as the option.
    const char* key;
    const char* valueName;
    const char* help;
    // Decides alone whether a value passes; `problem` is asked only afterwards, for the wording of
    // the message.
    bool (*isValid)(const std::string&);
    /// Where a value can break one of several rules, which of them it breaks.
    std::optional<std::string> (*problem)(const std::string&) = nullptr;
};

// The help text also ends the error message after "is not", so it has to read well there: "--size:
// '5' is not the portrait screen size in pixels, such as 540x960".
constexpr SettingOption settingOptions[] = {
    {"data-dir", "DIR", "a folder of the game's own for everything it keeps",
     [](const std::string& v) { return !DataFolderProblem(v); }, &DataFolderProblem},
    {"content", "URL", "the content host: https://... or packaged://content",
     [](const std::string& v) {
         return HasScheme(v, {"https://", "http://", "packaged://"});
     }},
    {"ca-file", "FILE", "a certificate to trust beside the system's", &Exists},
    {"meeting", "URL", "the meeting: mqtt://host:port/MEETING or mqtts://...",
     [](const std::string& v) {
         return HasScheme(v, {"mqtt://", "mqtts://"});
     }},
    {"camera", "DEVICE|FILE|none", "the front camera: a device, a video file or none",
     [](const std::string& v) { return v == "none" || Exists(v); }},
    {"size", "WxH", "the portrait screen size in pixels, such as 540x960",
     [](const std::string& v) { return ParseSize(v).has_value(); }},
    {"scene", "NAME", "the developer scene to start in", [](const std::string& v) { return !v.empty(); }},
};

// Flattens nested tables into dotted keys: `memory` under `[device]` arrives with the prefix
// "device." and is set as "device.memory".
void ApplyTable(const toml::table& table, const std::string& prefix) {
    for (const auto& [name, node] : table) {
        const std::string key = prefix + std::string(name.str());
        switch (node.type()) {
            case toml::node_type::table: ApplyTable(*node.as_table(), key + "."); break;
            case toml::node_type::boolean: Settings::Set(key, node.as_boolean()->get()); break;
            case toml::node_type::integer: Settings::Set(key, node.as_integer()->get()); break;
            case toml::node_type::floating_point: Settings::Set(key, node.as_floating_point()->get()); break;
            case toml::node_type::string: Settings::Set(key, node.as_string()->get()); break;
            default: throw Error::InvalidArgument(Format("setting '{0}' can't be a list or a date", key));
        }
    }
}

void ReadSettingsFile(const std::string& path) {
    try {
        ApplyTable(toml::parse_file(path), "");
    } catch (const toml::parse_error& error) {
        throw Error::InvalidArgument(Format("{0}:{1}: {2}", path, error.source().begin.line, error.description()));
    } catch (const Error& error) {
        // Errors from ApplyTable know the key but not the file, so the path is put in front here.
        throw Error::InvalidArgument(Format("{0}: {1}", path, error.Message()));
    }
}

bool Takes(GameOptions taken, const SettingOption& option) {
    // Programs that do not take all the game's options still get --ca-file. The string_view makes
    // this a comparison of text rather than of pointers.
    return taken == GameOptions::All || option.key == std::string_view("ca-file");
}

void Declare(CLI::App& app, const std::vector<ExtraOption>& extras, GameOptions taken) {
    for (const ExtraOption& extra : extras) {
        CLI::Option* option = extra.takesValue ? app.add_option(extra.name) : app.add_flag(extra.name);
        // Only a positional extra can be required; one whose name starts with a dash may always be
        // left out.
        option->description(extra.help)->required(!extra.optional && !extra.name.starts_with('-'));
    }
    if (taken == GameOptions::All) app.add_option("LINK")->description("a brisko:// link to follow");
    app.add_option("--config")
        ->description("a TOML file of settings")
        ->type_name("FILE")
        ->check(CLI::ExistingFile.description(""));
    for (const SettingOption& option : settingOptions) {
        if (!Takes(taken, option)) continue;
        app.add_option(Format("--{0}", option.key))->description(option.help)->type_name(option.valueName);
    }
    app.set_version_flag("--version", Format("{0} {1}", Application::productName, Application::version));
}

// Gives nothing both for an option left out and for one never declared, so callers may ask for
// "LINK" or any key of the table whatever Declare has added.
std::optional<std::string> Given(const CLI::App& app, const std::string& name) {
    const CLI::Option* option = app.get_option_no_throw(name);
    if (!option || option->results().empty()) return std::nullopt;
    return option->results().back();
}

void ApplySettings(const CLI::App& app, GameOptions taken) {
    const std::string usualFile = Application::UserFolder("XDG_CONFIG_HOME", ".config") / "brisko/config.toml";
    // A file named with --config replaces the usual one rather than adding to it. The usual one
    // may be missing without complaint.
    if (const auto file = Given(app, "--config"); file || Exists(usualFile)) ReadSettingsFile(file.value_or(usualFile));

    for (const SettingOption& option : settingOptions) {
        // Comes after the file has been read, so that the command line wins over it.
        if (const auto value = Given(app, Format("--{0}", option.key))) Settings::Set(option.key, *value);
        const auto value = Settings::Find(option.key);
        // This also checks values from the file for options that the program does not take. A
        // setting that nobody gave is left alone.
        if (!value || option.isValid(std::get<std::string>(*value))) continue;
        const std::string& text = std::get<std::string>(*value);
        const auto problem = option.problem ? option.problem(text) : std::nullopt;
        throw Error::InvalidArgument(
            Format("--{0}: '{1}' {2}", option.key, text, problem ? *problem : Format("is not {0}", option.help)));
    }
    // The folder that nobody named is held to the same rules: an XDG_DATA_HOME inside an install would put the
    // player's files among the program's.
    if (taken == GameOptions::All && Application::dataDirSetting.Get().empty()) {
        const fs::path usual = Application::UsualDataPath();
        if (const auto problem = DataFolderProblem(usual.string())) {
            throw Error::InvalidArgument(
                Format("the data folder '{0}' {1}: name another with --data-dir", usual.string(), *problem));
        }
    }
}

}  // namespace

std::optional<Options> ReadOptions(const std::vector<std::string>& commandLine, const std::vector<ExtraOption>& extras,
                                   const std::string& description, GameOptions taken) {
    CLI::App app(description, fs::path(commandLine.at(0)).filename());
    Declare(app, extras, taken);
    try {
        // CLI11 takes a vector of arguments last one first and without the program's name:
        // {"game", "--size", "540x960"} is passed as {"540x960", "--size"}.
        app.parse(std::vector(commandLine.rbegin(), commandLine.rend() - 1));
    } catch (const CLI::Success& request) {
        app.exit(request);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw Error::InvalidArgument(error.what());
    }
    ApplySettings(app, taken);

    // A size that was given has passed its check by now, so an empty one here means that nobody
    // chose it.
    Options options = {Given(app, "LINK").value_or(""), sceneSetting.Get(), ParseSize(sizeSetting.Get())};
    if (!options.link.empty() && !options.link.starts_with("brisko://")) {
        throw Error::InvalidArgument(Format("'{0}' is not a brisko:// link", options.link));
    }
    for (const ExtraOption& extra : extras) {
        if (const auto value = Given(app, extra.name)) options.extras[extra.name] = *value;
    }
    return options;
}

int RunProgram(int argc, char** argv, const std::vector<ExtraOption>& extras,
               const std::function<int(const Options&)>& program, const std::string& description, GameOptions taken) {
    const auto complain = [argv](std::string_view message, int exitCode) {
        std::cerr << fs::path(argv[0]).filename().string() << ": " << message << '\n';
        return exitCode;
    };
    try {
        const auto options = ReadOptions({argv, argv + argc}, extras, description, taken);
        // No options means that help or the version was printed, which counts as success.
        return options ? program(*options) : 0;
    } catch (const Error& error) {
        // Exit code 2 tells of a bad argument and 1 of any other failure. The program's own errors
        // pass through here too, so an unknown scene from RequireScene also ends with 2.
        return complain(error.Message(), error.Kind() == ErrorKind::InvalidArgument ? 2 : 1);
    } catch (const std::exception& error) {
        return complain(error.what(), 1);
    }
}

}  // namespace Engine
