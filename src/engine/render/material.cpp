/*
 * Keeps uniforms under a hash of their names, so a name and its id reach the same value.
 */
#include "engine/render/material.h"

#include "engine/base/text.h"

namespace Engine {

int Material::PropertyToId(std::string_view name) { return TextHash(name); }

Vec4 Material::GetVector(Property property) const {
    const auto found = uniforms.find(property.id);
    return found == uniforms.end() ? Vec4() : found->second;
}

Color Material::GetColor(Property property) const {
    // `GetVector` would give zeros here, which is a transparent black.
    if (!uniforms.contains(property.id)) return Color::White();
    const Vec4 value = GetVector(property);
    return {value.x, value.y, value.z, value.w};
}

}  // namespace Engine
