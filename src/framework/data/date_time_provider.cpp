/*
 * Keeps one clock reading in run-local state and reads the clock again only when the frame count
 * differs from the kept one.
 */
#include "framework/data/date_time_provider.h"

#include "engine/base/run_local.h"
#include "engine/base/time.h"

namespace Norvane::DateTimeProvider {
namespace {

struct Sample {
    int frame = -1;
    DateTime time;
};

}  // namespace

DateTime GetTimeNow() {
    auto& sample = RunLocal<Sample>();
    if (sample.frame != Time::FrameCount()) sample = {Time::FrameCount(), DateTime::Now()};
    return sample.time;
}

}  // namespace Norvane::DateTimeProvider
