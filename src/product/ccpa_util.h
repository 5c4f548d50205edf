#pragma once

#include "engine/device/device.h"
#include "product/brisko.h"

namespace Brisko::CCPAUtil {

/// Whether the California privacy rules apply to this player.
inline bool IsCCPAValid() { return Device::LocaleCountry() == "US"; }

}  // namespace Brisko::CCPAUtil
