#pragma once
// The collision configuration of the physics world. A trigger only needs to know whether it
// overlaps something, never how deep; a body standing inside a large trigger (a townsman in
// his town's area) would otherwise pay for a penetration-depth search (EPA) at every step.
// Convex pairs with a trigger side therefore take a test that stops at "they overlap" and
// reports one point just inside; every other pair keeps Bullet's own algorithms.

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include <memory>

namespace drovan::physics_detail {

class TriggerAwareConfiguration : public btDefaultCollisionConfiguration {
 public:
  TriggerAwareConfiguration();
  ~TriggerAwareConfiguration() override;
  btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                  int proxyType1) override;

 private:
  std::unique_ptr<btCollisionAlgorithmCreateFunc> convexConvex_;
};

}  // namespace drovan::physics_detail
