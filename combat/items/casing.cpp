/*
 * Moves a pooled casing through one short flight. `Play` gives the body a random push and spin and
 * starts a random delay; `OnUpdate` then turns the object each frame, plays one of the sounds when
 * the delay is up and collects the casing once its time has passed. `OnCreate` finds the two
 * components both rely on, and either may be absent.
 */
#include "combat/items/casing.h"

#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace hw {

void Casing::OnCreate() {
  PoolUnitBase::OnCreate();
  // A handle the template already filled is kept; the lookup only covers an unset one.
  if (!m_pRigidbody) m_pRigidbody = gameObject().GetComponent<eng::Rigidbody>();
  if (!audioSource) audioSource = gameObject().GetComponent<eng::AudioSource>();
}

void Casing::Play() {
  eng::Random& random = eng::GetEngine().random();
  // Started before the body check, so a casing without a rigidbody still gets its sound.
  m_pSoundClock.StartFor(random.Range(0.25f, 0.85f));
  eng::Rigidbody* body = m_pRigidbody.Get();
  if (!body) return;
  // The body takes the object's new place at the next physics step by itself.
  body->SetVelocity(eng::vec3::zero);
  // Only the third component of the torque is scaled by the frame time, as the casings were
  // tuned.
  const float tx = random.Range(minimumRotation, maximumRotation);
  const float ty = random.Range(minimumRotation, maximumRotation);
  // In a 0.02 s frame a draw of 300 becomes 6 here, while `tx` and `ty` keep their full draw.
  const float tz = random.Range(minimumRotation, maximumRotation) * GameManager::m_fDeltaTime;
  body->AddRelativeTorque(eng::Vector3(tx, ty, tz));
  const float fx = random.Range(minimumXForce, maximumXForce);
  const float fy = random.Range(minimumYForce, maximumYForce);
  const float fz = random.Range(minimumZForce, maximumZForce);
  body->AddRelativeForce(eng::Vector3(fx, fy, fz));
}

void Casing::OnUpdate() {
  if (m_fCollectTime < GameManager::m_fTime) {
    Collect();
    return;
  }
  const float angle = speed * GameManager::m_fDeltaTime;
  eng::Transform& t = transform();
  t.Rotate(eng::vec3::right, angle);
  // This turn is about the world's axis, so it stays vertical however far the first has tilted the
  // casing.
  t.Rotate(eng::vec3::down, angle, eng::Space::World);
  if (!m_pSoundClock.ConsumeUp() || casingSounds.empty()) return;
  const int n = static_cast<int>(casingSounds.size());
  const int index = eng::GetEngine().random().Range(0, n);
  eng::AudioSource* source = audioSource.Get();
  if (!source) return;
  // The clip is set only on a change: after index 1, draws of 1 and 2 set it once. The index is
  // stored only once a source is found, so it keeps matching that source's clip.
  if (index != m_iLastSoundIndex) {
    m_iLastSoundIndex = index;
    source->SetClip(casingSounds[static_cast<std::size_t>(index)]);
  }
  source->Play();
}

void Casing::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("minimumXForce", &Casing::minimumXForce);
  t.Add("maximumXForce", &Casing::maximumXForce);
  t.Add("minimumYForce", &Casing::minimumYForce);
  t.Add("maximumYForce", &Casing::maximumYForce);
  t.Add("minimumZForce", &Casing::minimumZForce);
  t.Add("maximumZForce", &Casing::maximumZForce);
  t.Add("minimumRotation", &Casing::minimumRotation);
  t.Add("maximumRotation", &Casing::maximumRotation);
  t.Add("casingSounds", &Casing::casingSounds);
  t.Add("audioSource", &Casing::audioSource);
  t.Add("speed", &Casing::speed);
  t.Add("m_pRigidbody", &Casing::m_pRigidbody);
}

}  // namespace hw
