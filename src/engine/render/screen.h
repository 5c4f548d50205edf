#pragma once

#include "engine/base/callback_list.h"
#include "engine/base/geometry.h"

/// The size in pixels of the upright picture that the game draws, however the window shows it. 720x1280 until set.
namespace Engine::Screen {

int Width();
int Height();
Vec2 Size();
void SetSize(int width, int height);
/// Raised after the size has changed.
CallbackList<>& OnResize();

}  // namespace Engine::Screen
