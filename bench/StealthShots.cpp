// Pictures of the stealth missions in a 1280 x 720 window, to look at as a player would: each
// sheriff's place by day (law_stealth1_day.png ..), Peor's office by night
// (law_stealth1_night.png), a peek round a corner (peek.png), a capture (capture.png) and three
// moments of each of the four takedowns (takedown_FromBack_1.png .. takedown_FromRight_3.png).
//
//   stealth_shots DIR    (under xvfb-run on a machine without a display)

#include <cstdio>
#include <memory>
#include <string>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "content/StealthContent.h"
#include "platform/core/Core.h"
#include "platform/render/GameWindow.h"
#include "state/GlobalSave.h"
#include "stealth/lawmanStealth.h"
#include "stealth/peekSpot.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthCutscenes.h"
#include "stealth/stealthMovement.h"

namespace drovan {
namespace {

// Stages scenes in a real window and saves what is on screen as PNG files, advancing the game in
// fixed steps of 1/60 second. Shots owns the engine and its window, and open() must succeed before
// its other methods are used. From there main repeats one pattern: mission() loads a scene at a
// chosen hour, Keld is moved or a key pressed, run() lets game time pass, and shoot() writes the
// picture. Loading again before the next staging undoes what the last one did to the scene.
struct Shots {
  std::string dir;
  std::unique_ptr<Engine> e;
  // Declared after the engine it was opened on, so it is destroyed first, while that engine still
  // exists.
  std::unique_ptr<GameWindow> window;

  bool open() {
    EngineConfig cfg;
    cfg.headless = false;
    cfg.screenWidth = 1280;
    cfg.screenHeight = 720;
    e = std::make_unique<Engine>(cfg);
    registerGameAssets(*e);
    registerBuildList(*e);
    // A small first scene that makes the GlobalSave with its tutorial flags set; mission() later
    // sets the clock on it.
    e->scenes().add("HandOver", [](Engine& en) {
      GlobalSave& g = en.createObject("GlobalSave").addComponent<GlobalSave>();
      g.tutorial = g.tutorial2 = g.tutorial_stealth = true;
    });
    WindowOptions wo;
    wo.width = 1280;
    wo.height = 720;
    wo.vsync = false;
    wo.sound = false;
    wo.title = "stealth_shots";
    std::string error;
    window = GameWindow::open(*e, wo, error);
    if (!window) {
      std::fprintf(stderr, "stealth_shots: no window: %s\n", error.c_str());
      return false;
    }
    e->start(e->scenes().indexOf("HandOver"));
    e->step(1.0f / 60.0f);
    return true;
  }
  // Turns seconds into whole frames, dropping any fraction: 1.5 seconds is 90 frames.
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
      e->step(1.0f / 60.0f);
  }
  // A picture that cannot be saved is reported and the run goes on; only saved files are named on
  // the standard output.
  void shoot(const std::string& file) {
    std::string error;
    if (!window->saveScreenshot(dir + "/" + file, error))
      std::fprintf(stderr, "stealth_shots: %s: %s\n", file.c_str(), error.c_str());
    else
      std::printf("%s\n", file.c_str());
  }
  // The scene switch waits for the end of a frame, so the six frames of run(0.1f) must pass before
  // the search can find the new mission. The hour is set before the load for whatever reads it at
  // the start, and again afterwards in case those frames moved the clock. Returns null when the
  // scene has no stealthCC.
  stealthCC* mission(const std::string& scene, int hour) {
    if (GlobalSave* gs = GlobalSave::GSinstance(*e)) gs->hours = hour;
    e->scenes().loadScene(scene);
    run(0.1f);
    if (GlobalSave* gs = GlobalSave::GSinstance(*e)) gs->hours = hour;
    return e->findObjectOfType<stealthCC>();
  }
  lawmanStealth* lawman(const std::string& name) {
    for (lawmanStealth* l : e->findObjectsOfType<lawmanStealth>())
      if (l->gameObject().name == name) return l;
    return nullptr;
  }
  // Press and release go into separate frames, so the game gets one frame with the key down. Each
  // call therefore advances the game by two frames.
  void key(Key k) {
    InputEvent ev;
    ev.type = InputEventType::KeyDown;
    ev.key = k;
    e->queueInput(ev);
    e->step(1.0f / 60.0f);
    ev.type = InputEventType::KeyUp;
    e->queueInput(ev);
    e->step(1.0f / 60.0f);
  }
};

}  // namespace
}  // namespace drovan

int main(int argc, char** argv) {
  using namespace drovan;
  if (argc < 2) {
    std::fprintf(stderr, "usage: stealth_shots DIR\n");
    return 2;
  }
  Shots s;
  s.dir = argv[1];
  if (!s.open()) return 1;

  for (const StealthPlan& plan : stealthPlans()) {
    s.mission(plan.scene, 12);
    s.run(1.5f);
    s.shoot(plan.scene + "_day.png");
  }
  s.mission("law_stealth1", 23);
  s.run(1.5f);
  s.shoot("law_stealth1_night.png");

  // A peek round the corner of the back room's door into the deputies' room.
  if (stealthCC* cc = s.mission("law_stealth1", 12)) {
    for (peekSpot* p : s.e->findObjectsOfType<peekSpot>()) {
      Transform& spot = p->transform();
      // Keld is put at the spot's first child, so a spot without children cannot serve. The z
      // limit picks the room: a spot at z -1 is passed over, one at -3 is taken.
      if (spot.childCount() == 0 || spot.position().z > -2.0f) continue;
      cc->keld->transform().setPosition(spot.getChild(0).position());
      break;
    }
    // Gives the game 18 frames with Keld at the spot before the key is pressed.
    s.run(0.3f);
    s.key(Key::E);
    s.run(1.5f);
    s.shoot("peek.png");
  }

  // Caught by the deputy of the deputies' room.
  if (stealthCC* cc = s.mission("law_stealth1", 12)) {
    if (lawmanStealth* l = s.lawman("Deputy0")) {
      // Three units straight ahead of the deputy: if he stands at the origin with forward (0, 0,
      // 1), Keld is put at (0, 0, 3).
      cc->keld->transform().setPosition(l->transform().position() +
                                        l->transform().forward() * 3.0f);
      s.run(2.0f);
    }
    s.shoot("capture.png");
  }

  // The four takedowns on the deputy of the deputies' room, three moments of each.
  const struct {
    stealthCutscenes::stealthStyle style;
    // Keld's offset in the deputy's own axes: negative z is behind him, x is to his side.
    Vector3 keld;
  } takedowns[] = {{stealthCutscenes::stealthStyle::FromBack, {0, 0, -0.8f}},
                   {stealthCutscenes::stealthStyle::FromBackAlt, {0, 0, -0.9f}},
                   {stealthCutscenes::stealthStyle::FromLeft, {-0.9f, 0, 0}},
                   {stealthCutscenes::stealthStyle::FromRight, {0.9f, 0, 0}}};
  for (const auto& t : takedowns) {
    stealthCC* cc = s.mission("law_stealth1", 12);
    lawmanStealth* l = s.lawman("Deputy0");
    if (!cc || !l) continue;
    // A large foundCover keeps Keld from being caught while the takedown is staged and played.
    if (stealthMovement* k = cc->keld->getComponent<stealthMovement>()) k->foundCover = 1e6f;
    Transform& lt = l->transform();
    // Turning the offset by the deputy's rotation keeps it behind or beside him whichever way he
    // faces: with him turned half round, (0, 0, -0.8) becomes (0, 0, 0.8). This must come before
    // instantiate, which places the cutscene where Keld now stands.
    cc->keld->transform().setPosition(lt.position() + lt.rotation() * t.keld);
    GameObject* cut = s.e->instantiate(kTakedown, cc->keld->transform().position(),
                                       cc->keld->transform().rotation());
    stealthCutscenes* sc = cut ? cut->getComponent<stealthCutscenes>() : nullptr;
    if (!sc) continue;
    sc->beginCutscene(*cc->keld, l->gameObject(), t.style);
    const std::string name = std::string("takedown_") + stealthCutscenes::styleName(t.style);
    // Seconds since the cutscene began, not gaps. The loop runs only the difference from the last
    // picture: 0.45, then 0.8, then 1.05.
    const float times[] = {0.45f, 1.25f, 2.3f};
    float at = 0.0f;
    for (int i = 0; i < 3; ++i) {
      s.run(times[i] - at);
      at = times[i];
      s.shoot(name + "_" + std::to_string(i + 1) + ".png");
    }
    s.run(1.5f);
    s.shoot(name + "_after.png");
  }
  return 0;
}
