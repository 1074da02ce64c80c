/*
 * Makes clips either from data files with a checked length or, below a prefix, with the default
 * length. Resources tries files before factories, so a clip file overrides the default for its
 * path.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"

namespace eng {

AudioClip::AudioClip(std::string path, float length)
    : Asset(std::move(path)), length_(std::isfinite(length) && length > 0.f ? length : kDefaultLength) {
  // The constructor's parameter hides the accessor and has already been moved from, hence
  // this->path().
  const std::string& p = this->path();
  const auto slash = p.rfind('/');
  name_ = slash == std::string::npos ? p : p.substr(slash + 1);
}

void RegisterAudioAssets(Resources& resources) {
  resources.AddAssetKind(std::string(AudioClip::kKind),
                         [](const std::string& path, const nlohmann::json& file,
                            ContentError& error) -> std::shared_ptr<const Asset> {
                           const auto it = file.find("length");
                           // Stricter than the constructor: a length of 0 or -2 makes the file bad
                           // here, where the constructor would turn it into 1 second. The type is
                           // tested first because get would throw on a text.
                           if (it == file.end() || !it->is_number() || !std::isfinite(it->get<double>()) ||
                               it->get<double>() <= 0.0 || it->get<double>() > 86400.0) {
                             error.where = "/length";
                             error.problem = "a clip needs a length in seconds above 0 and at most 86400";
                             return nullptr;
                           }
                           return std::make_shared<AudioClip>(path, it->get<float>());
                         });
}

void AddDefaultAudioClips(Resources& resources, std::string prefix) {
  resources.AddFactory(std::move(prefix), [](const std::string& path) -> std::shared_ptr<const Asset> {
    return std::make_shared<AudioClip>(path, AudioClip::kDefaultLength);
  });
}

}  // namespace eng
