/*
 * Keeps a table with one `Type` per class for the whole run, each made on the first request, so
 * that types can be compared by address. `Of` makes an entry that stays unknown to `Find` until
 * `Register` lists that same entry. One mutex guards both the table and the list.
 */
#include "engine/base/type.h"

#include <cxxabi.h>

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Engine {
namespace {

struct TypeTable {
    std::mutex mutex;
    // Callers keep references into this map; its nodes stay put when it grows.
    std::unordered_map<std::type_index, Type> all;
    std::vector<const Type*> registered;
};

TypeTable& Table() {
    static TypeTable table;
    return table;
}

}  // namespace

Type::Type(const std::type_info& info) : info(info), fullName(DottedName(info)) {}

const Type& Type::Of(const std::type_info& info) {
    const std::scoped_lock lock(Table().mutex);
    return Table().all.try_emplace(info, info).first->second;
}

Type& Type::Register(const std::type_info& info) {
    const std::scoped_lock lock(Table().mutex);
    Type& type = Table().all.try_emplace(info, info).first->second;
    if (std::ranges::count(Table().registered, &type) == 0) Table().registered.push_back(&type);
    return type;
}

std::vector<const Type*> Type::Registered() {
    const std::scoped_lock lock(Table().mutex);
    return Table().registered;
}

const Type* Type::Find(std::string_view fullName) {
    for (const Type* type : Registered()) {
        if (type->fullName == fullName) return type;
    }
    return nullptr;
}

// For "A.Box<B.C>" the search for a dot runs back from the "<", which gives "Box<B.C>"; a name
// without a dot is kept whole, since npos + 1 is 0.
std::string Type::Name() const { return fullName.substr(fullName.rfind('.', fullName.find('<')) + 1); }

bool Type::IsInstance(const Object& object) const {
    if (info == typeid(Object) || info == typeid(object)) return true;
    // The run-time library's own dynamic_cast, for a target that is known only at run time.
    const auto* source = dynamic_cast<const abi::__class_type_info*>(&typeid(Object));
    const auto* target = dynamic_cast<const abi::__class_type_info*>(&info);
    // -1 tells the run-time library that nothing is known of where `Object` lies within the
    // target.
    constexpr std::ptrdiff_t offsetUnknown = -1;
    return target && abi::__dynamic_cast(&object, source, target, offsetUnknown);
}

bool Type::IsSubtypeOf(const Type& base) const {
    return *this == base || std::ranges::any_of(bases, [&](const Type* direct) { return direct->IsSubtypeOf(base); });
}

}  // namespace Engine
