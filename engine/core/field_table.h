/*
 * Converts JSON values to component members and back, with a Codec specialisation chosen at
 * compile time from the member's type. FieldTable::Add wraps the codec's Check, Set and Get in
 * lambdas bound to a member pointer, so a caller can use a FieldInfo without knowing that type.
 * Check judges the JSON alone and explains a refusal in `problem`, with `where` giving the spot
 * inside a list. Set converts without testing again, so it must be given a value that Check
 * accepted. The enumeration codec relies on the integer one, and the vector codec on its
 * element's.
 */
#pragma once
// How each field type is read from content and written back: include this in the .cpp that
// defines a component's Reflect.
//
//   void Projectile::Reflect(eng::FieldTable& t) {
//     PoolUnitBase::Reflect(t);
//     t.Add("m_fSpeed", &Projectile::m_fSpeed);        // float: any JSON number
//     t.Add("m_eItemType", &Projectile::m_eItemType);  // enum: its number or declared name
//     t.Add("m_pTrail", &Projectile::m_pTrail);        // eng::Handle<T>: a child path
//   }
//
// Types: bool, integers (range-checked), float and double, std::string, Vector3 ([x, y, z]),
// Quaternion (Euler degrees [x, y, z] or [x, y, z, w]), enumerations, eng::Handle<GameObject> or
// eng::Handle<SomeComponent>, and std::vector of any of these.

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/enum_info.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace eng::fields {

using nlohmann::json;

// Left undefined on purpose: adding a member whose type has no specialisation below fails to
// compile instead of being read wrongly.
template <class M>
struct Codec;

template <>
struct Codec<bool> {
  static constexpr FieldType type = FieldType::Bool;
  static bool Check(const json& v, std::string&, std::string& problem) {
    if (v.is_boolean()) return true;
    problem = "expected true or false";
    return false;
  }
  static void Set(bool& m, const json& v, const FieldContext&) { m = v.get<bool>(); }
  static json Get(const bool& m, const GameObject*) { return m; }
};

template <class M>
  requires(std::is_integral_v<M> && !std::is_same_v<M, bool>)
struct Codec<M> {
  static constexpr FieldType type = FieldType::Int;
  static bool Check(const json& v, std::string&, std::string& problem) {
    if (!v.is_number_integer()) {
      problem = "expected a whole number";
      return false;
    }
    // The comparison follows how the JSON number is stored, so that mixing signs cannot distort
    // it. For an 8-bit unsigned field, 300 stored as unsigned fails against 255, and -1 stored as
    // signed fails against the minimum 0. The upper test is skipped for std::uint64_t because its
    // maximum does not fit std::int64_t, while every non-negative signed value fits the field.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<M>::max())
                          : v.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<M>::min()) &&
                                (std::is_same_v<M, std::uint64_t> ||
                                 v.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<M>::max()));
    if (!fits) {
      problem = "number out of range " + std::to_string(std::numeric_limits<M>::min()) + " to " +
                std::to_string(std::numeric_limits<M>::max());
      return false;
    }
    return true;
  }
  static void Set(M& m, const json& v, const FieldContext&) { m = v.get<M>(); }
  static json Get(const M& m, const GameObject*) { return m; }
};

template <class M>
  requires std::is_floating_point_v<M>
struct Codec<M> {
  static constexpr FieldType type = FieldType::Float;
  static bool Check(const json& v, std::string&, std::string& problem) {
    if (!v.is_number()) {
      problem = "expected a number";
      return false;
    }
    const double d = v.get<double>();
    // Casting a double that lies beyond float's range is undefined, so the range has to be tested
    // before Set casts. A double field takes the number as it is.
    if (std::is_same_v<M, float> && !FitsFloat(d)) {
      problem = "number out of range";
      return false;
    }
    return true;
  }
  static void Set(M& m, const json& v, const FieldContext&) { m = static_cast<M>(v.get<double>()); }
  static json Get(const M& m, const GameObject*) { return static_cast<double>(m); }
};

template <>
struct Codec<std::string> {
  static constexpr FieldType type = FieldType::String;
  static bool Check(const json& v, std::string&, std::string& problem) {
    if (v.is_string()) return true;
    problem = "expected a string";
    return false;
  }
  static void Set(std::string& m, const json& v, const FieldContext&) { m = v.get<std::string>(); }
  static json Get(const std::string& m, const GameObject*) { return m; }
};

bool CheckNumbers(const json& v, std::size_t minCount, std::size_t maxCount, std::string& problem);

template <>
struct Codec<Vector3> {
  static constexpr FieldType type = FieldType::Vector3;
  static bool Check(const json& v, std::string&, std::string& problem) { return CheckNumbers(v, 3, 3, problem); }
  static void Set(Vector3& m, const json& v, const FieldContext&) {
    // Indexes three entries with no size test, which holds only because Check demands exactly
    // three numbers.
    m = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }
  static json Get(const Vector3& m, const GameObject*) { return json::array({m.x, m.y, m.z}); }
};

// Euler degrees (three numbers, as an editor shows a rotation) or a quaternion x, y, z, w.
template <>
struct Codec<Quaternion> {
  static constexpr FieldType type = FieldType::Quaternion;
  static bool Check(const json& v, std::string& where, std::string& problem);
  static void Set(Quaternion& m, const json& v, const FieldContext&);
  static json Get(const Quaternion& m, const GameObject*);
};

template <class M>
  requires std::is_enum_v<M>
struct Codec<M> {
  using U = std::underlying_type_t<M>;
  static constexpr FieldType type = FieldType::Enum;
  static bool Check(const json& v, std::string& where, std::string& problem) {
    if (v.is_string()) {
      if constexpr (HasEnumNames<M>) {
        // Only the existence of the name matters here; Set looks the name up again to get its
        // value.
        if (EnumNames<M>::ValueOf(v.get_ref<const std::string&>())) return true;
        problem = "unknown value name '" + v.get<std::string>() + "'";
      } else {
        problem = "this enumeration has no names: give its number";
      }
      return false;
    }
    // The number must first fit the underlying type, so that the casts in Set keep its value. Only
    // then is it compared with the declared values: with 0, 1 and 2 declared over an 8-bit type,
    // 300 fails here and 7 fails at the name test below.
    if (!Codec<U>::Check(v, where, problem)) return false;
    if constexpr (HasEnumNames<M>) {
      if (EnumNames<M>::NameOf(v.get<std::int64_t>()).empty()) {
        problem = "no value " + v.dump() + " in this enumeration";
        return false;
      }
    }
    return true;
  }
  static void Set(M& m, const json& v, const FieldContext&) {
    if constexpr (HasEnumNames<M>) {
      if (v.is_string()) {
        // Dereferences the lookup result untested: a name that Check did not accept would make
        // this an empty optional.
        m = static_cast<M>(*EnumNames<M>::ValueOf(v.get_ref<const std::string&>()));
        return;
      }
    }
    m = static_cast<M>(v.get<U>());
  }
  static json Get(const M& m, const GameObject*) {
    const auto value = static_cast<std::int64_t>(m);
    if constexpr (HasEnumNames<M>) {
      const std::string_view name = EnumNames<M>::NameOf(value);
      // A declared value is written by name; one without a name falls through and is written as
      // its number.
      if (!name.empty()) return std::string(name);
    }
    return value;
  }
};

// The child path from `self` to `target`; null when the target is not `self` or below it.
json PathBelow(const GameObject* self, const GameObject* target);
void WarnMissingReference(const GameObject* self, const std::string& path, const char* wanted);

template <class T>
struct Codec<Handle<T>> {
  static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                "references name a scene object or a component");
  static constexpr FieldType type = FieldType::Reference;
  static bool Check(const json& v, std::string&, std::string& problem) {
    if (v.is_string()) return true;
    problem = "expected a child path (\"\" for the object itself)";
    return false;
  }
  static void Set(Handle<T>& m, const json& v, const FieldContext& ctx) {
    const std::string& path = v.get_ref<const std::string&>();
    // The path is looked up here and not in Check, which gets no FieldContext and so can only tell
    // that the value is a string.
    GameObject* target = ctx.Resolve(path);
    if constexpr (std::is_same_v<T, GameObject>) {
      m = target;
    } else {
      T* c = target ? target->GetComponent<T>() : nullptr;
      // Reached both when the path leads to no object and when the object lacks a live component
      // of type T. The field is then assigned null, replacing what it held before.
      if (!c) WarnMissingReference(ctx.self, path, "the component the field wants");
      m = c;
    }
  }
  static json Get(const Handle<T>& m, const GameObject* self) {
    // The handle may refer to a target that is gone, in which case Get returns null and PathBelow
    // is given null as its target.
    const T* t = m.Get();
    if constexpr (std::is_same_v<T, GameObject>) return PathBelow(self, t);
    else return PathBelow(self, t ? &t->gameObject() : nullptr);
  }
};

template <class E>
struct Codec<std::vector<E>> {
  // A list reports its element's type; FieldInfo::list is what tells a list of integers from a
  // single integer.
  static constexpr FieldType type = Codec<E>::type;
  static bool Check(const json& v, std::string& where, std::string& problem) {
    if (!v.is_array()) {
      problem = "expected an array";
      return false;
    }
    // Stops at the first bad element and reports its index. For a list of integers, [4, "x"] gives
    // `where` the text "/1" and `problem` the element codec's own message.
    for (std::size_t i = 0; i < v.size(); ++i) {
      std::string sub;
      if (!Codec<E>::Check(v[i], sub, problem)) {
        // Appended piece by piece: GCC 12 at -O3 takes "/" + text for an overlapping copy.
        where = '/';
        where += std::to_string(i);
        where += sub;
        return false;
      }
    }
    return true;
  }
  static void Set(std::vector<E>& m, const json& v, const FieldContext& ctx) {
    // Content replaces the whole list, so defaults set by the component's constructor do not
    // survive, and an empty array leaves the list empty.
    m.clear();
    m.reserve(v.size());
    for (const json& e : v) {
      // Starts from a value-initialised element, so nothing carries over from the element before.
      E value{};
      Codec<E>::Set(value, e, ctx);
      m.push_back(std::move(value));
    }
  }
  static json Get(const std::vector<E>& m, const GameObject* self) {
    json a = json::array();
    for (const auto& e : m) a.push_back(Codec<E>::Get(e, self));
    return a;
  }
};

// Tells Add whether a member is a list. The general case is a plain value; the vector
// specialisation below overrides it.
template <class M>
struct ListTraits {
  static constexpr bool list = false;
  using Element = M;
};
template <class E>
struct ListTraits<std::vector<E>> {
  // Nesting is refused at compile time, so a field needs just one list flag and one element type.
  static_assert(!ListTraits<E>::list, "lists of lists are not content fields");
  static constexpr bool list = true;
  using Element = E;
};

}  // namespace eng::fields

namespace eng {

// C is deduced from the member pointer, so naming an inherited member through a derived class
// yields the base class that declares it. The member pointer is captured by value and no component
// is held, which lets one table entry serve any number of components of that class.
template <class C, class M>
void FieldTable::Add(std::string name, M C::*member) {
  static_assert(std::is_base_of_v<Component, C>, "fields belong to component classes");
  using Codec = fields::Codec<M>;
  FieldInfo f;
  f.name = std::move(name);
  f.type = Codec::type;
  f.list = fields::ListTraits<M>::list;
  f.check = [](const nlohmann::json& v, std::string& where, std::string& problem) {
    return Codec::Check(v, where, problem);
  };
  f.set = [member](Component& c, const nlohmann::json& v, const FieldContext& ctx) {
    // The downcast is not checked at run time: the component passed in must really be a C, or the
    // behaviour is undefined.
    Codec::Set(static_cast<C&>(c).*member, v, ctx);
  };
  // Reference fields are written as paths relative to the component's own object, so the component
  // must already be attached to one.
  f.get = [member](const Component& c) { return Codec::Get(static_cast<const C&>(c).*member, &c.gameObject()); };
  Push(std::move(f));
}

}  // namespace eng
