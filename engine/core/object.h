#pragma once
// Base of everything a handle can name: scene objects and components.

#include "engine/core/handle.h"

namespace eng {

class Object {
 public:
  Object() : id_(Handles().Allocate(this)) {}
  virtual ~Object() { Kill(); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HandleId handleId() const { return id_; }
  // False once destroyed, even while the memory still waits for the end of the frame.
  bool IsAlive() const { return alive_; }

 protected:
  // Ends the object's life for every handle; memory is freed later by the owner.
  void Kill() {
    if (!alive_) return;
    alive_ = false;
    Handles().Release(id_);
  }

 private:
  HandleId id_;
  bool alive_ = true;
};

template <class T>
Handle<T>::Handle(const T* target) : id_(target && target->IsAlive() ? target->handleId() : HandleId{}) {}

}  // namespace eng
