// The chase's cards: the thirteen card faces drawn from the icon atlas, the card template and
// its animation, the hand on the HUD, the deck pickups, and the placer that lays a course's
// pickups out.

#include <string>

#include "chase/ChaseNames.h"
#include "chase/GameControlAction.h"
#include "chase/ObjectPlacerDisplay.h"
#include "chase/cardDeck.h"
#include "chase/cardDetails.h"
#include "chase/chaseLayers.h"
#include "chase/controlCenter.h"
#include "chase/pickup.h"
#include "content/ChaseContent.h"
#include "content/SceneKit.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Engine.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// Faces and captions by card kind.
const std::vector<std::string>& faces() {
  // The index into this list is the card kind, the same one titles() and tints() go by, so the
  // three must keep one order and one length of thirteen. Kinds 6 and 7 share an icon, and only
  // their captions tell them apart.
  static const std::vector<std::string> f = {
      "icon:swap-bag",       "icon:money-stack", "icon:open-treasure-chest",
      "icon:checked-shield", "icon:shield",      "icon:shield-reflect",
      "icon:magnet",         "icon:magnet",      "icon:magnet-blast",
      "icon:molotov",        "icon:oil-drum",    "icon:crosshair",
      "icon:wolf-trap"};
  return f;
}

// The names on the faces, in the language of the settings.
const std::vector<std::string>& titles(Engine& e) {
  static const std::vector<std::string> english = {
      "LOOT",      "LOOT II",    "LOOT III", "IRON HIDE", "IRON HIDE II", "IRON HIDE III", "MAGNET",
      "MAGNET II", "MAGNET III", "MOLOTOV",  "OIL",       "SHARPSHOOTER", "BEAR TRAP"};
  static const std::vector<std::string> spanish = {
      "BOTÍN",   "BOTÍN II", "BOTÍN III", "CORAZA", "CORAZA II", "CORAZA III", "IMÁN",
      "IMÁN II", "IMÁN III", "MOLOTOV",   "ACEITE", "PUNTERÍA",  "CEPO"};
  // The language is read when a card is built. With no save instance, or with a language other
  // than Spanish, the captions are English.
  const GlobalSave* gs = GlobalSave::GSinstance(e);
  return gs && gs->settings.language == Lang::Espanol ? spanish : english;
}

// Face tints by kind: loot gold, protection steel, magnet red, throwables and the gun wood.
std::vector<Color> tints() {
  std::vector<Color> t;
  // The limits are tested in rising order, so each one closes a group: kind 4 fails the first
  // test, passes the second and comes out steel, while 9 to 12 fall through to the wood.
  for (int kind = 0; kind < 13; ++kind)
    t.push_back(kind <= 2   ? Color{0.78f, 0.55f, 0.08f, 1}
                : kind <= 5 ? Color{0.28f, 0.40f, 0.55f, 1}
                : kind <= 8 ? Color{0.72f, 0.16f, 0.10f, 1}
                            : palette::darkWood);
  return t;
}

// Wide enough for the longest caption on one line at a readable size.
constexpr Vector2 kCardSize{140, 132};

GameObject& card(Engine& e) {
  GameObject& root = e.createObject("card");
  RectTransform& rt = root.addComponent<RectTransform>();
  rt.sizeDelta = kCardSize;
  // The group carries one alpha for the whole card, which the "USED" state fades from 1 to 0.
  root.addComponent<CanvasGroup>();
  Image& border = root.addComponent<Image>();
  border.color = palette::darkWood;
  // The card's images take no pointer hits; buildCardHand makes a separate tap zone for the hand.
  border.raycastTarget = false;
  // Taking 8 off both dimensions gives 132 by 124, which leaves 4 units of the border showing on
  // every side.
  Image& paper = makePanel(root, "paper", {{0, 0}, kCardSize - Vector2{8, 8}}, palette::paper);
  paper.raycastTarget = false;
  makePanel(paper.gameObject(), "band", {{0, -46}, {132, 24}}, palette::paperDark.withAlpha(0.6f))
      .raycastTarget = false;

  // The back: leather with the deck's mark.
  Image& back = makePanel(root, "back", {{0, 0}, kCardSize - Vector2{8, 8}}, palette::leather);
  back.raycastTarget = false;
  Image& mark = makePanel(back.gameObject(), "mark", {{0, 0}, {62, 62}}, palette::sand);
  mark.sprite = "icon:card-random";
  mark.raycastTarget = false;

  Image& face = makePanel(root, "face", {{0, 12}, {68, 68}}, palette::darkWood);
  face.raycastTarget = false;
  // The face and the title start switched off, so a fresh card shows only its back, as the
  // face-down "DEALT" state expects.
  face.gameObject().setActive(false);
  Text& title = makeLabel(root, "title", "", 18, {0, -46}, {132, 24}, palette::darkWood);
  title.gameObject().setActive(false);

  cardDetails& d = root.addComponent<cardDetails>();
  d.frontOfCard = faces();
  d.frontTitles = titles(e);
  d.frontTints = tints();
  d.face = face;
  d.plate = paper;
  d.title = title;
  // The back is handed over as an object rather than an image, so that switching it off hides the
  // mark on it as well.
  d.back = back.gameObject();
  Animator& a = root.addComponent<Animator>(chaseAnim::card());
  // Unscaled time keeps the flip and the fade at their normal speed while the game's clock is
  // slowed or stopped.
  a.updateMode = AnimatorUpdateMode::UnscaledTime;
  d.anim = a;
  return root;
}

// A deck pickup: a small stack of cards, one card for each it deals.
GameObject& deckPickup(Engine& e, const char* name, pickupType kind, int count) {
  // `count` only sets how many cards are drawn; the pickup component is told its kind separately,
  // so a caller must pass a pair that agrees.
  GameObject& root = e.createObject(name);
  root.tag = "pickup";
  const MaterialPtr backs = flatMaterial("deckBack", palette::leather);
  const MaterialPtr edge = flatMaterial("deckEdge", palette::paper);
  for (int i = 0; i < count; ++i) {
    // Each card lies 0.18 above the last and is turned 9 degrees further, so three cards sit at
    // 1.0, 1.18 and 1.36, turned 0, 9 and 18 degrees. The leather is slightly smaller than the
    // paper below it, which leaves a pale rim.
    const float y = 1.0f + 0.18f * static_cast<float>(i);
    makeProp(e, "cardEdge", "box", {0, y, 0}, {1.3f, 0.1f, 1.8f}, edge, &root.transform(),
             9.0f * static_cast<float>(i));
    makeProp(e, "cardBack", "box", {0, y + 0.06f, 0}, {1.2f, 0.04f, 1.7f}, backs, &root.transform(),
             9.0f * static_cast<float>(i));
  }
  makeProp(e, "glow", "sphere", {0, 1.3f, 0}, {2.4f, 2.4f, 2.4f},
           flatMaterial("deckGlow", Color{1.0f, 0.85f, 0.4f, 0.25f}), &root.transform());
  // The collider and the pickup sit on a child, hence the link back to the root that holds the
  // whole stack. The sphere reaches from 0.6 below the root to 3.0 above it.
  GameObject& t = e.createObject("trigger", &root.transform());
  SphereCollider& s = t.addComponent<SphereCollider>();
  s.isTrigger = true;
  s.radius = 1.8f;
  s.center = {0, 1.2f, 0};
  pickup& p = t.addComponent<pickup>();
  p.chosen = kind;
  p.groundLayer = chaseLayers::groundMask;
  p.sound = soundClip(e, "chime");
  p.root = root;
  return root;
}

// An effect on Keld: a looping aura (`rate` a second) or a one-off burst (`burst` particles).
ParticleEffect& riderEffect(Engine& e, GameObject& keld, const std::string& name, Color c,
                            float rate, int burst, const std::string& texture) {
  GameObject& o = e.createObject(name, &keld.transform());
  o.transform().setLocalPosition({0, 1.6f, 0});
  ParticleEffect& fx = o.addComponent<ParticleEffect>();
  // Nothing plays until other code starts the effect.
  fx.playOnAwake = false;
  // The rate alone chooses between the two forms, here and in the settings below. An aura at 30 a
  // second with 0.8 second lives keeps about 24 particles in the air; a burst passes a rate of 0
  // and relies on `burst`, without which it would emit nothing.
  fx.looping = rate > 0.0f;
  fx.duration = rate > 0.0f ? 1.0f : 0.2f;
  fx.rateOverTime = rate;
  if (burst > 0) fx.bursts = {{0.0f, burst}};
  fx.startColor = c;
  fx.endColor = c.withAlpha(0.0f);
  fx.startSize = rate > 0.0f ? 0.5f : 0.7f;
  fx.startSpeed = rate > 0.0f ? 1.5f : 6.0f;
  fx.startLifetime = rate > 0.0f ? 0.8f : 0.6f;
  fx.shapeRadius = 1.6f;
  fx.shapeAngle = 90.0f;
  // An aura's particles move along with Keld, while a burst's stay where they were thrown as he
  // rides on.
  fx.simulationSpace =
      rate > 0.0f ? ParticleSimulationSpace::Local : ParticleSimulationSpace::World;
  fx.texture = texture;
  return fx;
}

// The enhancements' glow around Keld and the bursts of a played card.
void riderEnhancements(Engine& e, GameControlAction& keld) {
  GameObject& k = keld.gameObject();
  keld.enhance.ps_invincible =
      riderEffect(e, k, "ps_invincible", Color{1.0f, 0.97f, 0.85f, 0.9f}, 30.0f, 0, "glow");
  keld.enhance.ps_magnet =
      riderEffect(e, k, "ps_magnet", Color{0.3f, 0.95f, 1.0f, 0.9f}, 30.0f, 0, "spark");
  keld.enhance.ps_cash =
      riderEffect(e, k, "ps_cash", Color{0.95f, 0.80f, 0.30f, 1}, 0.0f, 30, "spark");
  // A burst the rider already has is kept, whereas the three effects above are made anew on every
  // call.
  if (!keld._RiderEffects.activateBurst)
    keld._RiderEffects.activateBurst =
        riderEffect(e, k, "activateBurst", Color{1, 1, 1, 0.9f}, 0.0f, 24, "glow");
}

}  // namespace

namespace chaseAnim {

std::shared_ptr<const AnimatorController> card() {
  using B = AnimatorControllerBuilder;
  // Built on the first call and shared by every card afterwards. Halfway through the flip, at 0.15
  // seconds, the card is scaled to zero width; "FLIPPED" is sent at that moment so the sides can
  // be swapped unseen. The only transition leads from "FLIP" to "USABLE", once the flip has played
  // out and without a blend. Entering "FLIP" or "USED" is therefore up to code that plays the
  // state by name, and the two bools drive no transition here.
  static const auto c = B("card")
                            .boolParam(chaseanim::ready, true)
                            .boolParam(chaseanim::flipped)
                            .state(chaseanim::DEALT)
                            .loop()
                            .state(chaseanim::FLIP)
                            .length(0.3f)
                            .localScale("", {{0, {1, 1, 1}}, {0.5f, {0, 1.1f, 1}}, {1, {1, 1, 1}}})
                            .event(0.5f, "onAnimEvent", "FLIPPED")
                            .state(chaseanim::USABLE)
                            .loop()
                            .localScale("", {{0, {1, 1, 1}}}, true)
                            .state(chaseanim::USED)
                            .length(0.35f)
                            .localScale("", {{0, {1, 1, 1}}, {1, {1.6f, 1.6f, 1}}})
                            .canvasAlpha("", {{0, 1}, {1, 0}})
                            .defaultState(chaseanim::DEALT)
                            .transition(chaseanim::FLIP, chaseanim::USABLE)
                            .exitTime(1.0f)
                            .duration(0.0f)
                            .build();
  return c;
}

}  // namespace chaseAnim

void registerCardTemplates(Engine& engine) {
  // This is the object builder above, not chaseAnim::card, which returns the animation controller.
  engine.addTemplate("card", card);
  // The template names are repeated in makePickupPlacer's entries, so a rename has to be made in
  // both places.
  engine.addTemplate("deckDraw2", [](Engine& e) -> GameObject& {
    return deckPickup(e, "deckDraw2", pickupType::deckDraw2, 2);
  });
  engine.addTemplate("deckDraw3", [](Engine& e) -> GameObject& {
    return deckPickup(e, "deckDraw3", pickupType::deckDraw3, 3);
  });
  engine.addTemplate("deckDraw4", [](Engine& e) -> GameObject& {
    return deckPickup(e, "deckDraw4", pickupType::deckDraw4, 4);
  });
}

cardDeck& buildCardHand(Engine& engine, controlCenter& cc, GameObject& hud) {
  // The hand sits left of the action buttons; cards slide in from the left.
  // The hand's place; the deck itself slides within it as it grows and shrinks.
  RectTransform& place = makeElement(hud, "hand", {{-520, 150}, {10, 10}});
  // With both anchors on the HUD's lower right corner, the offset means 520 to the left of it and
  // 150 up, whatever the screen's width.
  place.anchorMin = place.anchorMax = {1, 0};
  RectTransform& deck = makeElement(place.gameObject(), "cardDeck", {{0, 0}, {10, 10}});
  cardDeck& cd = deck.gameObject().addComponent<cardDeck>();
  cd.cc = cc;
  // The tap zone is a sibling of the deck, not its child, so it stays put while the deck slides.
  RectTransform& tap = makeElement(place.gameObject(), "cardTapZone", {{0, -52}, {260, 160}});
  cd.cardTapZone = tap;
  // The rider has to be set on the controller before this runs, as buildChaseCourse does ahead of
  // the HUD. Without one the hand is still built, but no rider is linked to it and no effects are
  // made.
  if (cc.drovanRider) {
    cc.drovanRider->cd = cd;
    riderEnhancements(engine, *cc.drovanRider);
  }
  return cd;
}

ObjectPlacerDisplay& makePickupPlacer(Engine& engine, controlCenter* cc) {
  GameObject& holder = engine.createObject("collectibles");
  ObjectPlacerDisplay& placer = holder.addComponent<ObjectPlacerDisplay>();
  // layCourse passes null because it runs before the controller is created.
  if (cc) placer.cc = *cc;
  placer.parentFolderCollectibles = holder;
  placer.platformLayer = chaseLayers::groundMask;
  // The order is fixed, since layCourse picks entries by index: 0 for coins, 4 for loot bags, and
  // 1 + (1 + deal) % 3 for decks. Deals 0, 1 and 2 thus land on entries 2, 3 and 1, which are the
  // three-, four- and two-card decks.
  placer._objects = {{"coin", "coin", "icon:two-coins", {}},
                     {"deck2", "deckDraw2", "icon:card-random", {}},
                     {"deck3", "deckDraw3", "icon:card-random", {}},
                     {"deck4", "deckDraw4", "icon:card-random", {}},
                     {"lootBag", "lootBag", "icon:swap-bag", {}}};
  return placer;
}

}  // namespace drovan
