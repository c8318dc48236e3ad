/*
 * Supplies the people of the overworld: the animator controllers for townsfolk, lawmen and their
 * horses, the spawn templates that assemble them, and the notoriety system with its fright zones,
 * wanted posters and notices. Templates are registered by name and their lambdas run later, once
 * per spawn, each starting from makeOverworldNPC and adding what that kind needs. Controllers are
 * built once and shared by the characters that use them. addOverworldNotoriety must run before
 * addOverworldNotices, which looks up the owNotoriety component that the first one puts on the hub
 * and links its popups to it.
 */
#include "content/OverworldCharacters.h"

#include "content/OverworldRig.h"
#include "content/SceneKit.h"
#include "overworld/OverworldNames.h"
#include "overworld/dangaTrig.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "overworld/owNotoriety.h"
#include "overworld/owPopup.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan {

namespace {

// A lawman's pace, metres per second of root motion before his own factor: "speed" 1 walks
// the horse, 2 gallops after the player.
float lawPace(float speed) {
  // Two straight pieces that meet at 3, so the pace does not jump where the walk becomes a gallop.
  // Speed 0.5 gives 1.5, speed 1 gives 3, speed 1.5 gives 6.5 and speed 2 gives 10. Below 0 the
  // result stays 0, and above 2 it stays 10.
  if (speed <= 1.0f) return 3.0f * Mathf::clamp01(speed);
  return 3.0f + 7.0f * Mathf::clamp01(speed - 1.0f);
}

// The "!" over a character who has noticed the player: a short yellow burst.
ParticleEffect& alertBurst(GameObject& o) {
  // Emits 40 a second for 0.25 seconds, about ten particles, and only when something plays it.
  // Negative gravity lets them rise. In world space they stay where they were born while the
  // character moves on. The effect is returned so that a caller can alter it, as the wanted poster
  // does for its scraps.
  ParticleEffect& fx = o.addComponent<ParticleEffect>();
  fx.playOnAwake = false;
  fx.looping = false;
  fx.duration = 0.25f;
  fx.rateOverTime = 40.0f;
  fx.startLifetime = 0.8f;
  fx.startSpeed = 1.5f;
  fx.startSize = 0.35f;
  fx.gravityModifier = -0.2f;
  fx.startColor = Color{1.0f, 0.85f, 0.2f, 1};
  fx.endColor = Color{1.0f, 0.85f, 0.2f, 0};
  fx.simulationSpace = ParticleSimulationSpace::World;
  return fx;
}

void walker(overworldNPC& npc, float speed, NavAreaMask areas) {
  // Gives a character a path to follow and the sign over his head. It needs an NPC that already
  // exists, because the agent and the sign's effect are stored back into it.
  NavMeshAgent& agent = npc.gameObject().addComponent<NavMeshAgent>();
  agent.speed = speed;
  agent.acceleration = 12.0f;
  agent.radius = 0.5f;
  agent.stoppingDistance = 1.0f;
  // The agent only works out the way. The body is moved and turned by the animator's root motion,
  // from the clips for citizens and from lawPace for lawmen, so an agent that also wrote the
  // transform would fight it.
  agent.updatePosition = false;
  agent.updateRotation = false;
  agent.areaMask = areas;
  agent.avoidance = NavAvoidance::Low;
  npc.agent = agent;
  // A child of the character, so the burst starts 3 units above him wherever he has walked.
  GameObject& sign = npc.engine().createObject("alertSign", &npc.transform());
  sign.transform().setLocalPosition({0, 3.0f, 0});
  npc.alertSign = alertBurst(sign);
}

// What every townsperson's controller answers to, walking about or standing at a place: the
// pace and turn, the bribe's variation, busy, snitching, and the all-clear after a fright.
AnimatorControllerBuilder townsfolkParameters(AnimatorControllerBuilder b) {
  // Both townsfolk controllers get the same parameter names, so code that sets them need not know
  // which controller a character has. Some are declared without any transition reading them: the
  // citizen's transitions use only "busy", "snitching" and "safe", and the standing controller's
  // use none. The builder is passed through by value, and the states are chained on after it.
  b.floatParam("speed")
      .floatParam("Turn")
      .floatParam("vary")
      .boolParam("busy")
      .boolParam("snitching")
      .trigger("safe");
  return b;
}

}  // namespace

// The state, tag, event and parameter names in here are matched as text by the code that plays or
// reads them, so a renamed state must be renamed wherever it is played. MOTION, ALERT, RUN OVER,
// ROB, STUN, DEAL and THINKING have no transition leading in and are entered by name.
std::shared_ptr<const AnimatorController> overworldCitizenController() {
  // "busy" holds a citizen in IDLE; as soon as it is false he walks off, with no exit time to wait
  // for. ALERT has two exits at its end, and the one that asks for "snitching" comes before the
  // unconditional one, which would otherwise take him to IDLE. The GoSnitch event at 0.9 falls
  // before that choice. ROB and THINKING loop without an exit, so they last until another state is
  // played. RUN ends only on "safe" or when another state is played.
  static const auto controller = townsfolkParameters(AnimatorControllerBuilder("overworldCitizen"))
                                     // Busy: standing about town.
                                     .state("IDLE")
                                     .clip("idle")
                                     .loop()
                                     .length(3.0f)
                                     .state("MOTION")
                                     .clip("think")
                                     .loop()
                                     .length(2.4f)
                                     .state("WALK")
                                     .clip("walk")
                                     .loop()
                                     .length(1.0f)
                                     .rootMotionFromClip()
                                     // Fleeing, or running to tell a lawman ("snitching").
                                     .state("RUN")
                                     .clip("run")
                                     .loop()
                                     .length(0.62f)
                                     .rootMotionFromClip()
                                     // Noticing the player: the look, then the decision to tell.
                                     .state("ALERT")
                                     .clip("alert")
                                     .length(1.6f)
                                     .tag("stun")
                                     .event(0.9f, "GoSnitch")
                                     .state("RUN OVER")
                                     .clip("run over")
                                     .length(2.0f)
                                     .tag("stun")
                                     .event(0.1f, "instillFear")
                                     .state("ROB")
                                     .clip("hands up")
                                     .loop()
                                     .length(1.2f)
                                     // Robbed: the stagger, then flight.
                                     .state("STUN")
                                     .clip("stun")
                                     .length(1.4f)
                                     .tag("stun")
                                     .event(0.3f, "instillFear")
                                     .state("DEAL")
                                     .clip("deal")
                                     .length(1.6f)
                                     .state("THINKING")
                                     .clip("think")
                                     .loop()
                                     .length(2.4f)
                                     .tag("bribing")
                                     .defaultState("IDLE")
                                     .transition("IDLE", "WALK")
                                     .ifFalse("busy")
                                     .fixedDuration(0.25f)
                                     .transition("MOTION", "WALK")
                                     .ifFalse("busy")
                                     .fixedDuration(0.25f)
                                     // A stroll ends on its fifth stride: a townsman told
                                     // to stop finishes the walk he is on.
                                     .transition("WALK", "IDLE")
                                     .exitTime(5.0f)
                                     .ifTrue("busy")
                                     .fixedDuration(0.25f)
                                     .transition("RUN", "WALK")
                                     .ifTrue("safe")
                                     .fixedDuration(0.25f)
                                     .transition("ALERT", "RUN")
                                     .exitTime(1.0f)
                                     .ifTrue("snitching")
                                     .fixedDuration(0.15f)
                                     .transition("ALERT", "IDLE")
                                     .exitTime(1.0f)
                                     .fixedDuration(0.2f)
                                     .transition("STUN", "RUN")
                                     .exitTime(1.0f)
                                     .fixedDuration(0.15f)
                                     .transition("RUN OVER", "IDLE")
                                     .exitTime(1.0f)
                                     .fixedDuration(0.3f)
                                     .transition("DEAL", "IDLE")
                                     .exitTime(1.0f)
                                     .fixedDuration(0.2f)
                                     .build();
  return controller;
}

// Has the same ten state names as the citizen's controller, so a state played by name is found on
// either one.
std::shared_ptr<const AnimatorController> overworldNPCController() {
  // For people who keep to one place: the states name no clips, take no root motion and raise no
  // events. The one-shot states all return to IDLE, so a STUN here does not lead to flight as it
  // does for a citizen, and ROB runs once for 2 seconds where the citizen's loops. MOTION, WALK,
  // RUN and THINKING loop with no way out, so whoever plays one must also play the state that ends
  // it.
  static const auto controller = townsfolkParameters(AnimatorControllerBuilder("overworldNPC"))
                                     .state("IDLE")
                                     .loop()
                                     .length(3.0f)
                                     .state("MOTION")
                                     .loop()
                                     .length(1.0f)
                                     .state("WALK")
                                     .loop()
                                     .length(1.0f)
                                     .state("ALERT")
                                     .length(1.0f)
                                     .tag("stun")
                                     .state("RUN")
                                     .loop()
                                     .length(0.6f)
                                     .state("RUN OVER")
                                     .length(2.0f)
                                     .tag("stun")
                                     .state("ROB")
                                     .length(2.0f)
                                     .state("STUN")
                                     .length(1.5f)
                                     .tag("stun")
                                     .state("DEAL")
                                     .length(1.5f)
                                     .state("THINKING")
                                     .loop()
                                     .length(2.0f)
                                     .tag("bribing")
                                     .defaultState("IDLE")
                                     .transition("RUN OVER", "IDLE")
                                     .exitTime(1.0f)
                                     .transition("STUN", "IDLE")
                                     .exitTime(1.0f)
                                     .transition("DEAL", "IDLE")
                                     .exitTime(1.0f)
                                     .transition("ALERT", "IDLE")
                                     .exitTime(1.0f)
                                     .transition("ROB", "IDLE")
                                     .exitTime(1.0f)
                                     .build();
  return controller;
}

std::shared_ptr<const AnimatorController> overworldLawmanController() {
  // MOTION starts above speed 0.2 and stops below 0.1. Between the two, say at 0.15, he keeps the
  // state he is in, so a wavering speed does not make him flicker. ROB and STUN are played by name
  // and end in MOTION even for a lawman at rest, who then drops to IDLE because his speed is under
  // 0.1. The forward pace and the turn rate are computed from the parameters: speed 0.5 moves him
  // at 1.5, and Turn 0.5 turns him at 60.
  static const auto controller =
      AnimatorControllerBuilder("overworldLawman")
          .floatParam("speed")
          .floatParam("Turn")
          .state("IDLE")
          .clip("idle")
          .loop()
          .length(3.0f)
          .state("MOTION")
          .clip("idle")
          .loop()
          .length(1.0f)
          .forward(ParamExpr([](const AnimatorParams& p) { return lawPace(p.getFloat("speed")); }))
          .turnRate(ParamExpr([](const AnimatorParams& p) { return p.getFloat("Turn") * 120.0f; }))
          // Noticing: he draws, and the pursuit starts part way through.
          .state("ROB")
          .clip("rob")
          .length(1.5f)
          .state("STUN")
          .clip("stun")
          .length(1.4f)
          .tag("stun")
          .defaultState("IDLE")
          .transition("IDLE", "MOTION")
          .greater("speed", 0.2f)
          .fixedDuration(0.3f)
          .transition("MOTION", "IDLE")
          .less("speed", 0.1f)
          .fixedDuration(0.3f)
          .transition("ROB", "MOTION")
          .exitTime(1.0f)
          .fixedDuration(0.2f)
          .transition("STUN", "MOTION")
          .exitTime(1.0f)
          .fixedDuration(0.2f)
          .build();
  return controller;
}

std::shared_ptr<const AnimatorController> overworldLawHorseController() {
  // Reads "speed" on the rider's scale and uses the same 0.2 and 0.1 limits, so horse and rider
  // start and stop together. There is no step straight from IDLE to GALLOP: a speed of 2 passes
  // through WALK first. Exactly 1.5 satisfies neither the step up nor the step down, so the
  // current gait is kept. No state carries root motion, because the lawman's object takes the
  // horse along.
  static const auto controller = AnimatorControllerBuilder("overworldLawHorse")
                                     .floatParam("speed")
                                     .state("IDLE")
                                     .clip("idle")
                                     .loop()
                                     .length(3.0f)
                                     .state("WALK")
                                     .clip("walk")
                                     .loop()
                                     .length(1.1f)
                                     .state("GALLOP")
                                     .clip("gallop")
                                     .loop()
                                     .length(0.5f)
                                     .defaultState("IDLE")
                                     .transition("IDLE", "WALK")
                                     .greater("speed", 0.2f)
                                     .fixedDuration(0.3f)
                                     .transition("WALK", "IDLE")
                                     .less("speed", 0.1f)
                                     .fixedDuration(0.3f)
                                     .transition("WALK", "GALLOP")
                                     .greater("speed", 1.5f)
                                     .fixedDuration(0.2f)
                                     .transition("GALLOP", "WALK")
                                     .less("speed", 1.5f)
                                     .fixedDuration(0.2f)
                                     .build();
  return controller;
}

void addOverworldCharacterTemplates(Engine& engine) {
  // The lambda captures nothing and works on the engine passed to it, so the random choices inside
  // are made afresh for each citizen spawned.
  engine.addTemplate("owCitizen", [](Engine& e) -> GameObject& {
    NpcPlacement p;
    p.style = overworldNPC::npcStyle::citizen;
    p.figure = "figure:townsfolk";
    p.header = "TOWNSFOLK";
    p.desc = "A local going about the day. Rob them, or buy their silence.";
    const Color shirts[] = {palette::sage, palette::paleRust, palette::paper, palette::sand};
    // The upper bound belongs to the array: four shirts, last index 3. Change both together.
    p.tint = shirts[e.random().range(0, 3)];
    p.controller = overworldCitizenController();
    overworldNPC& npc = makeOverworldNPC(e, p);
    // Half the town is already out walking when Keld arrives, each at his own stride.
    if (Animator* a = npc.anim.get(); a && e.random().range(0, 1) == 0)
      a->play("WALK", 0, e.random().range(0.0f, 1.0f));
    // Citizens are confined to the character areas; the lawman below may also use walkable ground,
    // so he can ride where they cannot walk.
    walker(npc, 1.6f, NavArea::CharacterMask);
    return npc.gameObject();
  });
  engine.addTemplate("owLawman", [](Engine& e) -> GameObject& {
    NpcPlacement p;
    p.style = overworldNPC::npcStyle::law;
    p.header = "LAWMAN";
    p.desc = "The law of this town.";
    p.figure = "figure:lawrider";
    p.tint = Color{0.3f, 0.3f, 0.34f, 1};
    p.controller = overworldLawmanController();
    overworldNPC& npc = makeOverworldNPC(e, p);
    // Made at the origin and parented without keeping its world place, so the horse stands exactly
    // at the lawman's position and follows him.
    MeshRenderer& mount =
        makeProp(e, "lawHorse", "figure:horse", {}, Vector3::one(), palette::darkWood);
    mount.transform().setParent(&npc.transform(), false);
    Animator& mountAnim = mount.gameObject().addComponent<Animator>(overworldLawHorseController());
    mountAnim.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    // The horse has its own controller with its own "speed", separate from the rider's. The NPC
    // needs this handle to pass the pace on; without it the horse would stay in IDLE while being
    // carried along.
    npc.mountAnim = mountAnim;
    // Horse and rider as one solid body: the horse's flank meets Keld as the rider does, and
    // the oil bottle's splash knows a lawman by it.
    GameObject& body = e.createObject("lawBody", &npc.transform());
    body.tag = std::string(owtags::overworldLaw);
    body.layer = owlayers::kLaw;
    BoxCollider& box = body.addComponent<BoxCollider>();
    // The centre is half the height, 1.3 of 2.6, so the box stands on the ground. If the height
    // changes, the centre must follow.
    box.size = {1.0f, 2.6f, 2.6f};
    box.center = {0, 1.3f, 0};
    walker(npc, 6.0f, NavArea::CharacterMask | NavArea::WalkableMask);
    return npc.gameObject();
  });
  // A sheriff still standing: a gold beacon over his office door, seen from afar; clicking it
  // offers the confrontation (the story sets his town).
  engine.addTemplate(std::string(kSheriffHighlight), [](Engine& e) -> GameObject& {
    // No controller is set and walker is not called, so this one has no path to follow and stays
    // where it is placed. The box of 3 x 4 x 3 makes a generous target to click.
    NpcPlacement p;
    p.style = overworldNPC::npcStyle::sheriff;
    p.header = "THE SHERIFF";
    p.desc = "He waits for you in his own streets. Take him on?";
    p.boxSize = {3.0f, 4.0f, 3.0f};
    overworldNPC& npc = makeOverworldNPC(e, p);
    npc.gameObject().name = "sheriffHighlight";
    // One gold for both parts: the beacon keeps the alpha of 0.35 and can be seen through, while
    // the star is made opaque. Both are unlit, so they stay bright whatever the light in the
    // scene.
    const Color gold{1.0f, 0.82f, 0.3f, 0.35f};
    makeProp(e, "beacon", "cylinder", {0, 10.0f, 0}, {0.9f, 14.0f, 0.9f},
             flatMaterial("sheriff beacon", gold, {}, "Unlit"), &npc.transform());
    makeProp(e, "star", "sphere", {0, 3.4f, 0}, Vector3::one() * 0.5f,
             flatMaterial("sheriff star", gold.withAlpha(1.0f), {}, "Unlit"), &npc.transform());
    return npc.gameObject();
  });
}

void addOverworldNotoriety(Engine& engine, overworld& hub) {
  // This component is what addOverworldNotices looks for on the hub. Calling this function twice
  // would add a second one.
  hub.gameObject().addComponent<owNotoriety>().hub = hub;
  // The fright where a townsman is run over or robbed: citizens within it flee.
  engine.addTemplate("owFright", [](Engine& e) -> GameObject& {
    GameObject& o = e.createObject("owFright");
    SphereCollider& zone = o.addComponent<SphereCollider>();
    // The zone detects bodies without pushing them. Trigger contacts need a rigid body on one
    // side, so it brings its own, kinematic and without gravity, which keeps it where it was
    // spawned. It reaches 9 units in each direction from that point.
    zone.isTrigger = true;
    zone.radius = 9.0f;
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    o.addComponent<dangaTrig>();
    return o;
  });
  // The rider's field holds a template name, so the text must match the one registered above. A
  // name he already has is kept, and without a rider nothing is set.
  if (overworldControl* r = hub.rider.get(); r && r->dangerTrigger.empty())
    r->dangerTrigger = "owFright";
  engine.addTemplate("owWantedSign", [](Engine& e) -> GameObject& {
    // The poster is treated as one more NPC, so it gets its header, text and click box the same
    // way as the people do. It has no controller and no agent.
    NpcPlacement p;
    p.style = overworldNPC::npcStyle::wantedSign;
    p.header = "WANTED POSTER";
    p.desc = "Your face, and a price on it. Tear it down?";
    p.boxSize = {2.4f, 3.2f, 1.2f};
    overworldNPC& npc = makeOverworldNPC(e, p);
    GameObject& o = npc.gameObject();
    o.name = "wantedSign";
    makeProp(e, "post", "cube", {0, 1.2f, 0}, {0.18f, 2.4f, 0.18f}, palette::darkWood)
        .transform()
        .setParent(&o.transform(), false);
    // The layers are set a hair apart so that none flickers through another: the post's front is
    // at z = 0.09, the poster runs from 0.095 to 0.145, and the face starts at 0.15. Making the
    // poster thicker means moving the face forward as well.
    MeshRenderer& poster =
        makeProp(e, "poster", "cube", {0, 1.9f, 0.12f}, {1.3f, 1.6f, 0.05f}, palette::paper);
    poster.transform().setParent(&o.transform(), false);
    // The tag goes on the poster board, a child, and not on the root object.
    poster.gameObject().tag = std::string(owNotoriety::kSignTag);
    makeProp(e, "face", "cube", {0, 2.0f, 0.16f}, {0.7f, 0.7f, 0.02f}, palette::paperDark)
        .transform()
        .setParent(&o.transform(), false);
    GameObject& scraps = e.createObject("scraps", &o.transform());
    scraps.transform().setLocalPosition({0, 1.9f, 0.2f});
    // Reuses the short burst in paper colours. The gravity changes from -0.2 to 0.5, so the scraps
    // fall instead of rising.
    ParticleEffect& fx = alertBurst(scraps);
    fx.startColor = palette::paper;
    fx.endColor = palette::paper.withAlpha(0.0f);
    fx.gravityModifier = 0.5f;
    // Post, poster, face and scraps all hang from this object, so naming the root covers the whole
    // sign and not just a part of it.
    npc.parentToDestroy = o;
    return o;
  });
}

void addOverworldNotices(Engine& engine, overworld& hub) {
  // Finds the component only if addOverworldNotoriety has already run for this hub.
  owNotoriety* board = hub.getComponent<owNotoriety>();
  // The heads-up display is reached through the pause button: its parent becomes the parent of the
  // notices. The hub's HUD must therefore be filled in before this call.
  const RectTransform* pause = hub.HUD.pauseBtn.get();
  Transform* rootT = pause ? pause->transform().parent() : nullptr;
  // With either one missing, a warning is logged and both notices are left out; signNotif and
  // laborNotif are then not touched.
  if (!board || !rootT) {
    engine.log().warning("overworld: no heads-up display for the notices");
    return;
  }
  GameObject& root = rootT->gameObject();
  // Builds one notice: a paper board, a round bubble with the count at its corner, and the popup
  // that ties them together. It captures by reference and is used only within this function.
  auto notice = [&](const std::string& name, const std::string& caption, const std::string& sprite,
                    Vector2 anchor, Vector2 at, owPopup::popupType type) -> owPopup& {
    RectTransform& box = makeElement(root, name, {at, {240, 90}});
    // Both anchors are the same point, so the box keeps its size of 240 x 90 on any canvas and its
    // position counts from that point. The position is written again after the anchors because it
    // is measured from them. For {0.5, 0} and {0, 78} the notice is centred 78 units above the
    // middle of the bottom edge.
    box.anchorMin = anchor;
    box.anchorMax = anchor;
    box.anchoredPosition = at;
    makePanel(box.gameObject(), "board", {{0, 0}, {240, 90}}, palette::paper);
    // Sits over the board's upper right corner, reaching to x = 123 and y = 63 where the board
    // ends at 120 and 45. The number is its child and goes wherever the bubble goes.
    Image& bubble = makePanel(box.gameObject(), "bubble", {{95, 35}, {56, 56}}, palette::rust);
    bubble.sprite = "icon:" + sprite;
    Text& number =
        makeLabel(bubble.gameObject(), "number", "0", 30, {0, 0}, {56, 56}, palette::paper);
    makeLabel(box.gameObject(), "caption", caption, 26, {-20, 0}, {190, 80}, palette::night);
    owPopup& p = box.gameObject().addComponent<owPopup>();
    // The two notices share all of this code; the type is what tells the popup which of them it
    // is.
    p._popupType = type;
    p.notifChild = bubble.getComponent<RectTransform>();
    p.notifNumber = number;
    p.hub = hub;
    p.board = *board;
    return p;
  };
  // The link runs both ways: each popup was given the board and the hub, and the board now gets
  // the popup. The first is anchored to the middle of the right edge.
  board->signNotif = notice("signNotif", "WANTED POSTER UP", "round-star", {1.0f, 0.5f}, {-26, 120},
                            owPopup::popupType::wanted);
  board->laborNotif = notice("laborNotif", "LABORS LEFT", "round-star", {0.5f, 0.0f}, {0, 78},
                             owPopup::popupType::labor);
}

}  // namespace drovan
