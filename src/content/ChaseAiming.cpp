// Keld's gun and aim: the gun in his left hand with its muzzle and smoke, the whole gun
// catalogue, the aim camera over his shoulder, the reticle and its swinging point on the aim
// overlay, and the hush of the aim ambience.

#include "chase/GameControlAction.h"
#include "chase/aimDynamics.h"
#include "chase/controlCenter.h"
#include "content/Catalogues.h"
#include "content/ChaseContent.h"
#include "content/SceneKit.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "store/GunSpecifics.h"

namespace drovan {

aimDynamics* buildKeldAiming(Engine& e, controlCenter& cc, GameControlAction& keld) {
  Transform* figure = keld.transform().find("KeldRider");
  if (!figure) return nullptr;
  GameObject& man = figure->gameObject();
  Animator* riderAnim = man.getComponent<Animator>();

  // The gun rides in the left hand (on the lower arm bone when the figure has one).
  Transform* hand = riderAnim ? riderAnim->getBoneTransform(HumanBodyBones::LeftLowerArm) : nullptr;
  MeshRenderer& gun = makeProp(e, "gunInHand", "box", {0, -0.3f, 0.12f}, {0.07f, 0.1f, 0.34f},
                               flatMaterial("gunmetal", Color{0.18f, 0.18f, 0.2f, 1}),
                               hand ? hand : &man.transform());
  GameObject& muzzle = e.createObject("muzzle", &gun.transform());
  muzzle.transform().setLocalPosition({0, 0.05f, 0.3f});
  GameObject& smokeObj = e.createObject("gunSmoke");
  ParticleEffect& smoke = smokeObj.addComponent<ParticleEffect>();
  smoke.playOnAwake = false;
  smoke.looping = false;
  smoke.duration = 0.4f;
  smoke.rateOverTime = 0.0f;
  smoke.bursts = {{0.0f, 14}};
  smoke.startColor = Color{0.92f, 0.9f, 0.85f, 0.9f};
  smoke.endColor = Color{0.7f, 0.7f, 0.7f, 0.0f};
  smoke.startSize = 0.5f;
  smoke.startSpeed = 1.5f;
  smoke.startLifetime = 1.2f;
  smoke.simulationSpace = ParticleSimulationSpace::World;
  smoke.texture = "smoke";
  // The muzzle flash: a short bright burst with the smoke.
  ParticleEffect& flash =
      e.createObject("muzzleFlash", &smokeObj.transform()).addComponent<ParticleEffect>();
  flash.playOnAwake = false;
  flash.looping = false;
  flash.duration = 0.1f;
  flash.rateOverTime = 0.0f;
  flash.bursts = {{0.0f, 8}};
  flash.startColor = Color{1.0f, 0.85f, 0.4f, 1};
  flash.endColor = Color{1.0f, 0.4f, 0.1f, 0};
  flash.startSize = 0.6f;
  flash.startSpeed = 4.0f;
  flash.startLifetime = 0.12f;
  flash.texture = "glow";

  GunSpecifics& guns = man.addComponent<GunSpecifics>();
  guns.GunMesh = gun;
  guns.GunSmoke = smoke;
  guns.GunList = gunCatalogue();
  for (const auto& g : guns.GunList)
    soundClip(e, g.gunSound, 0.6f);

  aimDynamics& aim = man.addComponent<aimDynamics>();
  aim.gca = keld;
  aim.gunS = guns;
  if (riderAnim) aim.anim = *riderAnim;
  GameObject& pivot = e.createObject("aimPivot", &keld.transform());
  pivot.transform().setLocalPosition({0, 2.4f, 0});
  aim.aimPivot = pivot;

  // Behind Keld's left shoulder, looking back at the lawman.
  VirtualCamera& cam = e.createObject("aimCam").addComponent<VirtualCamera>();
  cam.priority = 1;
  cam.follow = pivot;
  cam.followSpace = FollowSpace::Target;
  cam.followOffset = {-1.4f, 1.2f, -4.5f};
  cam.lookAt = keld.gameObject();
  cam.farClipPlane = 500.0f;
  aim.aimCam = cam;

  aim._sfxAim.music = cc.musicSource;
  aim._sfxAim.originalMusicVolume = cc.musicSource ? cc.musicSource->volume : 1.0f;
  AudioSource& hush = man.addComponent<AudioSource>();
  hush.clip = soundClip(e, "aim_ambience", 4.0f);
  hush.loop = true;
  hush.playOnAwake = false;
  hush.category = AudioCategory::Effects;
  aim._sfxAim.aimAmbience = hush;

  // The reticle: a ring of four ticks and a rail the point swings along.
  if (cc.aimMode) {
    GameObject& overlay = cc.aimMode->gameObject();
    Image& ret = makePanel(overlay, "aimSlider", {{0, 0}, {70, 200}}, Color{0, 0, 0, 0});
    RectTransform& slider = *ret.gameObject().getComponent<RectTransform>();
    const Color ink{0.96f, 0.92f, 0.8f, 0.9f};
    makePanel(ret.gameObject(), "rail", {{0, 0}, {4, 190}}, ink.withAlpha(0.5f));
    makePanel(ret.gameObject(), "headMark", {{0, 54}, {40, 3}}, Color{0.9f, 0.3f, 0.2f, 0.9f});
    makePanel(ret.gameObject(), "feetMark", {{0, -27}, {40, 3}}, ink);
    makePanel(ret.gameObject(), "top", {{0, 98}, {60, 4}}, ink);
    makePanel(ret.gameObject(), "bottom", {{0, -98}, {60, 4}}, ink);
    Image& point = makePanel(ret.gameObject(), "aimPoint", {{0, 0}, {22, 22}}, Color::white());
    point.sprite = "round";
    aim.aimSlider = slider;
    aim.aimPoint = *point.gameObject().getComponent<RectTransform>();
    ret.gameObject().setActive(false);
  }
  return &aim;
}

}  // namespace drovan
