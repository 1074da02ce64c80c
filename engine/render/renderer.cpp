/*
 * Holds the lookups behind the drawing components and lists the fields that content can set on
 * them. Property blocks are short name and value lists searched from the front, with colours and
 * vectors kept in separate lists. A renderer's material comes from one of two sources, a handle
 * set in code or a material file.
 */
#include "engine/render/renderer.h"

#include "engine/assets/asset_field.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/render/material.h"

namespace eng {

namespace {

using NamedValues = std::vector<std::pair<std::string, Vector4>>;

void SetNamed(NamedValues& list, std::string_view name, const Vector4& v) {
  // Overwriting a match keeps one entry per name, which GetNamed relies on when it stops at the
  // first.
  for (auto& [key, value] : list)
    if (key == name) {
      value = v;
      return;
    }
  list.emplace_back(std::string(name), v);
}

std::optional<Vector4> GetNamed(const NamedValues& list, std::string_view name) {
  for (const auto& [key, value] : list)
    if (key == name) return value;
  return std::nullopt;
}

}  // namespace

void MaterialPropertyBlock::SetColor(std::string_view name, const Vector4& color) { SetNamed(colors_, name, color); }
std::optional<Vector4> MaterialPropertyBlock::GetColor(std::string_view name) const { return GetNamed(colors_, name); }
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& v) { SetNamed(vectors_, name, v); }
std::optional<Vector4> MaterialPropertyBlock::GetVector(std::string_view name) const { return GetNamed(vectors_, name); }

Material* Renderer::sharedMaterial() const {
  // The handle wins; the file's material is used only while the handle yields none.
  if (Material* m = sharedMaterial_.Get()) return m;
  return materialFile_ ? materialFile_->material() : nullptr;
}
void Renderer::SetSharedMaterial(Material* material) {
  sharedMaterial_ = material;
  // Without this reset, setting null would bring the file's material back instead of leaving the
  // renderer with none.
  materialFile_.reset();
}

void Renderer::Reflect(FieldTable& t) {
  t.Add("shadowCastingMode", &Renderer::shadowCasting_);
  t.Add("material", &Renderer::materialFile_);
}

void TrailRenderer::Reflect(FieldTable& t) {
  // The base fields have to be added here, or a trail would lose its shadow mode and material in
  // content.
  Renderer::Reflect(t);
  t.Add("time", &TrailRenderer::time);
  t.Add("emitting", &TrailRenderer::emitting);
}

void Light::FindAll(Engine& engine, std::vector<Light*>& out) {
  // The list is not emptied first, so a caller that reuses one clears it.
  for (const auto& o : engine.objects())
    if (o->activeInHierarchy()) o->GetComponents<Light>(out);
}

void LineRenderer::Reflect(FieldTable& t) { Renderer::Reflect(t); }

void Light::Reflect(FieldTable& t) {
  t.Add("shadows", &Light::shadows_);
  t.Add("range", &Light::range);
  t.Add("cullingMask", &Light::cullingMask);
}

void CameraRenderData::Reflect(FieldTable& t) { t.Add("renderPostProcessing", &CameraRenderData::renderPostProcessing_); }

}  // namespace eng
