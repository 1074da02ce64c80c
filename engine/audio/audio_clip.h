#pragma once
// A sound that sources play, named by resource path. Headless a clip is a name and a length:
// nothing is decoded or heard, but a play lasts as long as the clip would.

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"

namespace eng {

class Resources;

class AudioClip final : public Asset {
 public:
  static constexpr std::string_view kKind = "audio clip";
  // Seconds; the length of a clip made without a file of its own.
  static constexpr float kDefaultLength = 1.f;

  // The name is the last part of the path; a length that is not positive and finite becomes the
  // default length.
  AudioClip(std::string path, float length);

  std::string_view kind() const override { return kKind; }
  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds, > 0

 private:
  std::string name_;
  float length_;
};

// Reads clip files, content/assets/<path>.json: {"kind": "audio clip", "length": 0.35}.
void RegisterAudioAssets(Resources& resources);
// Every path below the prefix that has no file of its own is a clip of the default length, so
// sounds need no file each.
void AddDefaultAudioClips(Resources& resources, std::string prefix);

}  // namespace eng
