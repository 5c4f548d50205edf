#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace Engine {

enum class Shader {
    /// The graphic as it is, multiplied by "_Color"; `mainTexture` stands in for its picture.
    Default,
    /// What lies behind the graphic's rectangle, blurred by "_Size" (0 draws nothing, 175 is strong) and multiplied by
    /// the graphic's colour.
    Blur,
};

/// A shader with values for its uniforms. Graphics that share one change together; copy it to change one alone.
class Material final : public Object {
public:
    explicit Material(Shader shader = Shader::Default) : shader(shader) {}

    /// A uniform's name or its id.
    struct Property {
        Property(int id) : id(id) {}
        Property(const char* name) : id(PropertyToId(name)) {}
        Property(const std::string& name) : id(PropertyToId(name)) {}
        int id;
    };
    static int PropertyToId(std::string_view name);

    Shader shader;
    std::shared_ptr<Texture> mainTexture;

    /// A uniform that was never set reads as zero, a colour as white.
    Vec4 GetVector(Property property) const;
    float GetFloat(Property property) const { return GetVector(property).x; }
    int GetInt(Property property) const { return SaturateTo(GetFloat(property)); }
    Color GetColor(Property property = "_Color") const;
    void SetVector(Property property, Vec4 value) { uniforms[property.id] = value; }
    void SetFloat(Property property, float value) { SetVector(property, {value, 0, 0, 0}); }
    void SetInt(Property property, int value) { SetFloat(property, static_cast<float>(value)); }
    void SetColor(Property property, Color value) { SetVector(property, {value.r, value.g, value.b, value.a}); }

private:
    std::map<int, Vec4> uniforms;
};

}  // namespace Engine
