/*
 * Holds one process-wide list of registered members and answers look-ups by filtering it. Type
 * builders append to the list, and both `FindMembers` overloads hand `Collect` their own test of
 * which declaring types apply.
 */
#include "engine/base/reflection.h"

#include <algorithm>
#include <deque>

namespace Engine {
namespace {

// Filled before `main` and only read afterwards.
std::deque<Member>& AllMembers() {
    // A deque, because look-ups hand out pointers to members and `push_back` does not move
    // existing ones.
    static std::deque<Member> members;
    return members;
}

template <class Applies>
std::vector<const Member*> Collect(MemberKind kind, std::string_view name, Applies applies) {
    std::vector<const Member*> found;
    for (const Member& member : AllMembers()) {
        if (member.kind != kind || (!name.empty() && member.name != name) || !applies(*member.declaringType)) continue;
        // Goes before the first member of a base type, or at the end if there is none. With
        // Component's A found, Tile's B gives B, A; Tile's C then gives B, C, A, so registration
        // order holds within a type.
        const auto firstInherited = std::ranges::find_if(found, [&](const Member* other) {
            return other->declaringType != member.declaringType &&
                   member.declaringType->IsSubtypeOf(*other->declaringType);
        });
        found.insert(firstInherited, &member);
    }
    return found;
}

}  // namespace

void TypeBuilderBase::Add(Member member) {
    member.declaringType = type;
    AllMembers().push_back(std::move(member));
}

std::vector<const Member*> FindMembers(const Object& object, MemberKind kind, std::string_view name) {
    if (kind == MemberKind::Constructor) return FindMembers(object.GetType(), kind, name);
    return Collect(kind, name, [&](const Type& declaring) { return declaring.IsInstance(object); });
}

std::vector<const Member*> FindMembers(const Type& type, MemberKind kind, std::string_view name) {
    return Collect(kind, name, [&](const Type& declaring) {
        return kind == MemberKind::Constructor ? type == declaring : type.IsSubtypeOf(declaring);
    });
}

}  // namespace Engine
