/*
 * Finds a deck's font by trying the requested name, then the default name, then the plain face,
 * and keeps the lookup object that the current run shares.
 */
#include "product/builtin_font_lookup.h"

#include <map>

#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/render/resources.h"

namespace Brisko {
namespace {

constexpr const char* plainFace = "helveticaNeue";

struct Current {
    Ref<BuiltinFontLookup> lookup;
};

std::shared_ptr<Font> Find(const std::string& name) {
    // Names must match exactly, including case. The string_view keys point at literals, so they
    // stay valid as long as the map.
    static const std::map<std::string_view, const char*> faces = {
        {"AvenirNext", "avenirNext"},
        {"AvenirNext-Medium", "avenirNext"},
        {"AvenirNext-Bold", "avenirNextBold"},
        {"Futura-CondensedMedium", "futuraCondensedMedium"},
        {"Helvetica-Neue", plainFace},
        {"Georgia-Bold", "georgia"},
        {"Noteworthy-Bold", "noteworthy"},
        {"Marker-Felt", "markerFelt"},
        {"Inter", "inter"},
    };
    if (const auto face = faces.find(name); face != faces.end()) return Resources::LoadFont(face->second);
    Log::Error("Builtin Font {0} not found!", name);
    return nullptr;
}

}  // namespace

// Gives an empty reference until SetInstance has been called in this run.
Ref<BuiltinFontLookup> BuiltinFontLookup::Instance() { return RunLocal<Current>().lookup; }

void BuiltinFontLookup::SetInstance(const Ref<BuiltinFontLookup>& lookup) { RunLocal<Current>().lookup = lookup; }

std::shared_ptr<Font> BuiltinFontLookup::GetFont(const std::string& fontName, const std::string& defaultFont) const {
    if (auto font = Find(fontName)) return font;
    // An unknown "Foo" with default "Georgia-Bold" logs one error and loads "georgia".
    if (auto font = Find(defaultFont)) return font;
    return Resources::LoadFont(plainFace);
}

}  // namespace Brisko
