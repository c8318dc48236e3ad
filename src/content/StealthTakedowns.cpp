// The takedowns as content: the cutscene template (its stage with where Keld starts for each
// style, three cameras per style and the blow), and the four sequences that play on it, each a
// few seconds long with cuts between its cameras, the blow's signal and the two figures' parts.

#include <array>
#include <string>

#include "content/SceneKit.h"
#include "content/StealthContent.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/PlayableDirector.h"
#include "stealth/stealthCutscenes.h"
#include "stealth/stealthSwapInjured.h"

namespace drovan {

namespace {

using Style = stealthCutscenes::stealthStyle;

struct Shot {
  /// Where the camera stands and what it looks at, in the stage's frame (the lawman at the
  /// origin facing +z), and when it is live.
  Vector3 at;
  Vector3 look;
  float from;
  float to;
  float fieldOfView;
};

struct Staging {
  Style style;
  float length;
  /// The moment of the blow (the injured look, the sound).
  float blow;
  const char* keldState;
  const char* lawState;
  /// Where Keld's copy starts and which way it faces (degrees, 0 = the lawman's facing).
  Vector3 keld;
  float keldYaw;
  std::array<Shot, 3> shots;
};

Staging mirrored(const Staging& s, Style style, const char* keldState, const char* lawState) {
  Staging m = s;
  m.style = style;
  m.keldState = keldState;
  m.lawState = lawState;
  m.keld.x = -m.keld.x;
  m.keldYaw = -m.keldYaw;
  for (Shot& shot : m.shots) {
    shot.at.x = -shot.at.x;
    shot.look.x = -shot.look.x;
  }
  return m;
}

const std::array<Staging, 4>& stagings() {
  static const std::array<Staging, 4> all = [] {
    // An arm round the neck from behind: from the side as he takes hold, the two faces as the
    // man fights it, from high behind as he sags to the floor.
    const Staging back{Style::FromBack,
                       3.0f,
                       0.55f,
                       "TD_CHOKE",
                       "TD_CHOKED",
                       {0, 0, -0.75f},
                       0.0f,
                       {{{{2.4f, 1.5f, 0.6f}, {0, 1.3f, -0.4f}, 0.0f, 0.9f, 40.0f},
                         {{0.9f, 1.7f, 2.7f}, {0, 1.45f, -0.3f}, 0.9f, 1.9f, 38.0f},
                         {{-2.0f, 2.7f, -2.4f}, {0, 0.4f, -0.5f}, 1.9f, 3.0f, 45.0f}}}};
    // The pistol butt from behind: over Keld's shoulder as he raises it, low from the side as
    // it comes down, from in front and above as the man falls on his face.
    const Staging backAlt{Style::FromBackAlt,
                          2.6f,
                          0.9f,
                          "TD_BUTT",
                          "TD_CLUBBED",
                          {0, 0, -0.9f},
                          0.0f,
                          {{{{0.8f, 1.75f, -2.6f}, {0, 1.5f, 0.0f}, 0.0f, 0.8f, 40.0f},
                            {{2.0f, 1.1f, -0.3f}, {0, 1.35f, -0.3f}, 0.8f, 1.55f, 38.0f},
                            {{-1.4f, 2.6f, 2.6f}, {0, 0.3f, 0.6f}, 1.55f, 2.6f, 45.0f}}}};
    // A punch from his left: past the lawman's shoulder at Keld closing in, from in front as it
    // lands, from high as the man spins and drops.
    const Staging left{Style::FromLeft,
                       2.8f,
                       0.9f,
                       "TD_LEFT",
                       "TD_SPUN_R",
                       {-0.85f, 0, 0.05f},
                       90.0f,
                       {{{{1.0f, 1.6f, -2.4f}, {-0.4f, 1.4f, 0.0f}, 0.0f, 0.85f, 40.0f},
                         {{-0.3f, 1.5f, 1.8f}, {-0.3f, 1.45f, 0.0f}, 0.85f, 1.7f, 35.0f},
                         {{2.6f, 3.0f, 1.8f}, {0.0f, 0.7f, 0.0f}, 1.7f, 2.8f, 48.0f}}}};
    return std::array<Staging, 4>{back, backAlt, left,
                                  mirrored(left, Style::FromRight, "TD_RIGHT", "TD_SPUN_L")};
  }();
  return all;
}

std::string camName(const Staging& s, int i) {
  return std::string(stealthCutscenes::styleName(s.style)) + " cam" + std::to_string(i + 1);
}

TimelineAssetPtr makeSequence(const Staging& s) {
  TimelineAssetPtr seq =
      TimelineAsset::create(std::string("takedown ") + stealthCutscenes::styleName(s.style));
  seq->fixedDuration = s.length;
  for (const auto& [track, state] : {std::pair{stealthCutscenes::kKeldTrack, s.keldState},
                                     std::pair{stealthCutscenes::kLawTrack, s.lawState}}) {
    TimelineClip& c = seq->addTrack(track, TrackKind::Animation).addClip(0.0, s.length);
    c.animationState = state;
    c.displayName = state;
    // From the pose the copy was caught in into the takedown.
    c.easeInDuration = 0.15;
  }
  for (int i = 0; i < 3; ++i) {
    const Shot& shot = s.shots[static_cast<size_t>(i)];
    seq->addTrack(camName(s, i), TrackKind::Activation).addClip(shot.from, shot.to - shot.from);
  }
  TimelineClip& blow = seq->addTrack(kTakedownBlow, TrackKind::Signal).addClip(s.blow, 0.0);
  blow.signal = "NOWCHANGE";
  return seq;
}

}  // namespace

const std::array<TimelineAssetPtr, 4>& takedownSequences() {
  static const std::array<TimelineAssetPtr, 4> all = [] {
    std::array<TimelineAssetPtr, 4> out;
    for (size_t i = 0; i < 4; ++i)
      out[i] = makeSequence(stagings()[i]);
    return out;
  }();
  return all;
}

void registerTakedownTemplate(Engine& engine) {
  engine.addTemplate(kTakedown, [](Engine& e) -> GameObject& {
    GameObject& root = e.createObject("takedown");
    // The takedown zones' aligners line up what carries this tag.
    root.tag = "FPGun";
    PlayableDirector& director = root.addComponent<PlayableDirector>();
    director.playOnAwake = false;
    director.extrapolationMode = DirectorWrapMode::Hold;
    GameObject& stage = e.createObject("stage", &root.transform());
    GameObject& keldStandIn = e.createObject("KeldActor", &stage.transform());
    GameObject& lawStandIn = e.createObject("LawActor", &stage.transform());
    for (const Staging& s : stagings()) {
      GameObject& mark = e.createObject(std::string(stealthCutscenes::styleName(s.style)) + " keld",
                                        &stage.transform());
      mark.transform().setLocalPosition(s.keld);
      mark.transform().setLocalRotation(Quaternion::euler(0, s.keldYaw, 0));
      for (int i = 0; i < 3; ++i) {
        const Shot& shot = s.shots[static_cast<size_t>(i)];
        GameObject& look = e.createObject(camName(s, i) + " look", &stage.transform());
        look.transform().setLocalPosition(shot.look);
        GameObject& camObj = e.createObject(camName(s, i), &stage.transform());
        camObj.transform().setLocalPosition(shot.at);
        VirtualCamera& cam = camObj.addComponent<VirtualCamera>();
        cam.priority = 90;
        cam.lookAt = look;
        cam.fieldOfView = shot.fieldOfView;
        camObj.setActive(false);
      }
    }
    GameObject& blow = e.createObject(kTakedownBlow, &stage.transform());
    AudioSource& sound = blow.addComponent<AudioSource>();
    sound.playOnAwake = false;
    stealthSwapInjured& swap = blow.addComponent<stealthSwapInjured>();
    swap.source = sound;
    swap.blowSound = soundClip(e, "blow");
    stealthCutscenes& sc = root.addComponent<stealthCutscenes>();
    sc.director = director;
    sc.StealthAttacks = takedownSequences();
    sc.KeldActorObj = keldStandIn;
    sc.LawActorObj = lawStandIn;
    return root;
  });
}

}  // namespace drovan
