#pragma once
// Plain records list their stored members once, in declaration order, in a member template
// that every archive (the JSON record form, the binary form) calls:
//
//   struct QuestPersist {
//     int m_iCount = 0;
//     float m_fCount = 0.f;
//     template <class A>
//     void Visit(A& a) {
//       a("m_iCount", m_iCount);
//       a("m_fCount", m_fCount);
//     }
//   };
//
// Members that are not stored are simply left out. An archive may be reading or writing; Visit
// only names the members and never branches on which.

#include <concepts>

namespace eng::serial {

namespace detail {
struct ProbeArchive {
  template <class M>
  void operator()(const char*, M&) {}
};
}  // namespace detail

template <class T>
concept Record = requires(T& t, detail::ProbeArchive& a) { t.Visit(a); };

}  // namespace eng::serial
