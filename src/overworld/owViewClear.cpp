/*
 * Each frame casts two rays from the main camera towards the rider, moves the opacity of whatever
 * they hit towards the faded value, and moves the rest back to 1. The entries in faded_ carry that
 * state between frames: lateUpdate adds and marks them, apply writes the opacity into the
 * renderers' materials, and restore puts the saved shared materials back before an entry is
 * dropped.
 */
#include "overworld/owViewClear.h"

#include <algorithm>

#include "overworld/overworldControl.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace drovan {

void owViewClear::start() {
  if (!rider) rider = engine().findObjectOfType<overworldControl>();
}

float owViewClear::opacityOf(const GameObject& thing) const {
  for (const Faded& f : faded_)
    if (f.thing.get() == &thing) return f.alpha;
  return 1.0f;
}

void owViewClear::lateUpdate() {
  // The rays below set the marks anew. Without a rider, a camera or blocker layers none is set, so
  // whatever is faded comes back.
  for (Faded& f : faded_)
    f.inTheWay = false;
  const overworldControl* r = rider.get();
  const Camera* cam = Camera::main(engine());
  if (r && cam && blockers != 0) {
    const Vector3 eye = cam->transform().position();
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    // His head and his horse's flank: either hidden counts.
    for (float height : {2.4f, 1.0f}) {
      const Vector3 target = r->transform().position() + Vector3{0.0f, height, 0.0f};
      const Vector3 toTarget = target - eye;
      const float reach = toTarget.magnitude() - 1.0f;  // short of his own body
      if (reach <= 0.0f) continue;
      for (const RaycastHit& hit : physics.raycastAll(eye, toTarget.normalized(), reach, blockers,
                                                      QueryTriggerInteraction::Ignore)) {
        GameObject* thing = hit.collider ? &hit.collider->gameObject() : nullptr;
        if (!thing || thing == &r->gameObject()) continue;
        auto it = std::find_if(faded_.begin(), faded_.end(),
                               [thing](const Faded& f) { return f.thing.get() == thing; });
        if (it == faded_.end()) {
          Faded f;
          f.thing = *thing;
          for (Renderer* part : thing->getComponentsInChildren<Renderer>()) {
            Faded::Part p;
            p.renderer = *part;
            // Saved at the first hit, before apply touches the renderer, because restore needs
            // these to undo the fade.
            p.shared = part->sharedMaterials();
            for (const MaterialPtr& m : p.shared)
              p.alphas.push_back(m ? m->color().a : 1.0f);
            f.parts.push_back(std::move(p));
          }
          faded_.push_back(std::move(f));
          it = faded_.end() - 1;
        }
        it->inTheWay = true;
      }
    }
  }
  const float step = fadeSeconds > 0.0f ? time().unscaledDeltaTime() / fadeSeconds : 1.0f;
  for (Faded& f : faded_) {
    const float goal = f.inTheWay ? fadedAlpha : 1.0f;
    // The step is scaled to the span between fadedAlpha and 1, so a full fade lasts fadeSeconds:
    // with 0.25 and 0.25 s the opacity moves 3 per second, which is 0.75 in 0.25 s.
    f.alpha = f.alpha < goal ? std::min(goal, f.alpha + step * (1.0f - fadedAlpha))
                             : std::max(goal, f.alpha - step * (1.0f - fadedAlpha));
    if (f.alpha >= 1.0f)
      restore(f);
    else
      apply(f);
  }
  std::erase_if(faded_, [](const Faded& f) { return f.alpha >= 1.0f || !f.thing; });
}

void owViewClear::apply(Faded& f) {
  for (Faded::Part& p : f.parts) {
    Renderer* r = p.renderer.get();
    if (!r) continue;
    std::vector<MaterialPtr> own = r->materials();
    for (size_t i = 0; i < own.size() && i < p.alphas.size(); ++i)
      if (own[i]) {
        Color c = own[i]->color();
        // Scales the saved opacity, not the current one, so the fade does not compound over
        // frames: a 0.5 colour at fade 0.25 is drawn at 0.125.
        c.a = p.alphas[i] * f.alpha;
        own[i]->setColor(c);
      }
  }
}

void owViewClear::restore(Faded& f) {
  for (Faded::Part& p : f.parts)
    if (Renderer* r = p.renderer.get()) r->setSharedMaterials(p.shared);
}

}  // namespace drovan
