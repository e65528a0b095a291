/*
 * Plays the two-stage show with tweens: the object drops and swells in place, then a delayed call
 * attaches it to the farmer for the hop, spin and shrink. The 1.5 s wait plus the 0.5 s hop give
 * the 2.0 s of ProduceFlightSeconds, so a change to either number must be carried into that
 * constant. Both callbacks resolve their references again, because the produce or the farmer may
 * be gone by then.
 */
#include "game/production/ProduceFlight.h"

#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"

namespace game {

void FlyProduceToPlayer(engine::SceneObject& produce, engine::Ref<engine::SceneObject> player,
                        std::function<void()> landed) {
  const engine::Services& services = produce.OwnerScene().Services();
  engine::TweenManager& tweens = services.Tweens();
  glm::vec3 ground = produce.Position();
  ground.y = 0.0f;
  tweens.Move(produce, ground, 1.0).SetEase(engine::Ease::OutBounce);
  tweens.Scale(produce, glm::vec3(0.5f), 0.25).SetDelay(0.25).SetRelative();
  engine::Ref<engine::SceneObject> self = produce.SelfRef();
  tweens.DelayedCall(
      1.5,
      [self, player, landed = std::move(landed)]() mutable {
        engine::SceneObject* object = self.Get();
        if (object == nullptr) return;
        engine::SceneObject* farmer = player.Get();
        if (farmer == nullptr) {
          object->OwnerScene().Destroy(*object);
          return;
        }
        const engine::Services& s = object->OwnerScene().Services();
        engine::TweenManager& t = s.Tweens();
        // Parenting comes before the jump: its end point is local to the farmer, so the hop
        // follows a farmer who keeps walking.
        object->SetParent(farmer, true);
        t.LocalJump(*object, {0.0f, 0.5f, 0.0f}, 0.5f, 1, 0.5).OnComplete([self, landed = std::move(landed)] {
          engine::SceneObject* o = self.Get();
          if (o == nullptr) return;
          if (landed) landed();
          o->OwnerScene().Destroy(*o);
        });
        t.Scale(*object, 0.1f, 0.25).SetDelay(0.25);
        engine::Random& random = s.Random();
        const glm::vec3 angles(random.Range(-90, 89), random.Range(-90, 89), random.Range(-90, 89));
        t.LocalRotate(*object, angles, 0.5);
      },
      engine::TimeBase::Game, engine::TweenTarget(produce));
}

} // namespace game
