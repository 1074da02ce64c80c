/*
 * Supports the reflected fields of components: collecting their descriptions, checking JSON values
 * and converting rotations and object references to and from content form. Check is meant to run
 * before Set, which indexes the value without testing it. PathBelow and FieldContext::Resolve are
 * counterparts, one turning an object into a path of child names and the other finding the object
 * again.
 */
#include "engine/core/reflection.h"

#include <cmath>

#include "engine/core/field_table.h"

namespace eng {

const char* FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Bool: return "bool";
    case FieldType::Int: return "int";
    case FieldType::Float: return "float";
    case FieldType::String: return "string";
    case FieldType::Vector3: return "vector3";
    case FieldType::Quaternion: return "rotation";
    case FieldType::Enum: return "enum";
    case FieldType::Reference: return "reference";
    case FieldType::Asset: return "asset";
  }
  return "?";
}

GameObject* FieldContext::Resolve(std::string_view path) const {
  if (!self) return nullptr;
  if (path.empty()) return self;
  Transform* t = self->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

void FieldTable::Push(FieldInfo field) {
  // "type" names the component class in content files.
  if (field.name == "type") {
    Log::Error("a component field may not be called \"type\"");
    return;
  }
  for (FieldInfo& f : fields_)
    if (f.name == field.name) {
      // The new entry takes over the old one's place, so the field order set by the base class
      // stays.
      f = std::move(field);  // a derived class re-declares a base field
      return;
    }
  fields_.push_back(std::move(field));
}

namespace fields {

bool CheckNumbers(const json& v, std::size_t minCount, std::size_t maxCount, std::string& problem) {
  bool ok = v.is_array() && v.size() >= minCount && v.size() <= maxCount;
  // The loop condition stops at the first failure, so a value that is no array is never indexed.
  for (std::size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
  if (!ok) {
    problem = minCount == maxCount ? "expected an array of " + std::to_string(minCount) + " numbers"
                                   : "expected an array of " + std::to_string(minCount) + " to " +
                                         std::to_string(maxCount) + " numbers";
  }
  return ok;
}

bool Codec<Quaternion>::Check(const json& v, std::string&, std::string& problem) {
  if (!CheckNumbers(v, 3, 4, problem)) {
    problem = "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
    return false;
  }
  if (v.size() == 4) {
    const double len2 = v[0].get<double>() * v[0].get<double>() + v[1].get<double>() * v[1].get<double>() +
                        v[2].get<double>() * v[2].get<double>() + v[3].get<double>() * v[3].get<double>();
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(len2 > 1e-12)) {
      problem = "a quaternion of length zero is no rotation";
      return false;
    }
  }
  return true;
}

void Codec<Quaternion>::Set(Quaternion& m, const json& v, const FieldContext&) {
  if (v.size() == 3) {
    m = Euler(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return;
  }
  // Content order is x, y, z, w, but the glm constructor takes w first. Normalizing lets files
  // give quaternions of other lengths.
  m = glm::normalize(Quaternion(v[3].get<float>(), v[0].get<float>(), v[1].get<float>(), v[2].get<float>()));
}

json Codec<Quaternion>::Get(const Quaternion& m, const GameObject*) {
  // The result is in Euler form even if the field was set from four numbers, with angles in [0,
  // 360): -90 comes back as 270. CopyObject sends rotations through this conversion as well.
  const Vector3 e = EulerAngles(m);
  return json::array({e.x, e.y, e.z});
}

json PathBelow(const GameObject* self, const GameObject* target) {
  if (!self || !target) return nullptr;
  std::string path;
  // Climbs from the target and puts each name in front: for Flash under Muzzle under self, "Flash"
  // grows to "Muzzle/Flash". The target self gives "", and reaching the root without meeting self
  // gives null.
  for (const Transform* t = &target->transform(); t; t = t->parent()) {
    if (&t->gameObject() == self) return path;
    path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
  }
  return nullptr;
}

void WarnMissingReference(const GameObject* self, const std::string& path, const char* wanted) {
  Log::Warning("'", self ? self->name() : std::string("?"), "': the object at '", path, "' lacks ", wanted);
}

}  // namespace fields
}  // namespace eng
