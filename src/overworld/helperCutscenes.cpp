/*
 * Plays the helper timelines and moves the early chapters forward. CheckForAutoCutscenes starts
 * the progression sequence, which picks a timeline from the chapter and the sheriff points, starts
 * it through startHelpCutscene and waits on it. Meanwhile update watches the same director, fades
 * the screen, gives the cameras back and handles skipping. The two sides meet in inCutscene, the
 * camera priorities and helperNearlyDone, so update must keep running while the sequence waits.
 */
#include "overworld/helperCutscenes.h"

#include <algorithm>

#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/media/PlayableDirector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

void helperCutscenes::awake() {
  if (!gs) gs.reset(GlobalSave::GSinstance(engine()));
}

// A fader set on this component wins over the overworld's; the result is null when neither exists,
// so callers must test it.
Animator* helperCutscenes::theFader() const {
  if (fader) return fader.get();
  return ow ? ow->fader.get() : nullptr;
}

GameObject* helperCutscenes::theRider() const {
  if (rider) return rider.get();
  return ow && ow->rider ? &ow->rider->gameObject() : nullptr;
}

// Falls back to the waypoints of the overworld's first town when none are set here; the result may
// be empty.
std::vector<Ref<GameObject>> helperCutscenes::theFirstTownsWaypoints() const {
  if (!firstTownWaypoints.empty() || !ow || ow->CityWP.empty()) return firstTownWaypoints;
  return ow->CityWP.front().waypoints;
}

// Adds up the stored amounts of all sheriff entries, giving 0 without a game state. Both chapter
// thresholds and the highlights are measured against this sum.
int helperCutscenes::sheriffPoints() const {
  const GlobalSave* g = gs.get();
  if (!g) return 0;
  int sum = 0;
  for (const lootStorage& s : g->UL_sheriff)
    sum += s.amountStored;
  return sum;
}

void helperCutscenes::setCameras(int aim, int free) {
  if (helperCamAim) helperCamAim->priority = aim;
  if (helperCamFree) helperCamFree->priority = free;
}

void helperCutscenes::startHelpCutscene(int id) {
  // A bad id returns before anything is touched, so a timeline already running goes on with its
  // cameras.
  if (id < 0 || id >= static_cast<int>(cutscenes.size()) || !cutscenes[static_cast<size_t>(id)]) {
    log().warning("helper cutscene " + std::to_string(id) + " does not exist");
    return;
  }
  if (director) {
    director->play(cutscenes[static_cast<size_t>(id)]);
    // The timeline's tracks name what they drive: Franny, and the subtitle line.
    if (franny) director->setBinding("Franny", franny.get());
    if (cutDialogue) director->setBinding("Subtitles", &cutDialogue->gameObject());
  }
  if (franny) franny->setActive(false);
  // Ids 0 to 3 are full scenes that show Franny and raise a helper camera, the aiming one for 0
  // and the free one for the rest. Higher ids, such as the chapter announcements 4 and 5, play
  // over the normal view.
  if (id <= 3) {
    if (franny) franny->setActive(true);
    if (id == 0)
      setCameras(999, 0);
    else
      setCameras(0, 999);
    inCutscene = true;
  } else {
    setCameras(0, 0);
  }
}

// A missing or stopped director and a timeline without length all count as done, so a sequence
// waiting on this cannot hang on them.
bool helperCutscenes::helperNearlyDone() const {
  if (!director || !director->isPlaying()) return true;
  const double d = director->duration();
  return d <= 0.0 || director->time() > kFadeShare * d;
}

void helperCutscenes::update() {
  const bool playing = director && director->isPlaying();
  if (!playing && inCutscene) {
    inCutscene = false;
    if (franny) franny->setActive(false);
  }
  // Raised priorities double as the sign that a helper camera still holds the view. Dropping them
  // to 0 makes the next frame skip this block, so the fade-in starts only once.
  const int priorities =
      (helperCamAim ? helperCamAim->priority : 0) + (helperCamFree ? helperCamFree->priority : 0);
  if (!playing && priorities > 0) {
    setCameras(0, 0);
    if (Animator* f = theFader()) f->play("fade_in", 0, 0.0f);
  }
  // Only full scenes fade out; announcements leave inCutscene alone and the screen clear.
  if (Animator* f = theFader(); f && playing && inCutscene && helperNearlyDone())
    f->play("fade_out");
  stepSkip(playing);
}

bool helperCutscenes::anythingHeld() const {
  const Input& in = input();
  return in.anyKey() || in.getMouseButton(0) || in.getMouseButton(1) || in.getMouseButton(2) ||
         in.touchCount() > 0;
}

void helperCutscenes::stepSkip(bool playing) {
  // Skipping is offered from kSkipOpensAfter until the closing fade begins. Testing playing first
  // also guards the director pointer.
  const bool open = playing && director->time() >= kSkipOpensAfter && !helperNearlyDone();
  const bool holding = open && anythingHeld();
  // The hold must be unbroken: letting go, or the window closing, puts it back to 0. Unscaled time
  // makes it a real second whatever the game speed.
  skipHeld_ = holding ? skipHeld_ + time().unscaledDeltaTime() : 0.0f;
  if (Text* label = skipLabel.get()) {
    label->gameObject().setActive(open);
    label->text = holding ? "Skipping" : "Hold to skip";
    if (label->transform().childCount() > 0)
      label->transform().getChild(0).gameObject().setActive(holding);
  }
  if (Image* fill = skipFill.get()) fill->fillAmount = std::min(skipHeld_, 1.0f);
  // Reaching a full second requires the window to be open this frame, so the director is known to
  // exist here.
  if (skipHeld_ >= 1.0f) {
    skipHeld_ = 0.0f;
    log().info("helper cutscene skipped");
    director->setTime(director->duration() + 1.0);  // past its end
  }
}

void helperCutscenes::CheckForAutoCutscenes() {
  startSequence(progression());
}

// The blocks run top to bottom within one sequence, and each writes the chapter that the next one
// tests, so a player with enough points can pass through several chapters in a single call.
Sequence helperCutscenes::progression() {
  GlobalSave* g = gs.get();
  if (!g) co_return;
  if (g->chapter == 0 && !g->tutorial) {
    if (Animator* f = theFader(); f && f->hasState(0, "slowest")) f->play("slowest", 0, 0.0f);
    if (startHelperMusic) startHelperMusic();
    startHelpCutscene(0);
    co_await waitSeconds(1.0f);
    // If the timeline did not start, or was over within the second, the tutorial is marked as done
    // without moving the rider or showing the canvas.
    if (director && director->isPlaying() && inCutscene) {
      log().info("ight");
      // Past 93 %, or stopped (a jump past the end of a timeline that does not hold).
      co_await waitUntil([this] { return helperNearlyDone(); });
      log().info("why isnt this playing");
      const std::vector<Ref<GameObject>> wps = theFirstTownsWaypoints();
      if (GameObject* r = theRider(); r && !wps.empty()) {
        const int pick = random().range(0, static_cast<int>(wps.size()) - 1);
        // The small lift places the rider just above the waypoint rather than exactly on it.
        if (GameObject* wp = wps[static_cast<size_t>(pick)].get())
          r->transform().setPosition(wp->transform().position() + Vector3{0, 0.03f, 0});
      }
      log().info("franCut done, now a written word...");
      co_await waitSeconds(3.0f);
      g->notoriety = 1;
      if (GameObject* tut = engine().instantiate(tutorialCanvas, Vector3::zero())) {
        if (tut->transform().childCount() > 0)
          tut->transform().getChild(0).gameObject().setActive(true);
      }
      g->tutorial = true;
    } else {
      g->tutorial = true;
    }
  }
  // Read once, after the opening scene has finished; both thresholds below use this same figure.
  const int points = sheriffPoints();
  if (g->chapter == 0 && points >= kChapterOnePoints) {
    co_await waitSeconds(1.0f);
    startHelpCutscene(4);
    co_await waitSeconds(3.0f);
    // The chapter advances only after the announcement has had its three seconds, so until then
    // the saved state still says 0.
    g->chapter = 1;
  }
  if (g->chapter == 1 && points >= kChapterTwoPoints) {
    if (valTrigger) valTrigger->setActive(true);
    co_await waitSeconds(1.0f);
    // Arriving with both chapters' points, the first announcement plays out first.
    co_await waitUntil([this] { return helperNearlyDone(); });
    startHelpCutscene(5);
    co_await waitSeconds(3.0f);
    g->chapter = 2;
  }
  // The trigger stays active through chapter 2 and is switched off once valentino is set, which
  // moves the game to chapter 3.
  if (g->chapter == 2) {
    if (valTrigger) valTrigger->setActive(true);
    if (g->valentino) {
      g->chapter = 3;
      if (valTrigger) valTrigger->setActive(false);
    }
  }
}

void helperCutscenes::SpawnHighlights() {
  const GlobalSave* g = gs.get();
  // Highlights belong to chapters 0 and 1, and only once the points reach the first threshold.
  if (!g || sheriffPoints() < kChapterOnePoints || g->chapter > 1) return;
  for (const HighlightSpawner& h : HighlightPoints) {
    if (h.GSID < 0 || h.GSID >= static_cast<int>(g->UL_sheriff.size())) {
      log().warning("highlight point with no sheriff entry " + std::to_string(h.GSID));
      continue;
    }
    // Amounts of 0 and 1 both still get a highlight, so a town just marked by checkIfCityWeak is
    // included; anything above 1 is passed over.
    if (g->UL_sheriff[static_cast<size_t>(h.GSID)].amountStored > 1 || !h.point) continue;
    GameObject* character = engine().instantiate(highlight, h.point->transform().position());
    if (!character) continue;
    // The highlighted character stands in for the sheriff at his door: the focus and the clicks
    // go to it, the sheriff himself staying in sight under the beacon.
    if (h.point->compareTag(owtags::overworldNPC)) h.point->tag = ObjectTag::kUntagged;
    // The setHometown hook takes precedence when it is set; otherwise the town is written straight
    // to the new character's overworldNPC, if it has one.
    if (setHometown)
      setHometown(*character, h.SheriffCity);
    else if (auto* npc = character->getComponent<overworldNPC>())
      npc->Hometown = static_cast<owCities>(h.SheriffCity);
  }
}

}  // namespace drovan
