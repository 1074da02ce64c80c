#include "engine/render/material.h"

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"

namespace eng {

MaterialAsset::MaterialAsset(std::string path, std::shared_ptr<const Shader> shader)
    : Asset(path), material_(std::make_unique<Material>(std::move(path), std::move(shader))) {}

void RegisterRenderAssets(Resources& resources) {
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
                           return std::make_shared<MaterialAsset>(path, std::move(shader));
                         });
}

}  // namespace eng
