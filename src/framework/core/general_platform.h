#pragma once

#include <memory>

#include "engine/base/enum_names.h"
#include "framework/norvane.h"

namespace Norvane {

/// The families of devices, for settings that differ between them.
enum class GeneralPlatform {
    Other = -2,
    Any = -1,
    Unknown = 0,
    Android,
    iOS,
    Standalone,
    WebPlayer,
    WebGL,
    Playstation,
    Xbox,
    Tizen,
    Nintendo,
};
ENGINE_ENUM_NAMES(GeneralPlatform, Other, Any, Unknown, Android, iOS, Standalone, WebPlayer, WebGL, Playstation, Xbox,
                  Tizen, Nintendo)

/// Answers which family the program runs on. A build with an editor registers a subclass under the name below to say
/// what the editor is pretending to be.
class GeneralPlatform_VirtualMethods : public Object {
public:
    static constexpr const char* EDITOR_IMPLEMENTATION = "Norvane.GeneralPlatform_VirtualMethodsForEditor";

    /// The family that the program was built for.
    virtual GeneralPlatform GetActivePlatform_Runtime() const;
    /// The editor's answer; without an editor implementation, the runtime one, with a complaint.
    virtual GeneralPlatform GetActivePlatform_Editor();

    /// Puts the editor implementation in place of this base class, when there is one.
    static void ProvideEditorImplementation();
};

namespace GeneralPlatformUtils {

/// The implementation in use; the base class until an editor replaces it.
std::shared_ptr<GeneralPlatform_VirtualMethods>& VirtualMethods();

/// The program never runs inside an editor, so this is the runtime answer.
GeneralPlatform GetActivePlatform();

}  // namespace GeneralPlatformUtils
}  // namespace Norvane
