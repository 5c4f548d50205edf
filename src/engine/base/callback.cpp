#include "engine/base/callback.h"

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace Engine::Detail {

CallPin::CallPin(const Binding& binding) : closure(binding.closure) {
    if (!binding.anchor) return;
    if (!binding.anchor->object) {
        alive = false;
        return;
    }
    const auto owner = binding.anchor->object->weak_from_this();
    target = owner.lock();
    // Without an owner the target is on the stack or in its constructor; with a former owner it is in its destructor.
    const std::weak_ptr<Object> none;
    alive = target || !(owner.owner_before(none) || none.owner_before(owner));
}

void ThrowArgumentMismatch(const std::type_info& given, const std::type_info& wanted) {
    throw Error::InvalidCast(
        Format("A callback that takes '{0}' was given '{1}'.", DottedName(wanted), DottedName(given)));
}

}  // namespace Engine::Detail
