#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Shows, and lets touches reach, only the part of its object's descendants that lies within the object's rectangle.
/// Of several rounded or slanted masks above one graphic, the outer ones cut only to their bounding boxes.
class Mask final : public Component {
public:
    explicit Mask(float cornerRadius = 0) : cornerRadius(cornerRadius) {}

    float cornerRadius;
};

}  // namespace Engine
