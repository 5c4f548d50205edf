#include "engine/base/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/base/error.h"
#include "engine/base/run_local.h"
#include "engine/base/text.h"
#include "engine/base/type.h"

namespace Engine {
namespace {

struct HeldWork {
    std::unordered_map<const Object*, std::shared_ptr<Object>> owners;
};

}  // namespace

Object::~Object() {
    if (anchor) anchor->object = nullptr;
}

const Type& Object::GetType() const { return Type::Of(typeid(*this)); }

std::string Object::ToString() const { return GetType().FullName(); }

std::int32_t Object::GetHashCode() const {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(this) / alignof(Object));
}

const std::shared_ptr<Anchor>& Object::GetAnchor() const {
    if (!anchor) anchor = std::make_shared<Anchor>(Anchor{const_cast<Object*>(this)});
    return anchor;
}

void Object::Expire() { GetAnchor()->object = nullptr; }

void InFlight::Hold(Object& work) {
    if (auto owner = Pin(&work)) RunLocal<HeldWork>().owners.try_emplace(&work, std::move(owner));
}

std::shared_ptr<Object> InFlight::Release(Object& work) {
    auto node = RunLocal<HeldWork>().owners.extract(&work);
    return node ? std::move(node.mapped()) : nullptr;
}

std::string DottedName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return ReplaceAll(ReplaceAll(name ? name.get() : type.name(), "(anonymous namespace)::", ""), "::", ".");
}

void ThrowNullReference(const std::type_info& pointerType) {
    throw Error::NullReference(
        Format("The {0} is missing or was destroyed.", ReplaceAll(DottedName(pointerType), "*", "")));
}

}  // namespace Engine
