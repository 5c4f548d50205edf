/*
 * Defines the milestone tokens as settings and sends the one a caller picks to the shared
 * attribution client.
 */
#include "product/custom_adjust_event.h"

#include "engine/services/reporting_clients.h"

namespace Brisko::CustomAdjustEvent {

const Setting<std::string> APP_LAUNCH("attribution.app-launch", "launch");
const Setting<std::string> INITIAL_OPEN("attribution.initial-open", "opened");
const Setting<std::string> ONE_ROUND_COMPLETE("attribution.one-round", "rnd001");
const Setting<std::string> TEN_ROUNDS_COMPLETE("attribution.ten-rounds", "rnd010");
const Setting<std::string> FIFTY_ROUNDS_COMPLETE("attribution.fifty-rounds", "rnd050");
const Setting<std::string> SAVE_SHARE_VIDEO("attribution.video-shared", "shared");

// The token is read at each call, and repeats are not filtered here, so a once-only milestone is
// the caller's duty.
void Track(const Setting<std::string>& token) { AttributionClient::Shared().TrackEvent(token.Get()); }

}  // namespace Brisko::CustomAdjustEvent
