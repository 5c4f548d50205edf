#pragma once

#include "app/common/brisko.h"
#include "engine/device/device.h"

namespace Brisko::CCPAUtil {

/// Whether the California privacy rules apply to this player.
inline bool IsCCPAValid() { return Device::LocaleCountry() == "US"; }

}  // namespace Brisko::CCPAUtil
