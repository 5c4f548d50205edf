#pragma once

#include "engine/base/setting.h"
#include "product/brisko.h"

/// The milestones that the attribution service counts. Their tokens are settings of the deployment.
namespace Brisko::CustomAdjustEvent {

extern const Setting<std::string> APP_LAUNCH;
extern const Setting<std::string> INITIAL_OPEN;
extern const Setting<std::string> ONE_ROUND_COMPLETE;
extern const Setting<std::string> TEN_ROUNDS_COMPLETE;
extern const Setting<std::string> FIFTY_ROUNDS_COMPLETE;
extern const Setting<std::string> SAVE_SHARE_VIDEO;

void Track(const Setting<std::string>& token);

}  // namespace Brisko::CustomAdjustEvent
