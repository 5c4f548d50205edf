#pragma once

#include "engine/base/color.h"
#include "engine/base/curve.h"
#include "engine/base/geometry.h"
#include "product/brisko.h"

/// The one look of the game. Lengths are units of the 720x1280 reference canvas.
namespace Brisko::Scenes::Theme {

inline const Vec2 referenceSize{720, 1280};

inline constexpr Color ink = Color::FromRgb(0x1B1240);      // text on light
inline constexpr Color softInk = Color::FromRgb(0x554A80);  // quieter text on light
inline constexpr Color night = Color::FromRgb(0x2A1A6B);    // behind everything
inline constexpr Color grape = Color::FromRgb(0x4A2FBD);    // raised on night
inline constexpr Color lilac = Color::FromRgb(0xD9D0FF);    // quieter text on night; quiet buttons on cream
inline constexpr Color cream = Color::FromRgb(0xFFF8EC);    // cards and popups
inline constexpr Color sun = Color::FromRgb(0xFFC933);      // the main thing to tap
inline constexpr Color coral = Color::FromRgb(0xFF6B6B);    // the accents take ink text
inline constexpr Color sky = Color::FromRgb(0x3DB8FF);
inline constexpr Color mint = Color::FromRgb(0x35D6A0);
inline constexpr Color bubblegum = Color::FromRgb(0xFF8AD1);
inline constexpr Color correct = Color::FromRgb(0x08803F);  // these two take white text
inline constexpr Color pass = Color::FromRgb(0xC8430A);
inline constexpr Color white = Color::White();
inline constexpr Color shadow = Color::FromRgb(0x0E0826, 0.35f);
inline constexpr Color veil = Color::FromRgb(0x0E0826, 0.7f);

inline constexpr float margin = 32;  // from the screen's edge
inline constexpr float gap = 24;
inline constexpr float touchTarget = 88;
inline constexpr float buttonHeight = 104;
inline constexpr float smallRadius = 20;
inline constexpr float cardRadius = 32;
inline constexpr float panelRadius = 48;

/// The sorting orders of the screen's canvases.
namespace Layer {
inline constexpr int menu = 0;
inline constexpr int menuOverlay = 5;
inline constexpr int details = 10;
inline constexpr int round = 20;
inline constexpr int liveShare = 30;
inline constexpr int loading = 40;
inline constexpr int popups = 50;
}  // namespace Layer

struct TextStyle {
    const char* font;
    float size;
    Color color = ink;

    constexpr TextStyle In(Color other) const { return {font, size, other}; }
    constexpr TextStyle Sized(float other) const { return {font, other, color}; }
};

inline constexpr TextStyle hero{"display", 120};
inline constexpr TextStyle title{"display", 68};
inline constexpr TextStyle heading{"display", 50};
inline constexpr TextStyle action{"display", 42};
inline constexpr TextStyle body{"body", 32};
inline constexpr TextStyle caption{"body", 26};

struct PanelStyle {
    Color color;
    float radius = 0;
    float elevation = 0;  // how far its shadow falls

    constexpr PanelStyle In(Color other) const { return {other, radius, elevation}; }
};

inline constexpr PanelStyle backdrop{night};
inline constexpr PanelStyle popup{cream, panelRadius, 12};
inline constexpr PanelStyle card{cream, cardRadius, 8};
inline constexpr PanelStyle raised{grape, cardRadius};

// Motion: seconds, and curves from (0, 0) to (1, 1).
inline constexpr float quick = 0.2f;
inline constexpr float normal = 0.3f;
inline constexpr float slow = 0.4f;

inline AnimationCurve Linear() { return AnimationCurve::Linear(0, 0, 1, 1); }
inline AnimationCurve Smooth() { return AnimationCurve::EaseInOut(0, 0, 1, 1); }
inline AnimationCurve Accelerate() { return {{{0, 0, 0, 0}, {1, 1, 2, 2}}}; }
inline AnimationCurve Decelerate() { return {{{0, 0, 3, 3}, {1, 1, 0, 0}}}; }
/// Overshoots a little and settles.
inline AnimationCurve Spring() { return {{{0, 0, 3, 3}, {0.6f, 1.06f, 0, 0}, {1, 1, 0, 0}}}; }

/// The same motion from 1 to 0, as a tween's out phase needs it.
inline AnimationCurve Falling(AnimationCurve curve) {
    for (Keyframe& key : curve.keys) key = {key.time, 1 - key.value, -key.inTangent, -key.outTangent};
    return curve;
}

}  // namespace Brisko::Scenes::Theme
