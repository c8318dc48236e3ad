// The chase's templates: the chaser, the drops, the throwables, the screen marker, the capture
// sequence and the pickups.

#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/chaseLayers.h"
#include "chase/explosionCenter.h"
#include "chase/obstacle.h"
#include "chase/pickup.h"
#include "chase/riderThrown.h"
#include "chase/switchSkinnedMesh.h"
#include "chase/tossedBottle.h"
#include "content/Catalogues.h"
#include "content/ChaseContent.h"
#include "content/SceneKit.h"
#include "frontend/Rotate.h"
#include "frontend/fauxShadow.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "store/HorseBreed.h"

namespace drovan {

namespace {

using namespace chaseLayers;

// Walks the whole subtree, but only as it stands at the time of the call. A child added afterwards
// keeps the layer it was made with, so the builders here call this last.
void setLayer(GameObject& o, int layer) {
  o.layer = layer;
  for (Transform* c : o.transform().children())
    setLayer(c->gameObject(), layer);
}

// The six lawmen and the boss, in the order the controller paints them.
std::vector<alterableMesh> lawmen() {
  std::vector<alterableMesh> v;
  // The rows hold only what differs between the six lawmen. The mesh and the sixth value, true for
  // all of them, are filled in by the loop below.
  const struct {
    const char* name;
    Color coat;
    int health;
    int loot;
    bool shrink;
  } rows[] = {
      {"DEPUTY_HOLT", {0.30f, 0.30f, 0.34f, 1}, 3, 3, false},
      {"MARSHAL_REYES", {0.45f, 0.20f, 0.14f, 1}, 3, 5, false},
      {"DEPUTY_CRANE", {0.22f, 0.28f, 0.40f, 1}, 2, 3, true},
      {"RANGER_OAKES", {0.40f, 0.36f, 0.22f, 1}, 4, 6, false},
      {"DEPUTY_MOSS", {0.25f, 0.35f, 0.25f, 1}, 3, 4, true},
      {"SHERIFF_DANE", {0.15f, 0.15f, 0.15f, 1}, 4, 8, false},
  };
  for (const auto& r : rows)
    v.push_back({r.name, "figure:lawrider", r.coat, r.health, r.loot, true, r.shrink});
  // Added apart from the rows because its sixth value is false where theirs is true. Six rows come
  // first, so the boss sits at index 6; a row added above would move it to 7.
  v.push_back({"VALENTINO", "figure:lawrider", {0.55f, 0.08f, 0.10f, 1}, 6, 60, false, false});
  return v;
}

// Puts the horse, its agent, the rider and the catch zone together on a kinematic body. Unlike the
// simple chaser, the agent keeps its default for updatePosition and only updateRotation is
// switched off, so the horse's heading has to come from elsewhere than the agent.
GameObject& chaser(Engine& e) {
  Rigidbody& body =
      makeChaseHorseBody(e, "chaser", "chaser", "chaserHorse", palette::darkWood, 2.2f, true);
  GameObject& root = body.gameObject();
  MeshRenderer& horse = *root.getComponent<MeshRenderer>();
  NavMeshAgent& agent = root.addComponent<NavMeshAgent>();
  // The same constant goes to the agent, to the horse's animator and to gallopSpeed below. Change
  // all three together, or the gallop no longer matches the ground covered.
  agent.speed = chaseAnim::kGallop;
  agent.acceleration = 40.0f;
  agent.radius = 1.0f;
  agent.updateRotation = false;
  agent.autoBraking = false;
  agent.avoidance = NavAvoidance::Low;
  Animator& anim = root.addComponent<Animator>(chaseAnim::horse(chaseAnim::kGallop));
  VeskChaser& vc = root.addComponent<VeskChaser>();
  vc.anim = anim;
  vc.rg = body;
  vc.agent = agent;
  vc.groundLayer = groundMask;
  vc.gallopSpeed = chaseAnim::kGallop;
  // The full list goes to each chaser built, boss included. The rider made below has a plain
  // stand-by look, and meshToChange points at its renderer.
  vc.cs.alterMesh = lawmen();
  vc.cs.dropItemTimer = {2.5f, 4.5f};
  HorseBreed& breed = root.addComponent<HorseBreed>();
  breed.HorseBreeds = horseCatalogue();
  breed.body = horse;
  fauxShadow& shadow = root.addComponent<fauxShadow>();
  shadow.ground = groundMask;
  shadow.size = 3.2f;

  MeshRenderer& man = makeProp(e, "rider", "figure:lawrider", {}, Vector3::one(),
                               flatMaterial("lawman", palette::night), &root.transform());
  Animator& riderAnim = man.gameObject().addComponent<Animator>(chaseAnim::rider());
  man.gameObject().addComponent<riderThrown>();
  vc.RiderAnim = riderAnim;
  vc.cs.meshToChange = man;

  // A child of its own, because an object has one tag and the root's is already "chaser".
  GameObject& zone = e.createObject("catchZone", &root.transform());
  zone.tag = "enemyTrigger";
  BoxCollider& catchBox = zone.addComponent<BoxCollider>();
  catchBox.isTrigger = true;
  // Wider and longer than the horse's solid box, so the zone is entered before the bodies touch.
  // Across it reaches 1.3 either side against 0.6. Along z it runs from 0.6 - 1.8 = -1.2 to 0.6 +
  // 1.8 = 2.4, where the solid box ends at 1.3.
  catchBox.size = {2.6f, 3.0f, 3.6f};
  catchBox.center = {0, 1.5f, 0.6f};
  // Comes after the rider and the catch zone are attached, so both take the Chaser layer with the
  // horse.
  setLayer(root, Chaser);
  return root;
}

// The drop's root carries the "harmful" tag the drop limits count; its child is the obstacle.
GameObject& dropRoot(Engine& e, const char* name) {
  // Leaves the layer alone, since there are no children yet; each caller sets it once its own
  // parts are in place. The animator sits here on the root, and callers fetch it again for their
  // obstacle component.
  GameObject& root = e.createObject(name);
  root.tag = "harmful";
  root.addComponent<Animator>(chaseAnim::drop());
  return root;
}

// The obstacle is a trigger and nothing solid is added, so a horse passes through the spikes and
// sets off the trigger instead of being stopped by them.
GameObject& spikes(Engine& e) {
  GameObject& root = dropRoot(e, "spikes");
  GameObject& ob = e.createObject("obstacle", &root.transform());
  ob.tag = "obstacle";
  BoxCollider& trigger = ob.addComponent<BoxCollider>();
  trigger.isTrigger = true;
  // As wide as the board but a little deeper, 1.2 against 0.9. With its centre at half its height
  // it stands on the ground, from y 0 to 1.
  trigger.size = {3.6f, 1.0f, 1.2f};
  trigger.center = {0, 0.5f, 0};
  makeProp(e, "board", "box", {0, 0.06f, 0}, {3.6f, 0.12f, 0.9f},
           flatMaterial("spikeBoard", palette::darkWood, "plank"), &ob.transform());
  MaterialPtr iron = flatMaterial("spikeIron", Color{0.35f, 0.35f, 0.38f, 1});
  // Seven spikes half a unit apart run from x -1.5 (i = 0) through 0 (i = 3) to 1.5 (i = 6). The
  // board ends at 1.8 either side, which leaves 0.3 bare at each end.
  for (int i = 0; i < 7; ++i)
    makeProp(e, "spike", "box", {-1.5f + 0.5f * static_cast<float>(i), 0.3f, 0},
             {0.12f, 0.45f, 0.12f}, iron, &ob.transform(), 45.0f);
  obstacle& o = ob.addComponent<obstacle>();
  o.ObstacleType = ObType::Spikes;
  o.groundLayer = groundMask;
  o.anim = root.getComponent<Animator>();
  setLayer(root, FreshDrop);
  return root;
}

// Two colliders do separate work: a small solid box for the sticks themselves, and a wide trigger
// on the "blast" child for the explosion. The obstacle component holds references to both, and to
// the stick's renderer.
GameObject& dynamite(Engine& e) {
  GameObject& root = dropRoot(e, "dynamite");
  GameObject& ob = e.createObject("obstacle", &root.transform());
  ob.tag = "obstacle";
  MeshRenderer& stick =
      makeProp(e, "sticks", "cylinder", {0, 0.35f, 0}, {0.5f, 0.35f, 0.5f},
               flatMaterial("dynamite", Color{0.78f, 0.12f, 0.08f, 1}), &ob.transform());
  stick.setSharedMaterial(stick.material());  // its own, for the fuse's flash
  // This form of makeProp is given a colour and no parent, so the fuse is hung on the obstacle in
  // a second step. Without that step it would stay behind when the dynamite moves.
  makeProp(e, "fuse", "cylinder", {0, 0.8f, 0}, {0.05f, 0.2f, 0.05f}, palette::dust, 0.0f)
      .transform()
      .setParent(&ob.transform(), false);
  BoxCollider& body = ob.addComponent<BoxCollider>();
  body.size = {0.9f, 0.8f, 0.9f};
  body.center = {0, 0.4f, 0};
  AudioSource& boom = ob.addComponent<AudioSource>();
  boom.clip = soundClip(e, "explosion");
  boom.playOnAwake = false;
  GameObject& blast = e.createObject("blast", &ob.transform());
  SphereCollider& zone = blast.addComponent<SphereCollider>();
  zone.isTrigger = true;
  zone.radius = 6.0f;
  blast.addComponent<explosionCenter>();
  // Kept inactive so that the 6 unit trigger touches nothing while the fuse burns. The obstacle
  // reaches it through its blast reference.
  blast.setActive(false);
  obstacle& o = ob.addComponent<obstacle>();
  o.ObstacleType = ObType::Dynamite;
  o.groundLayer = groundMask;
  o.anim = root.getComponent<Animator>();
  o.body = body;
  o.blast = blast;
  o.look = stick;
  setLayer(root, FreshDrop);
  return root;
}

// Builds what all thrown items share: a small ball with a body, a sound, the item as it looks in
// flight (bottleMesh) and the effect it leaves (xploder). The switch fills in the parts that
// depend on the kind.
GameObject& throwable(Engine& e, const char* name, bottleType kind) {
  GameObject& root = e.createObject(name);
  Rigidbody& body = root.addComponent<Rigidbody>();
  body.mass = 0.5f;
  // The body starts outside the physics simulation, so a new item neither falls nor collides until
  // simulated is turned on.
  body.simulated = false;
  SphereCollider& ball = root.addComponent<SphereCollider>();
  ball.radius = 0.3f;
  tossedBottle& tb = root.addComponent<tossedBottle>();
  tb.bottle = kind;
  tb.rg = body;
  tb.platformLayer = groundMask;
  AudioSource& sound = root.addComponent<AudioSource>();
  sound.playOnAwake = false;

  GameObject& effect = e.createObject("effect", &root.transform());
  // There is no default case. A new bottleType needs a case that sets bottleMesh, the sound's clip
  // and the effect's collider, or the item is thrown with no look, no sound and nothing to touch.
  switch (kind) {
    case bottleType::molotov: {
      tb.bottleMesh =
          makeProp(e, "bottle", "cylinder", {}, {0.22f, 0.35f, 0.22f},
                   flatMaterial("molotov", Color{0.30f, 0.45f, 0.20f, 1}), &root.transform())
              .gameObject();
      sound.clip = soundClip(e, "explosion");
      SphereCollider& fire = effect.addComponent<SphereCollider>();
      fire.isTrigger = true;
      fire.radius = 4.0f;
      explosionCenter& zone = effect.addComponent<explosionCenter>();
      zone.sendMessageUp = true;
      zone.fromMolotov = true;
      ParticleEffect& flames = effect.addComponent<ParticleEffect>();
      flames.startColor = Color{1.0f, 0.55f, 0.1f, 0.9f};
      flames.endColor = Color{0.3f, 0.1f, 0.05f, 0.0f};
      flames.startSize = 1.6f;
      flames.startSpeed = 3.0f;
      flames.startLifetime = 0.8f;
      flames.rateOverTime = 40.0f;
      flames.shapeRadius = 3.0f;
      flames.texture = "glow";
      // Turns the whole effect, collider included. The fire zone is a sphere about the effect's
      // origin, so its reach stays the same; a box here would be tipped on its side.
      effect.transform().setLocalRotation(Quaternion::euler(-90, 0, 0));
      break;
    }
    case bottleType::oil: {
      tb.bottleMesh = makeProp(e, "bottle", "cylinder", {}, {0.25f, 0.32f, 0.25f},
                               flatMaterial("oilJug", palette::leather), &root.transform())
                          .gameObject();
      sound.clip = soundClip(e, "slam");
      // The slick has no explosionCenter, unlike the fire and the trap. Its "oil" tag is what sets
      // it apart for whoever touches the trigger.
      effect.tag = "oil";
      BoxCollider& slick = effect.addComponent<BoxCollider>();
      slick.isTrigger = true;
      slick.size = {5.0f, 1.5f, 5.0f};
      MeshRenderer& pool =
          makeProp(e, "pool", "cylinder", {}, {4.5f, 0.02f, 4.5f},
                   flatMaterial("oilSlick", Color{0.06f, 0.05f, 0.04f, 0.9f}), &effect.transform());
      // Gives the pool a material of its own, as with the dynamite's sticks, so a change to this
      // slick's look stays with it.
      pool.setSharedMaterial(pool.material());
      break;
    }
    case bottleType::beartrap: {
      tb.bottleMesh =
          makeProp(e, "closed", "box", {}, {0.6f, 0.2f, 0.6f},
                   flatMaterial("trapIron", Color{0.3f, 0.3f, 0.32f, 1}), &root.transform())
              .gameObject();
      sound.clip = soundClip(e, "slam");
      BoxCollider& jaws = effect.addComponent<BoxCollider>();
      jaws.isTrigger = true;
      jaws.size = {2.6f, 1.6f, 2.6f};
      // The trap shares the fire's component but names its own type, is set to go at the first
      // touch and carries its own sound for that.
      explosionCenter& zone = effect.addComponent<explosionCenter>();
      zone.tType = "BearTrap";
      zone.destroyTriggerOnTouch = true;
      zone.sendMessageUp = true;
      zone.destroySound = soundClip(e, "slam");
      MaterialPtr iron = flatMaterial("trapOpen", Color{0.35f, 0.33f, 0.3f, 1});
      makeProp(e, "jawL", "box", {-0.6f, 0.1f, 0}, {0.15f, 0.3f, 1.4f}, iron, &effect.transform());
      makeProp(e, "jawR", "box", {0.6f, 0.1f, 0}, {0.15f, 0.3f, 1.4f}, iron, &effect.transform());
      makeProp(e, "plate", "cylinder", {0, 0.03f, 0}, {1.0f, 0.03f, 1.0f}, iron,
               &effect.transform());
      break;
    }
  }
  tb.xploder = effect;
  // Switched off only after the case above has dressed it. tossedBottle keeps the reference, which
  // is how a sleeping effect can still be found and woken.
  effect.setActive(false);
  // Keld's own layer: the thrown item never touches him.
  setLayer(root, Rider);
  return root;
}

GameObject& marker(Engine& e) {
  GameObject& o = e.createObject("chaserMarker");
  RectTransform& rt = o.addComponent<RectTransform>();
  rt.sizeDelta = {22, 22};
  Image& img = o.addComponent<Image>();
  img.sprite = "round";
  // Alpha 0 makes a new marker invisible; it shows only once something raises the alpha.
  img.color = Color{0.85f, 0.12f, 0.08f, 0.0f};
  img.raycastTarget = false;
  o.addComponent<Animator>(chaseAnim::marker());
  return o;
}

GameObject& capture(Engine& e) {
  GameObject& root = e.createObject("captureScene");
  switchSkinnedMesh& sw = root.addComponent<switchSkinnedMesh>();
  // Keld's horse and rider are separate figures placed at the same origin, so the rider lines up
  // with the saddle. Move one and the other must follow.
  MeshRenderer& horse =
      makeProp(e, "horseCaught", "figure:horse", {}, Vector3::one(),
               flatMaterial("capturedHorse", palette::leather), &root.transform());
  MeshRenderer& rider = makeProp(e, "riderCaught", "figure:rider", {}, Vector3::one(),
                                 flatMaterial("capturedRider", palette::rust), &root.transform());
  // The catcher's horse and rider likewise share one offset and one turn. The lasso is laid for
  // that offset: centred at x 1 and 2.2 long, it spans the 2 units between the pairs with a little
  // over at each end.
  MeshRenderer& lawHorse =
      makeProp(e, "horseCatcher", "figure:horse", {2.0f, 0, 0.6f}, Vector3::one(),
               flatMaterial("catcherHorse", palette::darkWood), &root.transform(), -20.0f);
  MeshRenderer& law =
      makeProp(e, "riderCatcher", "figure:lawrider", {2.0f, 0, 0.6f}, Vector3::one(),
               flatMaterial("catcher", palette::night), &root.transform(), -20.0f);
  // The lasso from the lawman's hand to Keld.
  makeProp(e, "lasso", "box", {1.0f, 1.9f, 0.3f}, {2.2f, 0.05f, 0.05f},
           flatMaterial("rope", palette::paperDark), &root.transform(), 15.0f);
  sw.horseCaught = horse;
  sw.riderCaught = rider;
  sw.horseCatcher = lawHorse;
  sw.riderCatcher = law;
  return root;
}

// The tag is on the root, the spinning look on one child and the trigger with its pickup component
// on another, so the trigger does not turn with the look.
GameObject& pickupOf(Engine& e, const char* name, pickupType kind, const char* mesh, Vector3 scale,
                     Color color, const char* clip) {
  GameObject& root = e.createObject(name);
  root.tag = "pickup";
  // The pickup turns on the spot, so it reads as something to take.
  makeProp(e, "look", mesh, {0, 1.2f, 0}, scale, flatMaterial(name, color), &root.transform())
      .gameObject()
      .addComponent<Rotate>();
  GameObject& t = e.createObject("trigger", &root.transform());
  SphereCollider& s = t.addComponent<SphereCollider>();
  s.isTrigger = true;
  s.radius = 1.6f;
  // Raised to the height of the look. With a radius of 1.6 the sphere reaches from y -0.4 to 2.8,
  // so it meets the ground as well as a mounted rider.
  s.center = {0, 1.2f, 0};
  pickup& p = t.addComponent<pickup>();
  p.chosen = kind;
  p.groundLayer = groundMask;
  p.sound = soundClip(e, clip);
  // The component sits on the trigger child, so it needs this reference to act on the whole
  // pickup, look included.
  p.root = root;
  return root;
}

}  // namespace

// Shared by both kinds of chaser. The horse's mesh object is itself the root, and callers get back
// to it through the returned body. With kinematic set, physics forces do not move the horse;
// without it, the horse has weight and is pushed about.
Rigidbody& makeChaseHorseBody(Engine& engine, const std::string& name, const std::string& tag,
                              const std::string& coatName, Color coat, float boxHeight,
                              bool kinematic, Vector3 position) {
  MeshRenderer& horse = makeProp(engine, name, "figure:horse", position, Vector3::one(),
                                 flatMaterial(coatName, coat));
  GameObject& root = horse.gameObject();
  root.tag = tag;
  Rigidbody& body = root.addComponent<Rigidbody>();
  if (kinematic) {
    body.isKinematic = true;
    body.useGravity = false;
  } else {
    body.mass = 450.0f;
    // Keeps collisions from tipping or spinning the horse; its heading is left to code.
    body.constraints = RigidbodyConstraints::FreezeRotation;
  }
  BoxCollider& box = root.addComponent<BoxCollider>();
  box.size = {1.2f, boxHeight, 2.6f};
  // Half the height keeps the box's bottom at the horse's feet whatever boxHeight is: 2.2 gives a
  // centre at 1.1 and a box from 0 to 2.2.
  box.center = {0, boxHeight * 0.5f, 0};
  return body;
}

// Hands the engine one builder for each template name. Those that need more than the engine, such
// as throwable and pickupOf, are wrapped in small lambdas that fix the other arguments.
void registerChaseTemplates(Engine& engine) {
  engine.addTemplate("chaser", chaser);
  engine.addTemplate("spikes", spikes);
  engine.addTemplate("dynamite", dynamite);
  engine.addTemplate("molotov", [](Engine& e) -> GameObject& {
    return throwable(e, "molotov", bottleType::molotov);
  });
  engine.addTemplate("oil",
                     [](Engine& e) -> GameObject& { return throwable(e, "oil", bottleType::oil); });
  engine.addTemplate("beartrap", [](Engine& e) -> GameObject& {
    return throwable(e, "beartrap", bottleType::beartrap);
  });
  engine.addTemplate("chaserMarker", marker);
  engine.addTemplate("capture", capture);
  // The three pickups differ only in kind, shape, colour and sound. The name is given twice, as
  // the template's key and for the object and its material, so keep the two alike.
  engine.addTemplate("coin", [](Engine& e) -> GameObject& {
    return pickupOf(e, "coin", pickupType::coin, "cylinder", {0.7f, 0.08f, 0.7f},
                    Color{0.95f, 0.78f, 0.25f, 1}, "coin");
  });
  engine.addTemplate("lootBag", [](Engine& e) -> GameObject& {
    return pickupOf(e, "lootBag", pickupType::loot, "sphere", {0.9f, 1.0f, 0.9f},
                    palette::paperDark, "coin");
  });
  engine.addTemplate("deck3", [](Engine& e) -> GameObject& {
    return pickupOf(e, "deck3", pickupType::deckDraw3, "box", {1.0f, 1.0f, 1.0f},
                    Color{0.85f, 0.55f, 0.15f, 1}, "chime");
  });
  registerCardTemplates(engine);
  registerSimpleChaserTemplate(engine);
}

}  // namespace drovan
