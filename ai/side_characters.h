#pragma once
// The walk over one side's characters that the AI's searches share.

#include <memory>
#include <type_traits>

namespace hw {

class Character;

// A borrowed callable taking one T&, valid for the call it is passed to.
template <class T>
class VisitorRef {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, VisitorRef> && std::is_invocable_v<F&, T&>)
  VisitorRef(F&& f)  // NOLINT: made from any callable
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, T& t) { (*static_cast<std::remove_reference_t<F>*>(o))(t); }) {}
  void operator()(T& t) const { call_(object_, t); }

 private:
  void* object_;
  void (*call_)(void*, T&);
};

// The usable characters of the role's side (mates: its own team; rivals: every other team),
// without the dead, the inactive, those invisible to the role's team and the role itself, in the
// match's team and list order.
void ForEachSideCharacter(const Character& role, bool mate, VisitorRef<Character> visit);

}  // namespace hw
