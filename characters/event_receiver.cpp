// The animator's IK pass and "OnE" events, forwarded to the character while enabled.
#include "characters/event_receiver.h"

#include "characters/character.h"
#include "engine/core/field_table.h"

namespace hw {

void EventReceiver::OnAnimatorEvent(std::string_view function, int value) {
  if (!enabled() || function != "OnE") return;
  if (Character* c = m_pCharacter.Get()) c->ReceiverAnimEvent(value);
}

void EventReceiver::OnAnimatorIK(int) {
  if (!enabled()) return;
  if (Character* c = m_pCharacter.Get()) c->ReceiverAnimIK();
}

void EventReceiver::Reflect(eng::FieldTable& t) { t.Add("m_pCharacter", &EventReceiver::m_pCharacter); }

}  // namespace hw
