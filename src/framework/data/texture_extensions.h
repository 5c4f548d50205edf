#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "framework/norvane.h"

/// Textures made from colours.
namespace Norvane::TextureExtensions {

inline constexpr int MIN_TEXTURE_DIMENSION = 1;

void CheckTextureSize(int width, int height);
std::shared_ptr<Texture> GetColorTexture(int width, int height, Color color);
/// The first pixel has the first colour.
std::shared_ptr<Texture> GetCheckerTexture(int width, int height, int columns, int rows, Color first, Color second);

}  // namespace Norvane::TextureExtensions

/// Resizes a readable RGBA texture in place. The "async" forms share the rows among the cores, and return when done.
namespace Norvane::TextureScale {

void PerformScale(Texture& texture, int newWidth, int newHeight, bool bilinear, bool threaded);

inline void Point(Texture& texture, int width, int height) { PerformScale(texture, width, height, false, false); }
inline void Bilinear(Texture& texture, int width, int height) { PerformScale(texture, width, height, true, false); }
inline void AsyncPoint(Texture& texture, int width, int height) { PerformScale(texture, width, height, false, true); }
inline void AsyncBilinear(Texture& texture, int width, int height) { PerformScale(texture, width, height, true, true); }

}  // namespace Norvane::TextureScale
