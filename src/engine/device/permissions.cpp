/*
 * Sorts permissions into three groups, each with a setting and a stored preference, and asks the
 * player about those that neither decides. A setting that is set wins over a stored grant, both in
 * IsGranted and in Request. Request answers the decided permissions while it walks the list and
 * puts the rest into a single dialog. A refusal is not stored, so a later request asks again.
 */
#include "engine/device/permissions.h"

#include "engine/base/run_local.h"
#include "engine/base/setting.h"
#include "engine/device/system_dialog.h"
#include "engine/storage/preferences.h"

namespace Engine::Permissions {
namespace {

/// What the player grants in one piece.
struct Group {
    Setting<bool> setting;  // its key is also the preference that remembers a grant
    const char* english;
    const char* spanish;

    // The presence of the preference is what counts, not its value.
    bool IsGranted() const { return setting.IsSet() ? setting.Get() : Preferences::HasKey(setting.Key()); }
};

const Group cameraGroup{Setting<bool>("permissions.camera"), "your camera", "tu cámara"};
const Group microphoneGroup{Setting<bool>("permissions.microphone"), "your microphone", "tu micrófono"};
const Group storageGroup{Setting<bool>("permissions.storage"), "your photos and videos", "tus fotos y vídeos"};

// A name that is neither the camera's nor the microphone's counts as storage, an unknown one
// included.
const Group& GroupOf(const std::string& permission) {
    if (permission == camera) return cameraGroup;
    return permission == recordAudio ? microphoneGroup : storageGroup;
}

struct OpenRequest {
    Ref<SystemDialog> dialog;
};

/// "a, b and c".
std::string Enumerate(std::vector<std::string> things) {
    // Needs at least one thing, since back() has no meaning on an empty list; Request returns
    // early when there is nothing to ask.
    const std::string last = things.back();
    things.pop_back();
    return things.empty() ? last : Join(things, ", ") + SystemDialog::Say(" and ", " y ") + last;
}

void Tell(const Callback<const std::string&>& answer, const std::vector<std::string>& permissions) {
    if (!answer) return;
    for (const std::string& permission : permissions) answer(permission);
}

}  // namespace

bool IsGranted(const std::string& permission) { return GroupOf(permission).IsGranted(); }

// NOLINTNEXTLINE(performance-unnecessary-value-param): callbacks, taken by value like every other
void Request(const std::vector<std::string>& permissions, Answers answers) {
    std::vector<std::string> keys;
    std::vector<std::string> things;
    std::vector<std::string> asked;
    for (const std::string& permission : permissions) {
        const Group& group = GroupOf(permission);
        if (group.setting.IsSet()) {
            Tell(group.setting.Get() ? answers.onGranted : answers.onDeniedAndDontAskAgain, {permission});
            continue;
        }
        if (group.IsGranted()) {
            Tell(answers.onGranted, {permission});
            continue;
        }
        asked.push_back(permission);
        // Images and video share the storage group: both permissions get an answer, but the
        // question names the group once.
        if (std::ranges::count(keys, group.setting.Key()) > 0) continue;
        keys.push_back(group.setting.Key());
        things.push_back(SystemDialog::Say(group.english, group.spanish));
    }
    auto& dialog = RunLocal<OpenRequest>().dialog;
    if (keys.empty()) return;
    // A request made while a dialog is up is refused, not queued. It gets the plain denial, so the
    // caller may try again.
    if (dialog && dialog->IsActiveAndEnabled()) return Tell(answers.onDenied, asked);

    // The back key is an answer too: no.
    dialog = SystemDialog::Open(SystemDialog::Say("Your permission", "Tu permiso"),
                                Unowned([asked, answers] { Tell(answers.onDenied, asked); }));
    dialog->AddMessage(Format(SystemDialog::Say("May Brisko use {0}?", "¿Puede Brisko usar {0}?"), Enumerate(things)));
    // Granted before the dialog closes, since the game looks again as soon as it has the focus back.
    const auto allow = dialog->AddButton(SystemDialog::Say("Allow", "Permitir"), SystemDialog::Emphasis::Main, nullptr);
    // Assigned over the handler that AddButton installed, because that one would close the dialog
    // before the keys are stored.
    allow->onClick = Bind(dialog, [dialog, keys, asked, answers] {
        for (const std::string& key : keys) Preferences::SetInt(key, 1);
        dialog->CloseWith(&Preferences::Save);
        Tell(answers.onGranted, asked);
    });
    dialog->AddButton(SystemDialog::Say("Don't allow", "No permitir"), SystemDialog::Emphasis::Quiet,
                      Bind(dialog, [asked, answers] { Tell(answers.onDenied, asked); }));
}

}  // namespace Engine::Permissions
