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

/// Whether the window is wider than the picture, which then stands in its middle like a column, between bars: a
/// desktop's landscape window showing the menu. False until the window says so.
bool HasRoomBeside();
void SetRoomBeside(bool roomBeside);

}  // namespace Engine::Screen
