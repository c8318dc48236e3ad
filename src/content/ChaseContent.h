#pragma once
// The chase levels' content: the reference course, its templates, interface and animation
// controllers, and the game-over scene. Registered by registerChaseScenes.

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "state/SaveRecords.h"

namespace drovan {

class Engine;
class AnimatorController;
class aimDynamics;
class cardDeck;
class controlCenter;
class GameControlAction;
class levelResults;
class GameObject;
class ObjectPlacerDisplay;
class Rigidbody;

/// Keld's chase lines in the dialogue scripts: vocal slot n speaks line kKeldChaseLines + n
/// (0, 1 hurt; 2, 10, 6 the results' one, two and three stars; 3, 4 jumps; 5, 8, 11, 7 taunts;
/// 9 a fall; 12..15 the first chase's tutorial).
inline constexpr int kKeldChaseLines = 78;
inline constexpr int kKeldChaseLineCount = 16;

/// The reference course ("chase_ines"): desert, canyon, river ford and town street.
void buildChaseCourse(Engine& engine);
/// The chase's interface (HUD, banner, prompts, fade, notifications, results panel), wired
/// into the controller.
void buildChaseHud(Engine& engine, controlCenter& cc);
/// The words on the results poster.
struct ResultsWording {
  std::string subtitle = "ESCAPED THE LAW";
  std::string bonusLabel = "TIME BONUS";
  std::string hint = "press to ride on";
};
/// The chase's words on the results poster in `language`.
ResultsWording chaseResultsWording(Lang language);
/// The results panel (a wanted poster with the bonus, three stars and the rank letter) on a
/// canvas of its own, inactive; activating it starts the results. The caller links its level
/// controller.
levelResults& buildResultsPanel(Engine& engine, const ResultsWording& words);
/// Keld's gun, aim camera, reticle and aiming component on his rider figure ("KeldRider");
/// nullptr when he has no rider figure.
aimDynamics* buildKeldAiming(Engine& engine, controlCenter& cc, GameControlAction& keld);
/// The card template and the 2-, 3- and 4-card deck pickups ("card", "deckDraw2".."deckDraw4").
void registerCardTemplates(Engine& engine);
/// The hand of cards on the HUD, wired into the controller's rider.
cardDeck& buildCardHand(Engine& engine, controlCenter& cc, GameObject& hud);
/// A course's pickup placer with its entries: 0 coins, 1..3 the 2-, 3- and 4-card deck
/// pickups, 4 loot bags; the course fills in the marked positions.
ObjectPlacerDisplay& makePickupPlacer(Engine& engine, controlCenter* cc);
/// The "Gameover" scene.
void buildGameoverScene(Engine& engine);
/// The chase's object templates: chaser, drops, throwables, marker, capture sequence, pickups.
void registerChaseTemplates(Engine& engine);
/// The simple chaser ("simpleChaser"): a mounted lawman on its own agent steering.
void registerSimpleChaserTemplate(Engine& engine);

/// A chase horse's body: the horse figure (its coat in a material of `coatName`) on a rigid
/// body with a box `boxHeight` tall, tagged `tag` and standing at `position`: an upright 450 kg
/// body that gallops by physics, or a kinematic one without gravity (a chaser its navigation agent
/// moves).
Rigidbody& makeChaseHorseBody(Engine& engine, const std::string& name, const std::string& tag,
                              const std::string& coatName, Color coat, float boxHeight,
                              bool kinematic, Vector3 position = {});

namespace chaseAnim {
/// The gallop of every chase horse, units a second. Keld's horse and the lawmen's ride the same
/// animation; only their breeds' speeds (and the lawmen's speed variation) set them apart.
inline constexpr float kGallop = 14.0f;
/// Keld's and the chasers' horse: "MOTION" at `gallop` units a second, "JUMP", "SHIFT",
/// "TRIP", "CRASH", "INJURED", "FALLING", "REARING".
std::shared_ptr<const AnimatorController> horse(float gallop);
/// A simple chaser's horse: the same states, steered by "turn"; its "TRIP" ends with "dead".
std::shared_ptr<const AnimatorController> simpleHorse(float gallop);
/// The rider figure: the mirrored horse states, "HIT GROUND", "THROW" (sends "Toss"), "AIM".
std::shared_ptr<const AnimatorController> rider();
/// The title banner: "hidden", "SLIDE LEFT", "SLIDE RIGHT", "PROMPT", "PROMPT END",
/// "CAPTURED" (sends "captured").
std::shared_ptr<const AnimatorController> banner();
/// The chase fade: "whitefull", "fade_out", "fade_cutBlack"; bool "reddy".
std::shared_ptr<const AnimatorController> fader();
/// A notification ("NOTIFY") and the wipeout pop-up ("WIPEOUT").
std::shared_ptr<const AnimatorController> notify();
std::shared_ptr<const AnimatorController> wipeout();
/// A chaser's screen marker: bools "close", "shootable".
std::shared_ptr<const AnimatorController> marker();
/// The aim overlay: bool "aim".
std::shared_ptr<const AnimatorController> aimOverlay();
/// A card: "DEALT" (face down), "FLIP" (sends "FLIPPED"), "USABLE", "USED"; bools "ready",
/// "flipped".
std::shared_ptr<const AnimatorController> card();
/// The results panel: "SHOW" (sends "confirmStats").
std::shared_ptr<const AnimatorController> results();
/// A drop falling into place: "DROP".
std::shared_ptr<const AnimatorController> drop();
/// The boss bar's hurt flash: "HURT".
std::shared_ptr<const AnimatorController> hurt();
/// A game-over sequence of `seconds`: "PLAY".
std::shared_ptr<const AnimatorController> gameoverSequence(float seconds);
}  // namespace chaseAnim

}  // namespace drovan
