#pragma once

#include "engine/base/date_time.h"
#include "engine/base/run_local.h"
#include "framework/core/time_utils.h"

namespace Norvane {

class ITimeSource {
public:
    virtual ~ITimeSource() = default;
    virtual DateTime GetTime() = 0;
};

/// The system clock, in UTC.
class SystemTimeSource final : public Object, public ITimeSource {
public:
    static SystemTimeSource& Instance() { return RunLocal<SystemTimeSource>(); }
    DateTime GetTime() override { return DateTime::UtcNow(); }
};

/// The system clock, read once a frame, in local time.
class FrameTimeSource final : public Object, public ITimeSource {
public:
    static FrameTimeSource& Instance() { return RunLocal<FrameTimeSource>(); }
    /// Takes this frame's reading now, unless it has been taken.
    void Update() { TimeUtils::CurrentFrameTime(); }
    DateTime GetTime() override { return TimeUtils::CurrentFrameTime().ToLocalTime(); }
};

/// A clock that shows whatever it was set to.
class FakeTimeSource final : public Object, public ITimeSource {
public:
    explicit FakeTimeSource(DateTime time = {}) : time(time) {}
    void SetTime(DateTime value) { time = value; }
    DateTime GetTime() override { return time; }

private:
    DateTime time;
};

}  // namespace Norvane
