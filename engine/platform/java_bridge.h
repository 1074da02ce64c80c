#pragma once
// The bridge to the Java side of the app. Headless, the current activity records the methods
// called on it by name; messages from the Java side are delivered by name to the components of
// a scene object that receive them.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

// A component that takes messages from the Java side.
class JavaMessageReceiver {
 public:
  virtual ~JavaMessageReceiver() = default;
  // Answers whether it knows the method.
  virtual bool OnJavaMessage(std::string_view method, std::string_view argument) = 0;
};

class JavaBridge {
 public:
  // A Java object reference; the activity is the only kind there is.
  struct JavaObject {
    bool valid = false;
    // Calls a method without arguments (recorded).
    void Call(std::string_view method) const;
  };

  // The engine player class's current activity.
  static JavaObject CurrentActivity();
  // The method names called on the activity, oldest first.
  static const std::vector<std::string>& ActivityCalls();
  static void ClearActivityCalls();
  // Delivers a message to every receiver on the first active object of the name; answers
  // whether one took it. An unknown object or method is logged and changes nothing.
  static bool SendMessage(Engine& engine, std::string_view objectName, std::string_view method,
                          std::string_view argument = {});
};

}  // namespace eng
