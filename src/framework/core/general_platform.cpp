/*
 * Answers which device family the program runs on, through an implementation object held per run
 * that an editor build can replace. The runtime answer is fixed when the program is compiled. An
 * editor query first tries to swap the implementation by looking its class up by name, then asks
 * whatever is in the slot.
 */
#include "framework/core/general_platform.h"

#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "framework/data/reflection_utils.h"

namespace Norvane {
namespace {

struct SharedVirtualMethods {
    std::shared_ptr<GeneralPlatform_VirtualMethods> methods = std::make_shared<GeneralPlatform_VirtualMethods>();
};

// The order matters: Android builds also define __linux__ and iOS builds also define __APPLE__, so
// both would come out as Standalone if that test came first.
GeneralPlatform BuiltFor() {
#if defined(__ANDROID__)
    return GeneralPlatform::Android;
#elif defined(__TIZEN__)
    return GeneralPlatform::Tizen;
#elif defined(__EMSCRIPTEN__)
    return GeneralPlatform::WebGL;
#elif defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__) || defined(__ENVIRONMENT_TV_OS_VERSION_MIN_REQUIRED__)
    return GeneralPlatform::iOS;
#elif defined(__linux__) || defined(__APPLE__) || defined(_WIN32)
    return GeneralPlatform::Standalone;
#else
    return GeneralPlatform::Unknown;
#endif
}

// Compares the exact type, so a subclass counts as a replacement; null counts as the base class
// and lets the lookup run.
bool IsBaseClass(const GeneralPlatform_VirtualMethods* methods) {
    return !methods || &methods->GetType() == &TypeOf<GeneralPlatform_VirtualMethods>();
}

}  // namespace

GeneralPlatform GeneralPlatform_VirtualMethods::GetActivePlatform_Runtime() const { return BuiltFor(); }

GeneralPlatform GeneralPlatform_VirtualMethods::GetActivePlatform_Editor() {
    ProvideEditorImplementation();
    const auto& methods = GeneralPlatformUtils::VirtualMethods();
    // If the slot still holds this object, the call at the end would recurse without end.
    if (!methods || methods.get() == this) {
        Log::Error("Wrong call of GetActivePlatform_Editor");
        return GetActivePlatform_Runtime();
    }
    return methods->GetActivePlatform_Editor();
}

void GeneralPlatform_VirtualMethods::ProvideEditorImplementation() {
    auto& methods = GeneralPlatformUtils::VirtualMethods();
    if (!IsBaseClass(methods.get())) return;
    const Type* editor = ReflectionUtils::FindType(EDITOR_IMPLEMENTATION);
    if (!editor) return Log::Error("No {0} class found.", EDITOR_IMPLEMENTATION);
    methods = ReflectionUtils::Construct(*editor, {}, {})
                  .TryAs<std::shared_ptr<GeneralPlatform_VirtualMethods>>()
                  .value_or(nullptr);
    // A failed cast leaves the slot null; GetActivePlatform then falls back to BuiltFor.
    if (!methods) Log::Error("GeneralPlatformUtils.virtualMethods is null");
}

namespace GeneralPlatformUtils {

std::shared_ptr<GeneralPlatform_VirtualMethods>& VirtualMethods() { return RunLocal<SharedVirtualMethods>().methods; }

GeneralPlatform GetActivePlatform() {
    const auto methods = VirtualMethods();
    return methods ? methods->GetActivePlatform_Runtime() : BuiltFor();
}

}  // namespace GeneralPlatformUtils
}  // namespace Norvane
