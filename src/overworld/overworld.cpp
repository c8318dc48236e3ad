/*
 * Runs the overworld scene's controller: a start that fills the scene from the saved game, then a
 * per-frame step. start loads the save first, because the music, weather, characters, rider and
 * horse set up after it depend on it. update then moves the clocks, oil power and camera, asks
 * TimesToPause whether riding is suspended, and afterwards refreshes the focused character and the
 * action menu. slomo links these steps: the pause decision writes it and the next update turns it
 * into the engine's time scale. The minimap state is shared with owMinimap and copied in both
 * directions around that decision.
 */
#include "overworld/overworld.h"

#include <cmath>

#include "flow/SceneMap.h"
#include "frontend/DialogueLibrary.h"
#include "frontend/standaloneTuts.h"
#include "input/DpadControl.h"
#include "input/TouchRules.h"
#include "overworld/OverworldNames.h"
#include "overworld/helperCutscenes.h"
#include "overworld/overworldControl.h"
#include "overworld/owMinimap.h"
#include "overworld/owMusicTrans.h"
#include "overworld/owWeather.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "store/HorseBreed.h"

namespace drovan {

namespace {

// Turns a frame time into a lerp share: 0.02 s gives 0.2 of the remaining way, and from 0.1 s on
// the share is 1, so a long frame lands on the target instead of overshooting it.
float ease(float dt) {
  return Mathf::clamp(dt * 10.0f, 0.0f, 1.0f);
}

void scaleTowards(RectTransform* rt, float target, float t) {
  if (!rt) return;
  const Vector3 s = Vector3::lerp(rt->localScale(), Vector3::one() * target, t);
  rt->setLocalScale(s);
}

// An unset reference counts as hidden, so a scene without one of the menus behaves as if that menu
// were closed.
bool shown(const Ref<GameObject>& o) {
  const GameObject* g = o.get();
  return g && g->activeSelf();
}

}  // namespace

// Fetched anew on each call and not cached; callers here check the result for null before using
// it.
GlobalSave* overworld::gs() const {
  return GlobalSave::GSinstance(engine());
}

// The pointer refers into CityWP itself, so it must not be kept across a change of that vector's
// size.
CityWaypoints* overworld::city(int index) {
  if (index < 0 || index >= static_cast<int>(CityWP.size())) {
    log().warning("overworld: no town " + std::to_string(index) + " (" +
                  std::to_string(CityWP.size()) + " towns)");
    return nullptr;
  }
  return &CityWP[static_cast<size_t>(index)];
}

// Matches by address: only the very collider object stored for a town counts, not an equal one.
CityWaypoints* overworld::cityOfTrigger(const Collider& trigger) {
  for (auto& c : CityWP)
    if (c.cityTrigger.get() == &trigger) return &c;
  return nullptr;
}

// The name is kept even without a label, so locationName can be read whether or not the pause menu
// has a text for it.
void overworld::setLocationName(const std::string& name) {
  locationName = name;
  if (Text* t = HUD.locationName.get()) t->text = name;
}

bool overworld::actionMenuShown() const {
  return shown(_action);
}
bool overworld::dialogueShown() const {
  return shown(db);
}
bool overworld::pauseShown() const {
  return shown(_pause);
}

void overworld::DPNDT(float PauseBtnAlpha, float LootAlpha) {
  if (CanvasGroup* g = HUD.pauseBtnCG.get()) g->alpha = PauseBtnAlpha;
  if (CanvasGroup* g = HUD.lootCG.get()) g->alpha = LootAlpha;
}

// Only sets the flash to its peak; updateHudLabels lets it fade, so the icon does not animate in
// frames where that method is not called.
void overworld::flashSpeedIcon() {
  flash_ = 1.0f;
  if (owMinimap* m = owMM.get()) m->flashForDash();
}

// The direction matters: true takes over what the map has set, false overwrites the map. After
// changing minimapState, call it with false, or the next TimesToPause reads the old value back
// from the map.
void overworld::syncMapState(bool fromMap) {
  owMinimap* m = owMM.get();
  if (!m) return;
  if (fromMap)
    minimapState = m->set;
  else
    m->set = minimapState;
}

void overworld::stopWeather() {
  rainTimeout = 0.0f;
  snowTimeout = 0.0f;
  if (owWeather* w = weather.get()) w->stopWeather();
}

// --- start ---

void overworld::awake() {
  // Only ever grows the list, so each town value below kOwCityCount has an entry, if perhaps an
  // empty one, and extra configured towns are kept.
  if (CityWP.size() < static_cast<size_t>(kOwCityCount)) CityWP.resize(kOwCityCount);
}

void overworld::start() {
  GlobalSave* g = gs();
  if (g) g->lives = 3;
  if (AudioSource* v = vocalSource.get()) initVocalVol_ = v->volume;
  slomo = 1.0f;
  // Taken before any update runs, because update moves followOffset during a bribe and needs the
  // untouched value to return to.
  if (VirtualCamera* v = vcam.get()) normalOffset = v->followOffset;
  if (g) {
    // Must come before the rest of start: the script language, antialiasing, arrival place, wanted
    // signs and horse are all read from the save below.
    g->loadData();
    g->loadSettings();
  }
  if (dialogueLines.empty()) {
    DialogueScriptPtr script =
        engine().service<DialogueLibrary>().script(g ? g->settings.language : Lang::English);
    // Copies lines from id 0 up to the first id the script lacks, so a gap in the ids would end
    // the list there. Lines configured beforehand are kept, as this runs only when the list is
    // empty.
    for (int i = 0; script && script->find(i); ++i)
      dialogueLines.push_back(*script->find(i));
  }
  if (helperCutscenes* h = HC.get()) {
    // Handed over before the progression check starts, since the introduction leaves the rider at
    // one of these points.
    if (h->firstTownWaypoints.empty() && !CityWP.empty())
      for (const auto& w : CityWP[0].waypoints)
        h->firstTownWaypoints.push_back(w);
    h->CheckForAutoCutscenes();
    h->SpawnHighlights();
    // Installs a default only when nothing else has claimed the hook. The lambda holds a Ref and
    // looks the component up at each call, so it does nothing if the reference is empty by then.
    if (!onStoryCutscene) {
      Ref<helperCutscenes> hc = HC;
      onStoryCutscene = [hc](int id) {
        if (helperCutscenes* c = hc.get()) c->startHelpCutscene(id);
      };
    }
  }
  if (PostProcessVolume* p = PPV.get()) p->setEnabled(false);
  if (Camera* cam = Camera::main(engine())) cam->allowMSAA = g && g->settings.antialias;
  // Themes already configured on the music component win. Towns without a theme are left out here,
  // while the weather list below gets an entry for each town.
  if (owMusicTrans* music = OMT.get(); music && music->townThemes.empty())
    for (const auto& town : CityWP)
      if (town.theme) music->townThemes.push_back({std::string(cityName(town.cityID)), town.theme});
  if (owWeather* w = weather.get(); w && w->towns.empty())
    for (const auto& town : CityWP)
      w->towns.push_back({std::string(cityName(town.cityID)), town.rainProbability});
  spawnNPCS();
  startingSpawn();
  if (owMusicTrans* music = OMT.get()) music->arrived(g ? std::string_view(g->loc) : "");
  if (g) createdWantedSignRandom(g->notoriety, true);
  setProperHorse();
  if (_action) _action->setActive(false);
  if (db) db->setActive(false);
  if (_pause) _pause->setActive(false);
  act = actions::x;
}

// Looks for the breed component on the rider first, then among its children. A saved index outside
// the owned horses falls back to the first one; with no horses owned, the current breed stays.
void overworld::setProperHorse() {
  GlobalSave* g = gs();
  overworldControl* r = rider.get();
  if (!g || !r) return;
  HorseBreed* breed = r->getComponent<HorseBreed>();
  if (!breed) breed = r->gameObject().getComponentInChildren<HorseBreed>(true);
  if (!breed) return;
  const int i = g->horse_current;
  if (i < 0 || i >= static_cast<int>(g->HorsesOwned.size())) {
    log().warning("overworld: horse_current " + std::to_string(i) +
                  " outside the owned horses, riding the first");
    if (!g->HorsesOwned.empty()) breed->selectByName(g->HorsesOwned.front());
    return;
  }
  breed->selectByName(g->HorsesOwned[static_cast<size_t>(i)]);
}

// Fills each town that has waypoints with up to maxCitizenCount citizens and maxLawmanCount
// lawmen. A spawn that fails is not tried again, so a town may end up with fewer.
void overworld::spawnNPCS() {
  NavMeshService& nav = engine().service<NavMeshService>();
  Transform* holder = NPCHolder ? &NPCHolder->transform() : nullptr;
  // Returns nullptr when the template is empty or unknown, the waypoint is unset or the object has
  // no overworldNPC. In that last case the object still stands in the scene, but without a home
  // town or wealth range.
  auto spawnAt = [&](const std::string& tmpl, const CityWaypoints& town) -> overworldNPC* {
    if (tmpl.empty() || !engine().hasTemplate(tmpl) || town.waypoints.empty()) return nullptr;
    const int w = random().range(0, static_cast<int>(town.waypoints.size()) - 1);
    GameObject* wp = town.waypoints[static_cast<size_t>(w)].get();
    if (!wp) return nullptr;
    Vector3 p = wp->transform().position();
    // Moves the spawn onto the navigation mesh if a point is found within 100 units; otherwise the
    // raw waypoint position is used.
    if (auto hit = nav.samplePosition(p, 100.0f)) p = hit->position;
    GameObject* o = engine().instantiate(
        tmpl, p, Quaternion::euler(0, random().range(0.0f, 360.0f), 0), holder);
    if (!o) return nullptr;
    overworldNPC* npc = o->getComponentInChildren<overworldNPC>(true);
    if (npc) {
      npc->Hometown = town.cityID;
      npc->wealthRange = town.wealthRange;
    }
    return npc;
  };
  for (auto& town : CityWP) {
    if (town.waypoints.empty()) continue;
    for (int i = 0; i < town.maxCitizenCount; ++i) {
      const int r = random().range(1, 9);
      if (overworldNPC* npc = spawnAt(citizenTemplate, town)) {
        // Men and women differ in how readily they take a bribe.
        npc->bribeProbability = r < 6 ? random().range(5, 6) : random().range(3, 4);
        // Uses the same draw r as the bribe chance, so the two traits go together: r = 3 gives a
        // bribe value of 5 or 6 with an alert distance of 15 or 16, r = 8 gives 3 or 4 with 17 to
        // 19.
        npc->distToAlert = r < 6 ? static_cast<float>(random().range(15, 16))
                                 : static_cast<float>(random().range(17, 19));
      }
    }
    for (int i = 0; i < town.maxLawmanCount; ++i)
      if (overworldNPC* npc = spawnAt(lawmanTemplate, town)) {
        npc->distToAlert = static_cast<float>(random().range(28, 30));
        // Only lawmen are registered with their town; citizens are reachable through the scene
        // alone.
        town.cityLawmen.push_back(*npc);
      }
  }
}

void overworld::placeRider(Vector3 pos) {
  overworldControl* r = rider.get();
  if (!r) return;
  // The small lift sets the rider just above the point, and clearing grav drops any fall speed
  // gathered before the move.
  r->transform().setPosition(pos + Vector3::up() * 0.03f);
  r->grav = 0.0f;
}

// Chooses the arrival from the save's loc: empty, "ESCAPED", a "HUNT_" region, "DIED", or
// otherwise a town name. The special words must be tested before the last branch, which would take
// them for town names. The location label starts as "Outskirts" whichever branch runs.
void overworld::startingSpawn() {
  GlobalSave* g = gs();
  overworldControl* r = rider.get();
  setLocationName("Outskirts");
  if (!g || !r) return;
  for (float& h : g->cityHealth)
    h = Mathf::clamp(h, 0.0f, 100.0f);
  if (r->anim) r->anim->play(owanim::INTRO, 0, 0.0f);

  auto randomTown = [&]() -> CityWaypoints* {
    if (CityWP.empty()) return nullptr;
    return city(random().range(0, static_cast<int>(CityWP.size()) - 1));
  };
  // The common fallback: a random town's spawn point. If that town has none, the rider stays where
  // the scene put him and a warning is logged.
  auto freshStart = [&] {
    CityWaypoints* town = randomTown();
    if (town && town->spawnPoint)
      placeRider(town->spawnPoint->transform().position());
    else
      log().warning("overworld: the town drawn for the start has no spawn point");
  };

  const std::string& loc = g->loc;
  const std::string_view huntPrefix = "HUNT_";
  if (loc.empty()) {
    freshStart();
  } else if (loc == "ESCAPED") {
    CityWaypoints* town = randomTown();
    if (town && !town->outskirt_waypoints.empty() && town->outskirt_waypoints.front())
      placeRider(town->outskirt_waypoints.front()->transform().position());
    else
      freshStart();
  } else if (loc.starts_with(huntPrefix)) {
    // Everything after the prefix is the region name, compared with the zone above each respawn
    // marker. The rider is put one unit in front of the marker, facing the way it points.
    const std::string_view region = std::string_view(loc).substr(huntPrefix.size());
    for (GameObject* marker : engine().findGameObjectsWithTag(owtags::Respawn)) {
      const overworldNPC* zone = marker->getComponentInParent<overworldNPC>();
      if (zone && regionName(zone->hzone) == region) {
        const Transform& t = marker->transform();
        placeRider(t.position() + t.forward());
        r->transform().setRotation(Quaternion::lookRotation(t.forward()));
        return;
      }
    }
    log().warning("overworld: no hunting zone marker for \"" + loc + "\"");
    freshStart();
  } else if (loc == "DIED") {
    // Dying lets every town recover by its own random amount of 10 to 39, capped at 100: a town at
    // 50 that draws 20 goes to 70, one at 90 goes to 100.
    for (float& h : g->cityHealth)
      h = Mathf::clamp(h + static_cast<float>(random().range(10, 39)), 0.0f, 100.0f);
    if (undertaker)
      placeRider(undertaker->transform().position());
    else
      freshStart();
  } else {
    const std::string_view outskirts = "Outskirts";
    std::string_view name = loc;
    // "InesOutskirts" leaves "Ines" to look up; a loc without the ending is looked up whole. A
    // name that matches no town, or a town without outskirt points, ends in the fresh start below.
    if (name.ends_with(outskirts)) name.remove_suffix(outskirts.size());
    const auto town = cityFromName(name);
    CityWaypoints* wp = town ? city(static_cast<int>(*town)) : nullptr;
    if (wp && !wp->outskirt_waypoints.empty()) {
      setLocationName("Outskirts");
      const int i = random().range(0, static_cast<int>(wp->outskirt_waypoints.size()) - 1);
      if (GameObject* o = wp->outskirt_waypoints[static_cast<size_t>(i)].get())
        placeRider(o->transform().position());
    } else {
      log().warning("overworld: cannot place the rider for loc \"" + loc + "\"");
      freshStart();
    }
  }
  // Read after the rider has been placed, so both the virtual camera and the main camera begin 20
  // units above his new position.
  const Vector3 above = r->transform().position() + Vector3::up() * 20.0f;
  if (VirtualCamera* v = vcam.get()) {
    v->transform().setPosition(above);
    v->snap();
  }
  if (Camera* cam = Camera::main(engine())) cam->transform().setPosition(above);
}

// --- pausing ---

bool overworld::TimesToPause() {
  // Reads the map's own state first, so that a big map opened on the minimap is seen by pauseCase;
  // the copy back then hands the map whatever pauseCase decided.
  syncMapState(true);
  const bool paused = pauseCase();
  syncMapState(false);
  return paused;
}

// The order of the tests is their priority, as the first match returns. Leaving with the dialogue
// box open therefore runs at 0.1 and not at a standstill. When nothing matches, slomo is left
// alone and update sets it back to 1.
bool overworld::pauseCase() {
  auto hideDpad = [this] {
    if (DpadControl* d = dpad.get()) d->hide = 1.0f;
  };
  // A tutorial overlay on screen holds the game as the dialogue box does, so the time scale
  // does not depend on whether the overlay or the hub updates first.
  if (standaloneTuts::showingTutorial(engine())) {
    DPNDT(0, 0);
    slomo = 0.0f;
    hideDpad();
    minimapState = 0;
    return true;
  }
  if (leavingOverworld) {
    DPNDT(0, 0);
    slomo = 0.1f;
    hideDpad();
    minimapState = 0;
    return true;
  }
  if (dialogueShown()) {
    DPNDT(0, 0);
    slomo = 0.0f;
    hideDpad();
    minimapState = 0;
    return true;
  }
  if (actionMenuShown()) {
    DPNDT(0, 0);
    slomo = 0.2f;
    hideDpad();
    minimapState = 0;
    return true;
  }
  // The button and loot opacities are not touched here, so they stay as the last frame before the
  // pause menu left them.
  if (pauseShown()) {
    slomo = 0.0f;
    hideDpad();
    minimapState = 0;
    return true;
  }
  if (storeOpen) {
    // The store is the one pausing case that asks for a visible loot display, and it keeps time at
    // full speed.
    DPNDT(0, 1);
    slomo = 1.0f;
    hideDpad();
    minimapState = 0;
    return true;
  }
  if (midBribe) {
    slomo = 1.0f;
    hideDpad();
    minimapState = 0;
    return true;
  }
  // Unlike the cases above, this one leaves minimapState as it is: setting it to 0 would close the
  // big map that caused the pause.
  if (minimapState >= 2) {
    DPNDT(0, 0);
    slomo = 0.0f;
    hideDpad();
    return true;
  }
  // A cutscene hides both displays but is not a pause, so the result is still false.
  const float v = cutsceneRunning ? 0.0f : 1.0f;
  DPNDT(v, v);
  return false;
}

// --- each frame ---

void overworld::update() {
  Time& t = time();
  // Unscaled time drives the interface, which must keep moving while slomo is 0; scaled time
  // drives game clocks such as FRESHRobbery, which stand still then.
  const float udt = t.unscaledDeltaTime();
  const float dt = t.deltaTime();
  GlobalSave* g = gs();

  // Clocks (a helper scene of the story counts as a cutscene while it plays).
  if (helperCutscenes* h = HC.get()) cutsceneRunning = h->inCutscene;
  if (g) g->GamePlaytime += udt;
  // Keld's lines sound at the voice volume setting (the settings move it at once).
  if (AudioSource* v = vocalSource.get())
    v->volume = initVocalVol_ * (g ? Mathf::clamp01(g->settings.voiceVol) : 1.0f);
  // Leaving for the final mission keeps the game at full speed.
  t.timeScale = (rider && rider->keepTS) ? 1.0f : slomo;
  // Counted in frames, not seconds: a pause or resume tap sets it to 1, which blocks further taps
  // for about five updates.
  pausecooldown -= 0.2f;
  FRESHRobbery -= dt;

  // Cutscenes and the opening fade keep the pad out of the way.
  if (cutsceneRunning) {
    if (DpadControl* d = dpad.get()) d->hide = 1.0f;
    if (Animator* label = UIE.cityLabel.get()) label->play(owanim::owCityClear);
    minimapState = 0;
    // Pushed to the map at once, because TimesToPause further down begins by reading the map's
    // value and would otherwise undo the 0.
    syncMapState(false);
    DPNDT(0, 0);
  }
  if (Animator* f = fader.get()) {
    const AnimatorStateInfo s = f->getCurrentAnimatorStateInfo(0);
    if (s.isName(owanim::fade_in) && s.normalizedTime < 1.0f)
      if (DpadControl* d = dpad.get()) d->hide = 1.0f;
  }

  // The oil button makes room for the chat button: it steps to its left (below it, the
  // gallop button is in the way on a wide phone).
  const bool chatShown = UIA.chatBtn && UIA.chatBtn->localScale().x > 0.1f;
  if (RectTransform* b = oil.oilBtn.get()) {
    // Measured along x: with the chat button visible the target lies 130 units further left, from
    // -77.5 to -207.5.
    const Vector2 target{chatShown ? -207.5f : -77.5f, 0.0f};
    b->anchoredPosition = b->anchoredPosition + (target - b->anchoredPosition) * ease(udt);
  }
  updateOil(udt);

  // Hunting pressure recovers while riding.
  if (g) g->huntingFrequency = Mathf::clamp(g->huntingFrequency + 0.02f * dt, 0.1f, 1.0f);

  // Leaving: the post-process volume rises.
  if (leavingOverworld)
    if (PostProcessVolume* p = PPV.get()) {
      const Animator* f = fader.get();
      if (!f || !f->getCurrentAnimatorStateInfo(0).isName(owanim::fade_out)) p->weight += udt;
    }

  // The camera moves in during a bribe.
  if (VirtualCamera* v = vcam.get()) {
    // Both directions use the same easing, so when midBribe clears the camera glides back to the
    // offset taken at start.
    const Vector3 target = midBribe ? Vector3{-12.0f, 9.0f, -15.0f} : normalOffset;
    v->followOffset = Vector3::lerp(v->followOffset, target, ease(udt));
  }

  // A citizen who leaves reach closes his menu as refused.
  if (overworldNPC* w = watchThisCitizen.get(); w && w->inRange <= 0.0f) {
    act = actions::nothing;
    // Dropped so that the refusal is given once; while he stayed watched, act would be forced to
    // nothing in every frame he is out of reach.
    watchThisCitizen = nullptr;
  }

  // The chat button shows while someone is in focus.
  const bool hiding = rider && rider->animTag(owanim::tagHiding);
  scaleTowards(UIA.chatBtn.get(), (!focusedNPC || hiding || cutsceneRunning) ? 0.0f : 1.0f,
               ease(udt));

  // Pursuit.
  const bool pursuit = pursuitCount > 0.0f;
  if (pursuit) pursuitCount -= 0.1f;
  if (owMusicTrans* music = OMT.get()) {
    if (pursuit) music->pursuing();
    if (!pursuit && pursuitWas_) music->pursuitEnded();
    music->leaving = leavingOverworld;
  }
  pursuitWas_ = pursuit;
  pursuitSoundCooldown -= 0.1f;
  snitchCooldown -= dt;

  // Pause or ride.
  if (TimesToPause()) {
    // Eased to nothing during any pause, which also disables the throw, since updateOil demands a
    // scale above 0.2.
    scaleTowards(oil.oilBtn.get(), 0.0f, ease(udt));
    if (pauseShown()) {
      if (onPauseMenu) {
        // A pause menu hook takes over completely: while it is set, the resume button is not read
        // here.
        onPauseMenu();
      } else if (RectTransform* resume = HUD.resumeBtn.get();
                 resume && pausecooldown <= 0.0f && GetTapped(input(), *resume)) {
        _pause->setActive(false);
        pausecooldown = 1.0f;
        SoundFromSM(0);
      }
    }
  } else {
    if (!cutsceneRunning) {
      // Restores the small map after a pause or cutscene has set the state to 0. The big map
      // cannot reach this point, since it counts as a pause.
      minimapState = std::max(minimapState, 1);
      syncMapState(false);
    }
    scaleTowards(oil.oilBtn.get(), (oil.oilPiece > 0 || oil.oilTubes > 0) ? 0.8f : 0.0f, ease(udt));
    // Takes effect in the next update, where slomo is copied to the time scale before this
    // decision is made again.
    slomo = 1.0f;
    if (!cutsceneRunning && _pause && pausecooldown <= 0.0f && HUD.pauseBtn &&
        GetTapped(input(), *HUD.pauseBtn)) {
      _pause->setActive(true);
      pausecooldown = 1.0f;
      SoundFromSM(0);
    }
    if (!cutsceneRunning) updateHudLabels();
  }

  // The speed row shows only outside cutscenes.
  if (Image* icon = HUD.speedIcon.get())
    if (Transform* row = icon->transform().parent()) row->gameObject().setActive(!cutsceneRunning);

  // Notoriety stays within its stars.
  if (g) g->notoriety = std::clamp(g->notoriety, 0, 6);

  // Focus.
  updateFocus();

  // The action menu's choices.
  updateActionInput();

  // Cool-downs.
  actionCooler -= 0.25f;
  storeCool -= 0.25f;

  // Subtitles and the loot display.
  subtitleTime -= udt;
  if (CanvasGroup* s = HUD.subtitleCG.get()) s->alpha = subtitleTime > 0.0f ? 1.0f : 0.0f;
  if (Text* l = HUD.lootLabel.get(); l && g) l->text = "$" + std::to_string(g->_loot);
}

void overworld::updateHudLabels() {
  GlobalSave* g = gs();
  // Without a save the rider is shown as slow.
  const bool dash = g && g->dashing;
  if (owMinimap* m = owMM.get()) m->showSpeed(dash);
  if (Text* l = HUD.speedLabel.get()) l->text = dash ? "QUICK SPEED" : "SLOW SPEED";
  if (Image* icon = HUD.speedIcon.get()) {
    icon->setEnabled(true);
    icon->sprite = dash ? "icon:horse-head" : "icon:horseshoe";
    // The flash falls by 3 per real second, so a dash toggle swells the icon to about 1.4 times
    // its size and lets it shrink back within a third of a second.
    flash_ = std::max(0.0f, flash_ - time().unscaledDeltaTime() * 3.0f);
    if (auto* rt = icon->gameObject().getComponent<RectTransform>())
      rt->setLocalScale(Vector3::one() * (1.0f + 0.4f * flash_));
  }
}

// Runs in paused frames too. Only the single nearest tagged object is considered: if it has no
// overworldNPC on itself or a parent, nobody is in focus, even with another character close by.
void overworld::updateFocus() {
  GlobalSave* g = gs();
  overworldControl* r = rider.get();
  const bool dpadSteering = g && g->settings.joystickMode != joystickStyle::ScreenBased;
  // Screen-based steering gets the longer reach of 20 units, the other joystick modes 13.
  const float reach = dpadSteering ? 13.0f : 20.0f;
  GameObject* nearest = nullptr;
  float best = 0.0f;
  if (r) {
    const Vector3 me = r->transform().position();
    for (GameObject* o : engine().findGameObjectsWithTag(owtags::overworldNPC)) {
      const float d = Vector3::distance(o->transform().position(), me);
      // The test for no candidate yet is what lets the first object in, since best starts at 0 and
      // no distance is below that.
      if (!nearest || d < best) {
        nearest = o;
        best = d;
      }
    }
  }
  overworldNPC* npc = nearest ? nearest->getComponentInParent<overworldNPC>() : nullptr;
  RectTransform* arrow = HUD.focalArrow.get();
  if (!nearest || best > reach || !npc || cutsceneRunning) {
    focusedNPC = nullptr;
    if (arrow) arrow->gameObject().setActive(false);
    return;
  }
  // Renewed in each frame of focus. update treats a watched citizen whose inRange has run down to
  // 0 as gone, so this keeps him present while he is the nearest.
  npc->inRange = 3.0f;
  focusedNPC = *npc;
  if (arrow) {
    Camera* cam = Camera::main(engine());
    const Vector3 sp = cam ? cam->worldToScreenPoint(npc->arrowPoint()) : Vector3{};
    // A point behind the camera has a depth of 0 or less and no sensible place on screen, so the
    // arrow is hidden for it.
    const bool visible = cam && sp.z > 0.0f;
    arrow->gameObject().setActive(visible);
    if (visible) arrow->setScreenPosition({sp.x, sp.y});
  }
}

// A choice stays in act while the menu is shown and is wiped to x as soon as it is not, so whoever
// acts on it must read it before then.
void overworld::updateActionInput() {
  if (!actionMenuShown()) {
    act = actions::x;
    return;
  }
  if (actionCooler > 0.0f) return;
  for (ActionButton* b : {&UIA.choice1, &UIA.choice2, &UIA.choice3}) {
    RectTransform* rt = b->rect.get();
    // Skips buttons that are unset, hidden or hold an empty slot. The first one tapped wins, so
    // one frame yields at most one choice.
    if (!rt || !rt->gameObject().activeInHierarchy() || b->actionID == actions::x) continue;
    if (GetTapped(input(), *rt)) {
      act = b->actionID;
      if (Animator* press = b->press.get())
        if (press->hasState(0, "pressed")) press->play("pressed", 0, 0.0f);
      return;
    }
  }
}

// --- the oil power ---

void overworld::updateOil(float udt) {
  const float t = ease(udt);
  if (RectTransform* n = oil.oilNotif.get()) scaleTowards(n, oil.oilTubes > 0 ? 1.0f : 0.0f, t);
  if (Text* l = oil.oilNotifLabel.get()) l->text = std::to_string(oil.oilTubes);
  // Eight pieces make a tube, up to three tubes. The half-second wait runs on real time while the
  // bar eases towards full (8 x 0.125 = 1). With three tubes held the pieces stay uncounted until
  // one is thrown.
  if (oil.oilPiece > 7 && oil.oilTubes <= 2) {
    nowGo += udt;
    if (nowGo > 0.5f) {
      if (RectTransform* b = oil.oilBtn.get()) b->setLocalScale(Vector3::one() * 1.1f);
      oil.oilPiece = 0;
      oil.oilTubes += 1;
      if (Image* bar = oil.oilBar.get()) bar->fillAmount = 0.0f;
      nowGo = 0.0f;
    }
  }
  if (RectTransform* full = oil.fullNotice.get()) {
    // The notice pulses between 0.9 and 1.1 of its size on unscaled time, so it keeps moving while
    // the game stands still.
    const bool atMost = oil.oilTubes >= 3;
    full->gameObject().setActive(atMost);
    if (atMost)
      full->setLocalScale(Vector3::one() * (1.0f + 0.1f * std::sin(5.0f * time().unscaledTime())));
  }
  RectTransform* btn = oil.oilBtn.get();
  const bool pressed =
      (btn && GetTapped(input(), *btn)) || (!input().isMobile() && input().getKeyDown(Key::M));
  // The button's scale stands for its availability, and this applies to the M key as well: without
  // a button, or while it is shrunk away, the key throws nothing.
  if (pressed && pausecooldown <= 0.0f && oil.oilTubes > 0 && btn && btn->localScale().x > 0.2f)
    throwOil();
  if (Image* bar = oil.oilBar.get())
    bar->fillAmount =
        Mathf::smoothStep(bar->fillAmount, static_cast<float>(oil.oilPiece) * 0.125f, ease(udt));
}

// Expects a tube to be left, which updateOil checks before calling. The button is shrunk to 0.6 as
// feedback, and update eases it back to 0.8, or to 0 when no tubes or pieces remain.
void overworld::throwOil() {
  if (RectTransform* b = oil.oilBtn.get()) b->setLocalScale(Vector3::one() * 0.6f);
  oil.oilTubes -= 1;
  if (overworldControl* r = rider.get())
    if (!r->bottle.empty() && engine().hasTemplate(r->bottle))
      engine().instantiate(r->bottle, r->transform().position() + Vector3::up(),
                           Quaternion::euler(-90.0f, 0.0f, 0.0f));
  SoundFromSM(12);
}

}  // namespace drovan
