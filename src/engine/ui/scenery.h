#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/ui/graphic.h"

// Properties of solid scenery that the framework can animate. The canvas is flat and draws none of them.
namespace Engine {

class MeshFilter final : public Component {
public:
    std::vector<Vec3> vertices;
    std::vector<Color> colors;  // one a vertex, or none
};

class Light final : public Component {
public:
    Color color = Color::White();
};

class SphereCollider final : public Component {
public:
    float radius = 0.5f;
};

/// The graphic's material, copied first if others share it; empty without a graphic or a material.
inline Ref<Material> OwnMaterial(const Ref<Graphic>& graphic) {
    if (!graphic) return {};
    if (graphic->material.use_count() > 1) graphic->material = std::make_shared<Material>(*graphic->material);
    return graphic->material;
}

}  // namespace Engine
