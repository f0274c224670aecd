/*
 * Creates a control of its stored kind and looks up each kind's traits, both by expanding the
 * Kinds type list at compile time; a static check ties that list to the Kind enumeration, so a
 * kind's value indexes its traits.
 */
#include "host/kinds.h"

#include "host/error.h"

#include <array>

namespace host {

namespace {

template <class... K> constexpr std::array<KindTraits, sizeof...(K)> traitsOfAll(KindList<K...>)
{
    return {K::kTraits...};
}

template <class... K> constexpr bool inEnumerationOrder(KindList<K...>)
{
    int at = 0;
    // The fold runs left to right and stops at the first kind out of place: the first must be 0,
    // the second 1, and so on.
    return ((int(K::kKind) == at++) && ...);
}

template <class... K> std::unique_ptr<Control> makeOf(KindList<K...>, ControlOwner& owner, const StoredControl& stored)
{
    std::unique_ptr<Control> made;
    ((stored.kind == K::kKind ? void(made = std::make_unique<K>(owner, stored)) : void()), ...);
    return made;
}

constexpr auto kTraits = traitsOfAll(Kinds{});
static_assert(inEnumerationOrder(Kinds{}) && kTraits.size() == std::size_t(Kind::PrintDialog) + 1,
              "Kinds lists every kind of control, in the order of the Kind enumeration");

} // namespace

const KindTraits& traitsOf(Kind kind)
{
    static const KindTraits kUnknown{"a control", 0};
    // A value past the list gets kUnknown, with no event flags.
    return std::size_t(kind) < kTraits.size() ? kTraits[std::size_t(kind)] : kUnknown;
}

std::unique_ptr<Control> Control::make(ControlOwner& owner, const StoredControl& stored)
{
    if (std::unique_ptr<Control> made = makeOf(Kinds{}, owner, stored))
        return made;
    throw Error(std::string(owner.name()) + "." + stored.name + " is of no known kind.");
}

} // namespace host
