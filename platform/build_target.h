#pragma once
// What this build is made for: its platform, its distribution channel and the client version the
// configuration record's minimum is compared with. The scene switches and the version check read
// these, whatever device the program runs on.

#include <cstdint>

#include "engine/core/application.h"

namespace hw {

// The distribution channels a scene switch can name, one flag each.
enum class ESDKChannel : std::int32_t {
  Official, TapTap, ForeignTapTap, GooglePlay, Huawei, Xiaomi, Oppo, Vivo, Honor, Bilibili, Qihoo360, Baidu,
  Tencent, Douyin, Steam,
};
inline constexpr int kSDKChannelCount = 15;

inline constexpr eng::RuntimePlatform kBuildPlatform = eng::RuntimePlatform::Android;
inline constexpr ESDKChannel kBuildChannel = ESDKChannel::ForeignTapTap;
// One number for the build: a host the build was never made for must not make every configured
// minimum "too old".
inline constexpr std::int32_t kClientVersion = 999;

}  // namespace hw
