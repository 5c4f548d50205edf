/*
 * Finds extremes, rounds, scales and averages numbers, projects points onto lines and walks square
 * rings of cells. Shared work sits in private templates that take a comparison: it makes Best a
 * minimum or a maximum, and ScaleTo a fit or a fill. The projections build on one another, from
 * ray to line to segment.
 */
#include "framework/collections/math_utils.h"

#include <array>

#include "engine/base/random.h"

namespace Norvane::MathUtils {
namespace {

template <class T, class Better>
T Best(std::span<const T> input, Better better) {
    return input.empty() ? std::numeric_limits<T>::quiet_NaN() : *std::ranges::min_element(input, better);
}

template <int N>
std::pair<Vec<N>, Vec<N>> Corners(std::span<const Vec<N>> points) {
    // MinMax throws for no points, so the vector forms of Min and Max throw where the number forms
    // return a value.
    std::pair<Vec<N>, Vec<N>> corners;
    MinMax(corners.first, corners.second, points);
    return corners;
}

template <class MissesTarget>
Vec2 ScaleTo(Vec2 source, Vec2 target, MissesTarget missesTarget) {
    if (std::abs(source.x) <= Epsilon || std::abs(source.y) <= Epsilon) return source;
    // Widths are matched first, heights only if that misses. For 200x100 and a target of 100x100
    // this is 100x50: fitting keeps it, as 50 is not above 100, while filling finds it too low and
    // takes 200x100.
    const Vec2 sameWidth(target.x, source.y * (target.x / source.x));
    if (!missesTarget(sameWidth.y, target.y)) return sameWidth;
    return {sameWidth.x * (target.y / sameWidth.y), target.y};
}

}  // namespace

float Min(std::span<const float> input) { return Best(input, std::less()); }
float Max(std::span<const float> input) { return Best(input, std::greater()); }
int Min(std::span<const int> input) { return Best(input, std::less()); }
int Max(std::span<const int> input) { return Best(input, std::greater()); }
Vec2 Min(std::span<const Vec2> points) { return Corners<2>(points).first; }
Vec2 Max(std::span<const Vec2> points) { return Corners<2>(points).second; }
Vec3 Min(std::span<const Vec3> points) { return Corners<3>(points).first; }
Vec3 Max(std::span<const Vec3> points) { return Corners<3>(points).second; }

float RoundTo(float a, float b) { return std::abs(b) <= Epsilon ? 0 : std::nearbyint(a / b) * b; }
Vec2 RoundTo(Vec2 a, float b) { return std::abs(b) <= Epsilon ? Vec2() : Round(a * (1 / b)) * b; }
Vec3 RoundTo(Vec3 a, float b) { return Round(a * (1 / b)) * b; }

Vec2 RandomNormal2() {
    const float angle = Random::Range(-pi, pi);
    return {std::cos(angle), std::sin(angle)};
}

Vec2 RandomNormal3() {
    // A uniformly turned vector is uniform on its sphere, and so is its height.
    const float height = Random::Range(-1.0f, 1.0f);
    // (1, 1, 1) has length sqrt(3), so `height` is a share of that length, and the circle at this
    // height has the radius used here: 1.5 for a height of 0.5.
    return RandomNormal2() * std::sqrt(3 * (1 - height * height));
}

Vec2 ScaleToFit(Vec2 source, Vec2 target) { return ScaleTo(source, target, std::greater()); }
Vec2 ScaleToFill(Vec2 source, Vec2 target) { return ScaleTo(source, target, std::less()); }

int GetPowerOfTwo(int input, bool closest) {
    if (input > 1 << 30) throw Error::ArgumentOutOfRange("input");
    if (input <= 1) return 1;
    const auto above = static_cast<int>(std::bit_ceil(static_cast<unsigned>(input)));
    const int below = above / 2;
    // 5 lies between 4 and 8 and gives 4; 6 is equally far from both, and a tie goes up.
    return closest && input - below < above - input ? below : above;
}

int DivideFloor(int a, int b) {
    if (b == 0) throw Error::InvalidArgument("Division by zero.", "b");
    // 64 bits hold the one quotient that int cannot, -2147483648 / -1, which would be undefined in
    // int.
    return static_cast<int>(std::int64_t{a} / b);
}

int DivideCeil(int a, int b) {
    const int quotient = DivideFloor(a, b);
    if (std::int64_t{a} % b == 0) return quotient;
    return quotient + ((a < 0) == (b < 0) ? 1 : -1);
}

void FairCompareDebug(float epsilon) {
    if (epsilon < 0) throw Error::ArgumentOutOfRange("epsilon", "value can't be negative");
}

double AccurateAvarge(std::span<const double> samples) {
    return AccurateAvarge(samples, 0, static_cast<int>(samples.size()) - 1);
}

double AccurateAvarge(std::span<const double> samples, int begin, int end) {
    if (begin < 0 || std::max(begin, end) >= std::ssize(samples)) throw Error::IndexOutOfRange();
    if (end <= begin) return samples[begin];
    const int middle = begin + (end - begin) / 2;
    // The halves can differ in size, so each counts by its share: for 1, 2, 6 the first half
    // averages 1.5, and 1.5 * 2/3 + 6 * 1/3 is 3.
    const double firstShare = static_cast<double>(middle - begin + 1) / (end - begin + 1);
    return AccurateAvarge(samples, begin, middle) * firstShare +
           AccurateAvarge(samples, middle + 1, end) * (1 - firstShare);
}

Vec3 CastOnRay(Vec3 origin, Vec3 normal, Vec3 pointToCast) {
    // The dot product is a signed distance, so points behind `origin` get their foot there too. A
    // zero direction, which CastOnLine passes for two equal points, gives `origin`.
    return glm::dot(normal, normal) > Epsilon ? origin + normal * glm::dot(normal, pointToCast - origin) : origin;
}

Vec3 CastOnLine(Vec3 linePointA, Vec3 linePointB, Vec3 pointToCast) {
    return CastOnRay(linePointA, AccurateNormalized(linePointB - linePointA), pointToCast);
}

Vec4 CastOnSegment(Vec3 a, Vec3 b, Vec3 pointToCast) {
    // The foot lies on the line, so clamping it to the box of both ends lands on an end when it is
    // beyond: from (0, 0, 0) to (2, 4, 0), a foot at (3, 6, 0) becomes (2, 4, 0).
    return {glm::clamp(CastOnLine(a, b, pointToCast), glm::min(a, b), glm::max(a, b)), 0};
}

Bounds TransformBounds(const Mat4& matrix, const Bounds& bounds) {
    Bounds result{Vec3(matrix * Vec4(bounds.center, 1)), Vec3()};
    // Absolute values add up the farthest reach of each turned axis: extents (1, 2, 3) rotated by
    // 90 degrees about z become (2, 1, 3).
    for (int axis = 0; axis < 3; ++axis) result.extents += glm::abs(Vec3(matrix[axis]) * bounds.extents[axis]);
    return result;
}

}  // namespace Norvane::MathUtils

namespace Norvane::MathAlgorithms {

void Maze(int centerX, int centerY, int minRadius, int maxRadius, const Action2D& action) {
    if (minRadius > maxRadius) return;
    bool stop = false;
    if (minRadius <= 0) action(centerX, centerY, stop);

    constexpr std::array<std::pair<int, int>, 4> sides = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    // 64 bits let the radius step past the largest int, which the endless overload passes as
    // `maxRadius`.
    for (std::int64_t radius = std::max(minRadius, 1); radius <= maxRadius && !stop; ++radius) {
        for (const auto& [alongX, alongY] : sides) {
            for (std::int64_t step = -radius; step <= radius && !stop; ++step) {
                // At radius 1 the first side runs x from -1 to 1 at y -1, the second y from -1 to
                // 1 at x 1, both relative to the centre.
                action(static_cast<int>(centerX + alongX * step + alongY * radius),
                       static_cast<int>(centerY + alongY * step - alongX * radius), stop);
            }
        }
    }
}

void Maze(int centerX, int centerY, const Action2D& action) {
    Maze(centerX, centerY, 0, std::numeric_limits<int>::max(), action);
}

float SegmentDistance(Vec3 a, Vec3 b, Vec3 p) {
    const float squaredLength = glm::dot(b - a, b - a);
    // The quotient is the foot's place between the ends, 0 at `a` and 1 at `b`. Equal ends would
    // divide by 0, so `a` itself is used.
    return glm::distance(p, squaredLength == 0 ? a : Lerp(a, b, glm::dot(p - a, b - a) / squaredLength));
}

}  // namespace Norvane::MathAlgorithms
