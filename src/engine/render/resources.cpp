/*
 * Loads packaged sprites and fonts by name and keeps them in run-local maps, one for each type, so
 * that repeated requests share one object. Textures and prepared sprites come out of the same
 * cached sprite that a plain sprite load gives.
 */
#include "engine/render/resources.h"

#include <unordered_map>

#include "engine/base/application.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/storage/files.h"

namespace Engine::Resources {
namespace {

constexpr float artDensity = 2;

template <class T>
struct Shelf : std::unordered_map<std::string, std::shared_ptr<T>> {};

// The entry is made before the read, so a read that throws leaves a null there, and later calls
// return that null without trying again.
template <class T, class Read>
std::shared_ptr<T> Cached(const std::string& name, Read read) {
    auto [entry, isNew] = RunLocal<Shelf<T>>().try_emplace(name);
    if (!isNew) return entry->second;
    try {
        entry->second = read(Application::PackagedAssetsPath());
        entry->second->name = name;
    } catch (const Error& error) {
        Log::Warning("Cannot load the resource '{0}': {1}", name, error.Message());
    }
    return entry->second;
}

}  // namespace

std::shared_ptr<Sprite> LoadSprite(const std::string& name) {
    return Cached<Sprite>(name, [&](const std::filesystem::path& assets) {
        // Much art is loaded with its screen and shown only in some of its states, so it is decoded when first drawn.
        auto sprite = Sprite::Create(Texture::DecodeWhenNeeded(ReadFile(assets / "art" / (name + ".png"))));
        sprite->texture->name = name;
        sprite->texture->readable = false;  // shared and only ever drawn: the device's copy is enough
        // Multiplied, not set, because Sprite::Create has already divided by the texture's shrink:
        // at a shrink of 2, 0.5 becomes 1 pixel a unit.
        sprite->density *= artDensity;
        return sprite;
    });
}

std::shared_ptr<Sprite> PrepareSprite(const std::string& name) {
    auto sprite = LoadSprite(name);
    if (sprite) sprite->texture->DecodeBeside();
    return sprite;
}

std::shared_ptr<Texture> LoadTexture(const std::string& name) {
    const auto sprite = LoadSprite(name);
    return sprite ? sprite->texture : nullptr;
}

std::shared_ptr<Font> LoadFont(const std::string& name) {
    return Cached<Font>(
        name, [&](const std::filesystem::path& assets) { return Font::Load(assets / "fonts" / (name + ".ttf")); });
}

void UnloadUnused() {
    // A failed load is a null with a use count of 0, so it stays and its texture is never reached.
    // The texture is counted too, since LoadTexture hands it out without its sprite.
    std::erase_if(RunLocal<Shelf<Sprite>>(), [](const auto& entry) {
        return entry.second.use_count() == 1 && entry.second->texture.use_count() == 1;
    });
    std::erase_if(RunLocal<Shelf<Font>>(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace Engine::Resources
