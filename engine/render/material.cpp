/*
 * Builds material assets from parsed material files. Registration covers mesh files too, so one
 * call readies both kinds. The material reader checks every field before it creates anything, so a
 * bad file yields null plus the place and problem in the error, never a half-filled material. The
 * shader is looked up by name while the file is read, and the asset then owns the one material its
 * users share.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/render/mesh.h"

namespace eng {

// The path is copied into the base, which is initialised first, and only then moved into the
// material as its name.
MaterialAsset::MaterialAsset(std::string path, std::shared_ptr<const Shader> shader)
    : Asset(path), material_(std::make_unique<Material>(std::move(path), std::move(shader))) {}

void RegisterRenderAssets(Resources& resources) {
  RegisterMeshAssets(resources);
  resources.AddAssetKind(std::string(MaterialAsset::kKind),
                         [](const std::string& path, const nlohmann::json& file,
                            ContentError& error) -> std::shared_ptr<const Asset> {
                           const auto it = file.find("shader");
                           if (it == file.end() || !it->is_string()) {
                             error.where = "/shader";
                             error.problem = "a material needs the name of its shader";
                             return nullptr;
                           }
                           auto shader = Shader::Find(it->get<std::string>());
                           if (!shader) {
                             error.where = "/shader";
                             error.problem = "the render pipeline has no shader '" + it->get<std::string>() + "'";
                             return nullptr;
                           }
                           // Optional: a missing key means false, but a key of another type fails
                           // the load.
                           const auto instancing = file.find("enableInstancing");
                           if (instancing != file.end() && !instancing->is_boolean()) {
                             error.where = "/enableInstancing";
                             error.problem = "expected true or false";
                             return nullptr;
                           }
                           auto asset = std::make_shared<MaterialAsset>(path, std::move(shader));
                           asset->material()->SetEnableInstancing(instancing != file.end() && instancing->get<bool>());
                           return asset;
                         });
}

}  // namespace eng
