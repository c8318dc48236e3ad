/*
 * Carries an animal from its first frame through its hits to its death and the payout of its
 * rewards. start() gathers the references, builds the reward lines and hangs up a health bar,
 * while update() only keeps the scan highlight in step with the camera's volume. Damage enters
 * through takeDMG(), which treats birds and other animals separately but guards both with HP, so
 * the rewards are paid once. On death it calls AddRewards(), which credits the inventory and shows
 * the lines prepared in start(), so start() has to run before a kill.
 */
#include "hunting/AnimalStats.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "hunting/HuntingUIAdditional.h"
#include "hunting/animalHPBar.h"
#include "hunting/birdAI.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// Indexed by the numeric value of rewardDataList, so the order must match that enum. The spelling
// matters too: AddRewards() compares these strings with the names of the inventory records, and a
// name without a matching record credits nothing.
constexpr std::array<std::string_view, 19> kRewardNames = {
    "bearhide",   "rabbithide", "deerhide",    "rabbitfoot",  "beartooth", "rabbitmeat", "deermeat",
    "turkeymeat", "wholequail", "wholepigeon", "deerantlers", "bisonhide", "bisonmeat",  "lambmeat",
    "wool",       "froglegs",   "wolfhide",    "moosehide",   "antlers"};

}  // namespace

// A negative value becomes a huge index after the cast, so the single upper-bound test rejects it
// as well and an empty view is returned.
std::string_view AnimalStats::rewardName(rewardDataList r) {
  const auto i = static_cast<size_t>(r);
  return i < kRewardNames.size() ? kRewardNames[i] : std::string_view{};
}

// The animal's name comes from the argument, not from the reward: bisonhide with "Bison" gives
// "Stock: Bison Hide", and wholequail with "Quail" gives "Stock: Whole Quail".
std::string AnimalStats::rewardLine(rewardDataList r, std::string_view name) {
  const std::string n(name);
  switch (r) {
    case rewardDataList::bearhide:
    case rewardDataList::rabbithide:
    case rewardDataList::deerhide:
    case rewardDataList::bisonhide:
    case rewardDataList::wolfhide:
    case rewardDataList::moosehide:
      return "Stock: " + n + " Hide";
    case rewardDataList::rabbitfoot:
      return "Stock: " + n + " Foot";
    case rewardDataList::beartooth:
      return "Stock: " + n + " Tooth";
    case rewardDataList::rabbitmeat:
    case rewardDataList::deermeat:
    case rewardDataList::turkeymeat:
    case rewardDataList::bisonmeat:
    case rewardDataList::lambmeat:
      return "Stock: " + n + " Meat";
    case rewardDataList::wholequail:
    case rewardDataList::wholepigeon:
      return "Stock: Whole " + n;
    case rewardDataList::deerantlers:
    case rewardDataList::antlers:
      return "Stock: " + n + " Antlers";
    case rewardDataList::wool:
      return "Stock: " + n + " Wool";
    case rewardDataList::froglegs:
      return "Stock: " + n + " Legs";
  }
  return "Stock: " + n;
}

// Looked up on first use and kept in hm. While none is found each call searches again and returns
// null, so callers must check the result.
huntingMaster* AnimalStats::master() {
  if (!hm) hm = engine().findObjectOfType<huntingMaster>();
  return hm.get();
}

// References that are already set are kept. The master is fetched before hua because hua is taken
// from it.
void AnimalStats::start() {
  if (!ai) ai = getComponent<animalAI>();
  if (!aSource) aSource = getComponent<AudioSource>();
  huntingMaster* m = master();
  if (!hua && m) hua = m->HUA;
  makeRewardsList();
  if (Rigidbody* body = getComponent<Rigidbody>())
    body->constraints |= RigidbodyConstraints::FreezeRotation;
  // The health bar: a copy of the controller's template under the hunting buttons; the bar
  // finds its animal by the spot it hangs at (its parent's AnimalStats).
  if (barSpot && m && !m->nimalBar.empty() && engine().hasTemplate(m->nimalBar)) {
    // Stays null when the master has no button group, and the bar is then created without a
    // parent.
    Transform* canvas = nullptr;
    if (CanvasGroup* group = m->FirstPersonRef.UIBtns.get()) canvas = &group->transform();
    if (GameObject* bar = engine().instantiate(m->nimalBar, {}, Quaternion::identity(), canvas)) {
      healthBar_ = bar;
      if (animalHPBar* hp = bar->getComponent<animalHPBar>()) hp->link(*this, *barSpot);
    }
  }
}

void AnimalStats::update() {
  // The scan highlight: every material of the animal follows the weight of the volume under
  // the main camera (looked for again now and then while there is none).
  PostProcessVolume* volume = scanVolume_.get();
  // The countdown runs only while no volume is held, because the first test short-circuits. A
  // failed search is repeated after about 0.5 seconds instead of walking the camera's children
  // every frame.
  if (!volume && (scanSearch_ -= time().deltaTime()) <= 0.0f) {
    scanSearch_ = 0.5f;
    if (Camera* cam = Camera::main(engine()))
      for (PostProcessVolume* v : cam->gameObject().getComponentsInChildren<PostProcessVolume>())
        if (&v->gameObject() != &cam->gameObject()) {
          scanVolume_ = v;
          volume = v;
          break;
        }
  }
  // Materials are written only when the weight differs from the last one applied, which spares the
  // walk over all renderers in most frames where nothing changes.
  if (!volume || volume->weight == scanWeight_) return;
  scanWeight_ = volume->weight;
  for (Renderer* r : gameObject().getComponentsInChildren<Renderer>())
    for (const MaterialPtr& mat : r->materials())
      if (mat) mat->setFloat("_stealthM", scanWeight_);
}

// Pitch and blend stay on the source after the call. That is why takeDMG() passes the source's
// current blend back in for the impact sound.
void AnimalStats::playOn(const AudioClipPtr& clip, float pitch, float spatialBlend) {
  AudioSource* src = aSource.get();
  if (!src || !clip) return;
  src->pitch = pitch;
  src->spatialBlend = spatialBlend;
  src->playOneShot(clip);
}

void AnimalStats::takeDMG(float dmg, bool headshot) {
  playOn(AnimalAudio.bulletImpact, random().range(0.8f, 1.2f), aSource ? aSource->spatialBlend : 0);
  huntingMaster* m = master();
  if (birdAI* bird = getComponent<birdAI>()) {
    // A bird: feathers fly; shot dead it plays its hit and falls, and the flock counts again
    // (so the next live bird leads).
    bird->featherImpact();
    bird->possiblyChange();
    // A bird already at 0 stops here, so further hits cannot pay its rewards or points again.
    if (HP <= 0.0f) return;
    HP = std::max(0.0f, HP - dmg);
    if (HP > 0.0f) return;
    AddRewards();
    dead = true;
    if (m) m->pointsAccumulated += pointsWorth;
    if (!AnimalAudio.animalDeathCry.empty()) {
      // The upper bound is size - 1, which would be -1 for an empty list, hence the check before
      // it.
      const int i = random().range(0, static_cast<int>(AnimalAudio.animalDeathCry.size()) - 1);
      playOn(AnimalAudio.animalDeathCry[static_cast<size_t>(i)], 1.0f, 0.95f);
    }
    if (Animator* a = bird->anim ? bird->anim.get() : getComponent<Animator>())
      a->play("SHOT", 0, 0.0f);
    // Comes after HP and dead are final, so the recount does not run on a half-updated bird.
    if (m) m->scanAllBirds();
    return;
  }
  animalAI* brain = ai ? ai.get() : getComponent<animalAI>();
  if (brain) {
    // The awareness call gets the position of gunsmoke slot 5 when that slot exists and is set,
    // else the animal's own position.
    Vector3 struck = transform().position();
    if (m && m->gunsmoke.size() > 5 && m->gunsmoke[5])
      struck = m->gunsmoke[5]->transform().position();
    brain->activateSpatialAwareness(struck, true);
  }
  if (HP <= 0.0f) return;
  // Clamped at 0: with HP 40, a hit of 25 leaves 15 and a second one gives 0 rather than -10,
  // which takes the death branch below.
  HP = std::max(0.0f, HP - dmg);
  Animator* a = brain ? brain->anim.get() : getComponent<Animator>();
  if (HP <= 0.0f) {
    AddRewards();
    if (m) m->pointsAccumulated += pointsWorth;
    dead = true;
    if (!AnimalAudio.animalDeathCry.empty()) {
      const int i = random().range(0, static_cast<int>(AnimalAudio.animalDeathCry.size()) - 1);
      playOn(AnimalAudio.animalDeathCry[static_cast<size_t>(i)], 1.0f, 0.95f);
    }
    // dieQuick() reads the animator's state and its "threatened" value, so it is asked before the
    // cross-fade and justDied() can change them.
    const bool quick = dieQuick(dmg);
    if (a) a->crossFadeInFixedTime(quick ? "DIE FAST" : "DIE SLOW", 0.04f);
    if (brain) brain->justDied();
    return;
  }
  // Reached only by a hit the animal survives, and gotBonus limits the notice to one per animal.
  if (headshot && !gotBonus) {
    gotBonus = true;
    if (HuntingUIAdditional* ui = hua ? hua.get() : (m ? m->HUA.get() : nullptr))
      ui->notificationSquad({"Headshot Bonus"});
    if (headshotAnim && a) a->crossFadeInFixedTime("HEADSHOT", 0.04f);
  }
}

// The tests run in order of priority. Full flight always gives the quick death, and with
// OnlyDieFastOnRun nothing else does. Otherwise a target more than 140 away dies slowly whatever
// the force, and nearer ones are judged by build: an average animal needs 30, so 29 is slow.
bool AnimalStats::dieQuick(float forceImpact) {
  const animalAI* brain = ai.get();
  const Animator* a = brain ? brain->anim.get() : getComponent<Animator>();
  const bool fullFlight =
      brain && brain->animName("MOTION") && a && a->getFloat("threatened") >= 1.0f;
  if (OnlyDieFastOnRun && !fullFlight) return false;
  if (fullFlight) return true;
  if (brain && brain->distanceToTarget > 140.0f && !OnlyDieFastOnRun) return false;
  switch (buildType) {
    case btype::small:
      return forceImpact >= 5.0f;
    case btype::average:
      return forceImpact >= 30.0f;
    case btype::large:
      return forceImpact >= 50.0f;
  }
  return false;
}

// Joins the first family with the same packName, or founds one with this animal as its first
// member. Duplicates are not filtered, so call it once per animal.
void AnimalStats::AddToPack() {
  huntingMaster* m = master();
  animalAI* brain = ai ? ai.get() : getComponent<animalAI>();
  if (!m || !brain) return;
  for (huntingMaster::familyPackSystem& f : m->AnimalFamilies) {
    if (f.packName != Family.packName) continue;
    f.allMembers.push_back(brain);
    return;
  }
  huntingMaster::familyPackSystem fresh;
  fresh.packName = Family.packName;
  fresh.allMembers.push_back(brain);
  m->AnimalFamilies.push_back(std::move(fresh));
}

// A reward listed twice is credited twice: two deermeat entries add 2 to the matching record. The
// notice is shown even when there is no game state to credit.
void AnimalStats::AddRewards() {
  if (GlobalSave* gs = GlobalSave::GSinstance(engine())) {
    for (rewardDataList r : _huntRewardsData) {
      const std::string_view name = rewardName(r);
      for (lootStorage& record : gs->UL_inventory)
        if (record.name == name) record.amountStored += 1;
    }
  }
  huntingMaster* m = master();
  if (HuntingUIAdditional* ui = hua ? hua.get() : (m ? m->HUA.get() : nullptr))
    ui->notificationSquad(_huntRewards);
}

// Clearing first lets the list be rebuilt without doubling. The kill line leads, followed by one
// line per reward in the order of _huntRewardsData.
void AnimalStats::makeRewardsList() {
  _huntRewards.clear();
  _huntRewards.push_back("Killed " + _name);
  for (rewardDataList r : _huntRewardsData)
    _huntRewards.push_back(rewardLine(r, _name));
}

}  // namespace drovan
