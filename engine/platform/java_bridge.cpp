/*
 * Records activity calls by name in a process-wide list, and passes incoming messages to the
 * receivers among a named object's components.
 */
#include "engine/platform/java_bridge.h"

#include <mutex>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {
namespace {

std::mutex g_mutex;
std::vector<std::string> g_calls;

}  // namespace

void JavaBridge::JavaObject::Call(std::string_view method) const {
  // A default-constructed reference is not valid, and calls on it leave no record.
  if (!valid) return;
  std::lock_guard lock(g_mutex);
  g_calls.emplace_back(method);
}

JavaBridge::JavaObject JavaBridge::CurrentActivity() { return JavaObject{true}; }

const std::vector<std::string>& JavaBridge::ActivityCalls() { return g_calls; }

void JavaBridge::ClearActivityCalls() {
  std::lock_guard lock(g_mutex);
  g_calls.clear();
}

bool JavaBridge::SendMessage(Engine& engine, std::string_view objectName, std::string_view method,
                             std::string_view argument) {
  GameObject* object = engine.Find(objectName);
  if (!object) {
    Log::Write(LogLevel::Warning, "Java message " + std::string(method) + " for a missing object " + std::string(objectName));
    return false;
  }
  std::vector<JavaMessageReceiver*> receivers;
  object->GetComponents(receivers);
  bool taken = false;
  // The call stands left of the ||, so each receiver gets the message even after an earlier one
  // has taken it; swapped, the first taker would end the delivery.
  for (JavaMessageReceiver* r : receivers) taken = r->OnJavaMessage(method, argument) || taken;
  if (!taken) Log::Write(LogLevel::Warning, "Java message " + std::string(method) + " has no receiver on " + std::string(objectName));
  return taken;
}

}  // namespace eng
