// The simple chaser's template: a mounted deputy on a grey horse whose own agent steers it
// after Keld through the horse's "turn" and whose body gallops by root motion.

#include "chase/RiderAlignment.h"
#include "chase/chaseLayers.h"
#include "chase/chaserControl.h"
#include "chase/riderControl.h"
#include "chase/riderThrown.h"
#include "content/ChaseContent.h"
#include "content/SceneKit.h"
#include "frontend/fauxShadow.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace drovan {

namespace {

using namespace chaseLayers;

// Ground speed at a full gallop, units per second: a little faster than Keld's first horse.
constexpr float kGroundSpeed = 16.5f;

GameObject& simpleChaser(Engine& e) {
  Rigidbody& body = makeChaseHorseBody(e, "simpleChaser", "chaser", "simpleHorse",
                                       Color{0.52f, 0.50f, 0.47f, 1}, 2.2f, false);
  GameObject& root = body.gameObject();

  RiderAlignment& align = root.addComponent<RiderAlignment>();
  align.ground = groundMask;
  riderControl& rc = root.addComponent<riderControl>();
  rc.rg = body;
  rc.groundLayer = groundMask;
  rc.linkedAlign = align;
  Animator& anim = root.addComponent<Animator>(chaseAnim::simpleHorse(kGroundSpeed / rc.speed));
  rc.anim = anim;

  // The agent only plans: the body gallops and the horse turns toward the plan.
  NavMeshAgent& agent = root.addComponent<NavMeshAgent>();
  agent.speed = kGroundSpeed;
  agent.radius = 1.0f;
  agent.updatePosition = false;
  agent.updateRotation = false;
  agent.autoBraking = false;
  agent.avoidance = NavAvoidance::None;

  chaserControl& ch = root.addComponent<chaserControl>();
  ch.rider = rc;
  ch.agent = agent;
  ch.updateSpeed = 40.0f;
  ch.spawnObstacles.spawnTime = {4.0f, 7.0f};
  AudioSource& voice = root.addComponent<AudioSource>();
  voice.playOnAwake = false;
  ch.aSource = voice;

  fauxShadow& shadow = root.addComponent<fauxShadow>();
  shadow.ground = groundMask;
  shadow.size = 3.2f;

  // A deputy in a duster and a pale hat.
  MeshRenderer& man =
      makeProp(e, "rider", "figure:lawrider", {}, Vector3::one(),
               flatMaterial("simpleDeputy", Color{0.48f, 0.38f, 0.26f, 1}), &root.transform());
  rc.RiderAnim = man.gameObject().addComponent<Animator>(chaseAnim::rider());
  man.gameObject().addComponent<riderThrown>();

  root.layer = Chaser;
  for (Transform* c : root.transform().children())
    c->gameObject().layer = Chaser;
  return root;
}

}  // namespace

void registerSimpleChaserTemplate(Engine& engine) {
  engine.addTemplate("simpleChaser", simpleChaser);
}

}  // namespace drovan
