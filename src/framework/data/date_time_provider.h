#pragma once

#include "engine/base/date_time.h"
#include "framework/norvane.h"

namespace Norvane::DateTimeProvider {

/// The local time, read once a frame, so that all code of one frame compares against the same instant.
DateTime GetTimeNow();

}  // namespace Norvane::DateTimeProvider
