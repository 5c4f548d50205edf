#include "tools/debug/debug_buttons.h"

#include "engine/base/application.h"
#include "engine/base/setting.h"
#include "engine/scene/component.h"
#include "engine/services/reporting_clients.h"
#include "engine/storage/files.h"
#include "support/world_test.h"

using namespace Brisko;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class DebugButtonsTest : public Testing::WorldTest {
protected:
    /// Calls a button's handler as its control would: what it throws is the hook's to log.
    template <class T>
    void Press(const Ref<T>& button, void (T::*press)()) {
        Guarded([&] { (*button.*press)(); }, "a debug button");
    }
};

}  // namespace

TEST_F(DebugButtonsTest, ThePermissionTestAsksOnlyForWhatIsMissing) {
    const auto button = Spawn<GenericDebugButton>();
    for (const char* key : {"permissions.camera", "permissions.microphone", "permissions.storage"}) {
        Settings::Set(key, true);
    }
    Press(button, &GenericDebugButton::OnPermissionsTest);
    EXPECT_THAT(log.Take(LogKind::Log), ElementsAre("[Permissions Debug Button] All permissions already granted"));

    Settings::Set("permissions.microphone", false);
    Press(button, &GenericDebugButton::OnPermissionsTest);
    EXPECT_THAT(log.Take(LogKind::Log),
                ElementsAre("[Permissions Debug Button] Request Permissions: ",
                            "[Permissions Debug Button] Permission: android.permission.RECORD_AUDIO"));
    EXPECT_THAT(log.Take(LogKind::Error),
                ElementsAre("Permission denied and don't ask again for: android.permission.RECORD_AUDIO"));
}

TEST_F(DebugButtonsTest, TheCrashTestSendsOneHandledAndOneUnhandledError) {
    CrashClient::Shared().SetCollectionEnabled(true);
    Press(Spawn<FirebaseDebugButton>(), &FirebaseDebugButton::OnCrashlyticsTest);
    CrashClient::Shared().SetCollectionEnabled(false);

    EXPECT_THAT(log.Take(LogKind::Log), ElementsAre("IsCrashlyticsCollectionEnabled True"));
    EXPECT_THAT(log.Take(LogKind::Exception), ElementsAre(HasSubstr("TEST 2")));
    const std::string reports = ReadTextFile(Application::PersistentDataPath() / "reports" / "crashes.jsonl");
    EXPECT_THAT(reports, HasSubstr("TEST 1"));
    EXPECT_THAT(reports, HasSubstr("TEST 2"));
}
