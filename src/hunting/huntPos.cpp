// huntPos: stepping through the hunting positions and confirming one.

#include "hunting/huntPos.h"

#include <algorithm>

#include "frontend/skydomeSystem.h"
#include "hunting/huntingMaster.h"
#include "input/DpadControl.h"
#include "input/TouchRules.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// A button that is unset or hidden never counts as tapped.
bool tapped(const Input& in, const RectTransform* r) {
  return r && r->gameObject().activeInHierarchy() && GetTapped(in, *r);
}

}  // namespace

void huntPos::start() {
  if (!dpad) dpad = engine().findObjectOfType<DpadControl>();
  if (!hm) hm = engine().findObjectOfType<huntingMaster>();
  if (!SDS) SDS = engine().findObjectOfType<skydomeSystem>();
  mountingPos.clear();
  for (GameObject* o : engine().findGameObjectsWithTag("huntingPosition"))
    mountingPos.emplace_back(o);
  // The figure starts where the rig stands. In a scene without hunting positions this remains the
  // place the hunt starts from.
  if (keldAvatar && FPD) keldAvatar->transform().setPosition(FPD->transform().position());
  if (posDetail) posDetail->text = "Default Pos";
  if (FPD) FPD->setActive(false);
  if (SDS) SDS->PlayUnscaled();
  // Only the arrow images are switched off here; the confirm button still works and is then the
  // way to start the hunt.
  if (mountingPos.empty()) {
    for (const Ref<Image>& a : arr)
      if (a) a->setEnabled(false);
    log().info("no hunting positions here: Keld stands where he is");
    return;
  }
  setPos = 0;
  showPosition();
}

void huntPos::step(int by) {
  if (confirmed_) return;
  // This may step one past either end; showPosition() wraps it.
  setPos += by;
  if (keldAvatar)
    if (Animator* a = keldAvatar->getComponentInChildren<Animator>()) a->play("kn", 0, 0.0f);
  if (asource && !ight.empty() && ight[0]) asource->playOneShot(ight[0]);
  if (pivotRot)
    pivotRot->transform().setRotation(
        Quaternion::euler(0.0f, static_cast<float>(random().range(-80, 109)), 0.0f));
  // Without positions a step still plays its animation and sound and turns the view, but moves
  // nobody.
  if (mountingPos.empty()) return;
  showPosition();
}

void huntPos::showPosition() {
  const int count = static_cast<int>(mountingPos.size());
  if (count == 0) return;
  // With four positions, -1 becomes 3 and 4 becomes 0.
  if (setPos < 0) setPos = count - 1;
  if (setPos >= count) setPos = 0;
  GameObject* spot = mountingPos[static_cast<size_t>(setPos)].get();
  // A position whose object is gone leaves the texts and the figure as they were.
  if (!spot) return;
  const huntPosDetail* d = spot->getComponent<huntPosDetail>();
  // A position without details is treated as neutral, slot 3.
  const int type =
      d ? static_cast<int>(d->aType) : static_cast<int>(huntPosDetail::advantageType::neutral);
  const locDets& texts = positionDetailRef[static_cast<size_t>(std::clamp(type, 0, 4))];
  GlobalSave* gs = GlobalSave::GSinstance(engine());
  const bool spanish = gs && gs->settings.language == Lang::Espanol;
  if (posDetailHEADER) {
    // An empty Spanish text falls back to the English one.
    posDetailHEADER->text = spanish && !texts.h1Es.empty() ? texts.h1Es : texts.h1;
    posDetailHEADER->color = texts.h1Col;
  }
  if (posDetail) posDetail->text = spanish && !texts.moreEs.empty() ? texts.moreEs : texts.more;
  if (!keldAvatar) return;
  Transform& k = keldAvatar->transform();
  const Vector3 e = k.eulerAngles();
  k.setPosition(spot->transform().position());
  // Only the heading comes from the position; the figure keeps its own pitch and roll.
  k.setEulerAngles({e.x, spot->transform().eulerAngles().y, e.z});
  // Starting 10 units up finds the ground even when the position lies slightly beneath it. If
  // nothing is hit, the figure stays at the position's own height.
  auto ground = engine().service<PhysicsWorld>().raycast(
      k.position() + Vector3{0.0f, 10.0f, 0.0f}, Vector3::down(), Mathf::Infinity, groundLayer);
  if (ground) k.setPosition(ground->point);
}

void huntPos::confirm() {
  if (confirmed_) return;
  // Set before the sequence starts, so a second tap during its waits cannot start it again.
  confirmed_ = true;
  startSequence(confirmSequence());
}

Sequence huntPos::confirmSequence() {
  if (asource && ight.size() > 1 && ight[1]) asource->playOneShot(ight[1]);
  Image* img = confirmBtn ? confirmBtn->getComponent<Image>() : nullptr;
  const Color normal = img ? img->color : Color::white();
  if (confirmBtn) confirmBtn->setLocalScale({0.9f, 0.9f, 1.0f});
  if (img) img->color = Color::lerp(normal, Color::black(), 0.5f);
  // The waits count real seconds because the controller holds the time scale at 0 until it is
  // enabled below; a scaled wait would not end.
  co_await waitRealSeconds(0.08f);
  if (confirmBtn) confirmBtn->setLocalScale({1.0f, 1.0f, 1.0f});
  if (img) img->color = normal;
  co_await waitRealSeconds(0.3f);
  if (tempFollower)
    for (ParticleEffect* p : tempFollower->getComponentsInChildren<ParticleEffect>(true))
      p->useUnscaledTime = false;
  if (SDS) SDS->PlayScaled();
  // Its onEnable() lets time run again, and update() here starts fading the chooser's panel out.
  if (hm) hm->setEnabled(true);
  if (fadeAnim) fadeAnim->play("fade_out", 0, 0.0f);
  // Gives the screen fade time to play before the rig and the figure are exchanged.
  co_await waitRealSeconds(1.3f);
  // Set ahead of INITALL(), whose tutorial cue waits for this flag.
  if (hm) hm->SetLoc = true;
  if (FPD) {
    FPD->setActive(true);
    // The rig takes the figure's place, raised 1.5 units above the point where it stands.
    if (keldAvatar)
      FPD->transform().setPosition(keldAvatar->transform().position() + Vector3{0.0f, 1.5f, 0.0f});
  }
  // From here on Keld is the eye the hunt looks through, not a figure standing in the view.
  if (keldAvatar) keldAvatar->setActive(false);
  if (fadeAnim) fadeAnim->play("fade_in", 0, 0.0f);
  // Comes after the rig is active and in place, since it reads the arms' rotation and plays their
  // animation. The chooser is destroyed last, as this sequence belongs to it.
  if (hm) hm->INITALL();
  engine().destroy(gameObject());
}

void huntPos::update() {
  // Real time, because the game clock stands still during the choice.
  const float udt = time().unscaledDeltaTime();
  if (pivotRot && keldAvatar) {
    Transform& p = pivotRot->transform();
    const Vector3 to = keldAvatar->transform().position();
    p.setPosition(Vector3::lerp(p.position(), to, std::min(1.0f, 10.0f * udt)));
    // At 5 degrees a second one full orbit takes 72 seconds.
    p.rotate({0.0f, 5.0f * udt, 0.0f}, Space::World);
  }
  // Renewed each frame, so the pad stays hidden for as long as the chooser exists.
  if (dpad) dpad->hide = 4.0f;
  if (tempFollower && keldAvatar) {
    tempFollower->transform().setPosition(keldAvatar->transform().position() +
                                          Vector3{0.0f, 6.0f, 0.0f});
    for (ParticleEffect* p : tempFollower->getComponentsInChildren<ParticleEffect>(true))
      p->useUnscaledTime = true;
  }
  if (hea) {
    const bool running = hm && hm->enabled();
    // The panel takes one real second to fade fully either way: in while the controller is off,
    // out once it runs.
    hea->alpha = std::clamp(hea->alpha + (running ? -udt : udt), 0.0f, 1.0f);
  }
  // The view and the fade above go on after the confirm; only the buttons stop responding.
  if (confirmed_) return;
  const Input& in = input();
  if (tapped(in, nextArro.get()))
    step(1);
  else if (tapped(in, backArro.get()))
    step(-1);
  // Checked apart from the arrows, so a step and a confirm in one frame confirm the new position.
  if (tapped(in, confirmBtn.get())) confirm();
}

}  // namespace drovan
