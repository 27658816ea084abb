// An enemy's gun: scattered ray-cast shots at the player, sound and flash.
#include "platform/components/fps/NpcAttack.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/components/fps/EnemyAI.h"
#include "platform/components/fps/FpsPlayer.h"

namespace sniper {

bool NpcAttack::tryFireAt(const Vec3& target) {
  if (!isActiveAndEnabled()) return false;
  const double now = world().clock().time;
  if (now < nextShot_) return false;
  nextShot_ = now + fireInterval;
  ++shotsFired_;

  Vec3 origin;
  if (GameObject* m = muzzle.get())
    origin = m->position();
  else if (auto* ai = object().get<EnemyAI>())
    origin = ai->eyePosition();
  else
    origin = object().position() + Vec3(0.f, 1.5f, 0.f);
  // Scatter: a random point of a ball of radius `inaccuracy` around the aim.
  Random& rng = engine().random();
  Vec3 offset;
  do {
    // One draw per statement: the order of a call's arguments is the
    // compiler's choice, and the builds must draw x, y, z alike.
    offset.x = rng.range(-1.f, 1.f);
    offset.y = rng.range(-1.f, 1.f);
    offset.z = rng.range(-1.f, 1.f);
  } while (glm::dot(offset, offset) > 1.f);
  const Vec3 aimed = target + offset * inaccuracy;

  if (auto* source = object().get<AudioSource>(); source && !fireSound.empty())
    source->playOneShot(fireSound);
  if (GameObject* flash = muzzleFlash.get()) {
    flash->setActive(true);
    ObjRef ref = flash;
    world().invoke(nullptr, [ref] { if (GameObject* f = ref.get()) f->setActive(false); }, flashTime);
  }

  RaycastHit hit;
  const LayerMask mask = layers::DefaultQuery & ~layers::bit(layers::Npc);
  if (!engine().service<PhysicsWorld>().raycast(origin, aimed - origin, hit, range, mask,
                                                TriggerQuery::Ignore))
    return true;
  if (FpsPlayer* player = hit.object()->getInParent<FpsPlayer>()) {
    ++hits_;
    player->applyDamage(damage, origin);
  }
  return true;
}

}  // namespace sniper
