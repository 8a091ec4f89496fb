#pragma once
// Rules on reflected fields: the limits a value read from content must keep, written after the field list in the
// reflection macro (Reflect.h):
//
//   REFLECT_RECORD(LevelStr, FIELDS(levelId, levelObject), RULES(AtLeast(levelId, 1)));
//   REFLECT_COMPONENT(LevelManager, FIELDS(levels, timeToFade), RULES(NonEmpty(levels), Above(timeToFade, 0)));
//
//   AtLeast(f, min)      f >= min              Above(f, min)     f > min
//   AtMost(f, max)       f <= max              Below(f, max)     f < max
//   Between(f, lo, hi)   lo <= f <= hi
//   NonEmpty(f)          a list or a text with at least one entry
//   MayBeInfinite(f)     a float or double that may read a number too large for it as infinity
// The number rules take a number field, or a list, array or optional of numbers (each element keeps the rule).
// Every float and double must be finite unless its field says MayBeInfinite: 1e308 read into a float is infinity.
//
// Rules hold the values content gives (in a component, a record or an override); a field content leaves out keeps
// its default, which the code chose. A value that breaks a rule is an error, "<file>: <path>: must be at least 1,
// got -1", and the field keeps the value it had (its default, or its template's). The content check also holds every
// built component to its NonEmpty rules, given or left out ("<file>: /Path:Type.field: must not be empty"): a
// shipped level table must not be missing. A field named in RULES must be listed in FIELDS before it.

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/ReadContext.h"

namespace engine::content::rules {

template <class B>
struct AtLeast {
    explicit AtLeast(B b) : bound(b) {}
    B bound;
};
template <class B>
struct Above {
    explicit Above(B b) : bound(b) {}
    B bound;
};
template <class B>
struct AtMost {
    explicit AtMost(B b) : bound(b) {}
    B bound;
};
template <class B>
struct Below {
    explicit Below(B b) : bound(b) {}
    B bound;
};
template <class L, class H>
struct Between {
    Between(L l, H h) : low(l), high(h) {}
    L low;
    H high;
};
struct NonEmpty {};
struct MayBeInfinite {};

template <class T>
concept Number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <class T>
struct ElementOf {
    using type = void;
};
template <class T, class A>
struct ElementOf<std::vector<T, A>> {
    using type = T;
};
template <class T, std::size_t N>
struct ElementOf<std::array<T, N>> {
    using type = T;
};
template <class T>
struct ElementOf<std::optional<T>> {
    using type = T;
};

/// A number, or a list, array or optional of numbers: what the number rules hold.
template <class T>
concept Numbers = Number<T> || Number<typename ElementOf<T>::type>;
template <class T>
concept Sized = requires(const T& v) {
    { v.empty() } -> std::convertible_to<bool>;
};

/// a < b for any two numbers, signed and unsigned alike.
template <Number A, Number B>
bool Less(A a, B b) {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
        return std::cmp_less(a, b);
    else
        return static_cast<long double>(a) < static_cast<long double>(b);
}

/// Holds `holds` for the number, or for each of its numbers (reported at the element's path); false on any miss.
template <Numbers T, class Holds>
bool EachHolds(const T& value, ReadContext& context, const Holds& holds) {
    if constexpr (Number<T>) {
        return holds(value, context);
    } else if constexpr (std::is_same_v<T, std::optional<typename ElementOf<T>::type>>) {
        return !value || holds(*value, context);
    } else {
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto step = context.Push(i);
            ok = holds(value[i], context) && ok;
        }
        return ok;
    }
}

/// The check of one rule on a field of type M, reporting through the context; true when the value keeps it.
template <class B, Numbers M>
bool Check(const AtLeast<B>& rule, const M& value, ReadContext& context) {
    return EachHolds(value, context, [&](auto v, ReadContext& c) {
        if (!Less(v, rule.bound)) return true;
        c.Error("must be at least {}, got {}", rule.bound, v);
        return false;
    });
}
template <class B, Numbers M>
bool Check(const Above<B>& rule, const M& value, ReadContext& context) {
    return EachHolds(value, context, [&](auto v, ReadContext& c) {
        if (Less(rule.bound, v)) return true;
        c.Error("must be greater than {}, got {}", rule.bound, v);
        return false;
    });
}
template <class B, Numbers M>
bool Check(const AtMost<B>& rule, const M& value, ReadContext& context) {
    return EachHolds(value, context, [&](auto v, ReadContext& c) {
        if (!Less(rule.bound, v)) return true;
        c.Error("must be at most {}, got {}", rule.bound, v);
        return false;
    });
}
template <class B, Numbers M>
bool Check(const Below<B>& rule, const M& value, ReadContext& context) {
    return EachHolds(value, context, [&](auto v, ReadContext& c) {
        if (Less(v, rule.bound)) return true;
        c.Error("must be less than {}, got {}", rule.bound, v);
        return false;
    });
}
template <class L, class H, Numbers M>
bool Check(const Between<L, H>& rule, const M& value, ReadContext& context) {
    return EachHolds(value, context, [&](auto v, ReadContext& c) {
        if (!Less(v, rule.low) && !Less(rule.high, v)) return true;
        c.Error("must be between {} and {}, got {}", rule.low, rule.high, v);
        return false;
    });
}
template <Sized M>
bool Check(const NonEmpty&, const M& value, ReadContext& context) {
    if (!value.empty()) return true;
    context.Error("must not be empty");
    return false;
}

/// Whether rule R can hold a field of type M (a clear compile error otherwise).
template <class R, class M>
concept AppliesTo = (std::is_same_v<R, MayBeInfinite> &&
                     (std::is_floating_point_v<M> || std::is_floating_point_v<typename ElementOf<M>::type>)) ||
                    requires(const R& r, const M& m, ReadContext& c) {
    { Check(r, m, c) } -> std::same_as<bool>;
};

}  // namespace engine::content::rules
