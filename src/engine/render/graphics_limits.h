#pragma once

namespace Engine::Graphics {

/// The widest texture the drawing context takes, in pixels; without a context, the least that every one takes.
int MaxTextureSize();

}  // namespace Engine::Graphics
