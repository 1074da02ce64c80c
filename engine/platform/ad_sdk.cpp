/*
 * Keeps one atomic, non-owning pointer to the installed SDK, null until one is set.
 */
#include "engine/platform/ad_sdk.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<AdSdk*> g_current{nullptr};
}  // namespace

AdSdk* AdSdk::Current() { return g_current.load(); }
void AdSdk::SetCurrent(AdSdk* sdk) { g_current.store(sdk); }

}  // namespace eng
