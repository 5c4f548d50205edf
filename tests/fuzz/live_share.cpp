// Messages of a party as other devices send them: each line of the input is one text from the meeting. Every text is
// read, written back and read again, and handed to a live-share session that has started a party (first byte even)
// or joined one (odd) in a running world.

#include "content/remote/game_statics.h"
#include "engine/base/application.h"
#include "engine/base/random.h"
#include "engine/base/setting.h"
#include "engine/base/time.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "fuzz_input.h"
#include "liveshare/bridge_session.h"
#include "liveshare/live_share_game.h"
#include "liveshare/transactions.h"

using namespace Engine;
using namespace Ostrel;

namespace {

constexpr float frameSeconds = 1.0f / 60;

const Fuzz::ScratchFolder scratch;

/// A meeting of this device and strangers whose texts are the input.
class StrangersMeeting final : public MeetingChannel {
public:
    explicit StrangersMeeting(bool partyRunning) : partyRunning(partyRunning) {}

    Status GetMeetingStatus() const override { return partyRunning ? Status::PartyRunning : Status::NoParty; }
    bool InCoDoingSession() const override { return inParty; }
    int GetMeetingInfo() const override { return 2; }
    bool Connect() override { return inParty = partyRunning = true; }
    void Disconnect() override { inParty = false; }
    void SendMessage(const std::string& text) override { CheckRoundTrip(text); }

    /// What this game writes must read as itself.
    static void CheckRoundTrip(const std::string& text) {
        const auto read = ReadTransaction(text);
        if (!read) return;
        const std::string written = WriteTransaction(*read);
        const auto again = ReadTransaction(written);
        if (!again || WriteTransaction(*again) != written) Fuzz::Fault("a message reads back otherwise: " + written);
    }

private:
    bool partyRunning;
    bool inParty = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::QuietLog quiet;
    if (size == 0) return 0;
    const bool joins = data[0] % 2 == 1;
    std::string_view rest = Fuzz::Text(data + 1, size - 1);

    World world;
    Settings::Set(Application::dataDirSetting.Key(), scratch.Path().string());
    Time::Simulate(DateTime(2026, 6, 15, 12));
    Random::Seed(1);
    Brisko::GameStatics::Current().LiveShareServiceIsActive = true;

    const auto channel = std::make_shared<StrangersMeeting>(joins);
    Ref<LiveShareGame> session;
    {
        const Wiring wiring;
        const auto object = SceneObject::Create("Phone");
        session = object->Add<LiveShareGame>();
        session->bridgeSession = object->Add<BridgeSession>();
        session->bridgeSession->channel = channel;
    }
    world.Step(frameSeconds);
    if (joins) {
        session->JoinParty({"com.nq.Dovia.Brisko.Deck.Animals"});
    } else {
        session->StartParty({"com.nq.Dovia.Brisko.Deck.Animals"});
    }
    world.Step(frameSeconds);

    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string text(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        StrangersMeeting::CheckRoundTrip(text);
        channel->onMessage(text);
        world.Step(frameSeconds);
        if (session && session->State() != LiveShareState::NOT_IN_PARTY) {
            // The device's own moves, so that a message meets every state.
            if (session->Correct()) world.Step(frameSeconds);
        }
    }
    world.Step(1);
    return 0;
}
