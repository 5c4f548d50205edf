#pragma once

#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope on arrival
    float outTangent = 0;  // slope on leaving
};

/// A smooth curve through keys that are ordered by time. It holds its end values outside them, and is 0 without any.
struct AnimationCurve {
    std::vector<Keyframe> keys;

    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
    bool IsEmpty() const { return keys.empty(); }
};

}  // namespace Engine
