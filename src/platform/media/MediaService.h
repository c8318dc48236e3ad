#pragma once
// MediaService: the engine's sound, effects, materials and sequences side. It owns the clip
// library, the mesh and video registers, the group volumes and the global shader values, and
// keeps the registers of active sources, listeners, particle effects, renderers, directors
// and video players (they join in onEnable, leave in onDisable).
//
// frameUpdate (after the update hooks, before animation) advances, in this order: directors
// (game or real time, by their mode) so the animation pass sees this frame's states; video
// players (real time by default); particle effects (game time, or real time when unscaled);
// audio sources and clips played at points (real time: sound is not slowed by the time
// scale, only halted by setPaused).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/media/AudioVoice.h"
#include "platform/media/ClipLibrary.h"
#include "platform/media/Material.h"
#include "platform/media/MeshLibrary.h"
#include "platform/media/PlayableDirector.h"

namespace drovan {

class Engine;
class AudioSource;
class AudioListener;
class ParticleEffect;
class Renderer;
class VideoPlayer;

/// What the register knows of a video.
struct VideoInfo {
  std::string id;
  double length = 0.0;
  double frameRate = 30.0;
  int width = 1280;
  int height = 720;
};

/// Applies one active animation clip to its bound object (set by whoever links the
/// animation system; without one, animation tracks do nothing).
using AnimationTrackDriver = std::function<void(GameObject& bound, const ActiveClip& clip)>;

class MediaService : public EngineService {
 public:
  explicit MediaService(Engine& engine) : engine_(engine) {}
  int order() const override { return 50; }
  void frameUpdate() override;
  void sceneUnloading() override;

  Engine& engine() const { return engine_; }
  ClipLibrary& clips() { return clips_; }
  MeshLibrary& meshes() { return meshes_; }

  // --- video register ---
  /// Registers (or replaces) a video id with its length in seconds and frame rate.
  void registerVideo(std::string id, double lengthSeconds, double frameRate = 30.0);
  /// The video's entry, or nullptr.
  const VideoInfo* video(std::string_view id) const;

  // --- sound ---
  /// Group volume 0..1 (clamped), multiplied into every voice of the group; 1 by default.
  void setCategoryVolume(AudioCategory category, float volume);
  float categoryVolume(AudioCategory category) const;
  /// Gain over everything, 0..1 (clamped); 1 by default.
  void setMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  /// Halts (true) or resumes all sound; playback time stands still meanwhile.
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  /// Plays a clip once at a world point without a source (fully 3D).
  void playClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume = 1.0f,
                       AudioCategory category = AudioCategory::Effects);
  /// Everything sounding now, with final volumes (muted voices included at volume 0).
  std::vector<AudioVoice> activeVoices() const;
  /// Where 3D sound is heard from: the first enabled listener, else the main camera, else
  /// the origin.
  Vector3 listenerPosition() const;

  // --- global shader values ---
  /// Floats live in the engine's globals (Engine::setGlobalFloat), shared with every service.
  void setGlobalFloat(std::string_view name, float value);
  float globalFloat(std::string_view name, float fallback = 0.0f) const;
  /// Stored as floats, like material integers.
  void setGlobalInt(std::string_view name, int value);
  int globalInt(std::string_view name, int fallback = 0) const;
  void setGlobalColor(std::string_view name, Color value);
  Color globalColor(std::string_view name, Color fallback = Color::white()) const;
  void setGlobalVector(std::string_view name, Vector4 value);
  Vector4 globalVector(std::string_view name, Vector4 fallback = {}) const;
  void setGlobalTexture(std::string_view name, std::string textureId);
  std::string globalTexture(std::string_view name) const;
  /// A material's float, else the global of that name, else `fallback` (how shaders see it).
  float resolveFloat(const Material& m, std::string_view name, float fallback = 0.0f) const;
  Color resolveColor(const Material& m, std::string_view name,
                     Color fallback = Color::white()) const;

  // --- timeline ---
  void setAnimationTrackDriver(AnimationTrackDriver driver) {
    animationDriver_ = std::move(driver);
  }
  const AnimationTrackDriver& animationTrackDriver() const { return animationDriver_; }

  // --- skeletons ---
  /// Counts Skeleton::build calls, so animators that found no skeleton look again.
  uint64_t skeletonsBuilt() const { return skeletonsBuilt_; }
  void noteSkeletonBuilt() { ++skeletonsBuilt_; }

  // --- registers (active and enabled members, in enable order) ---
  const std::vector<AudioSource*>& audioSources() const { return sources_; }
  const std::vector<AudioListener*>& listeners() const { return listeners_; }
  const std::vector<ParticleEffect*>& particleEffects() const { return particles_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<PlayableDirector*>& directors() const { return directors_; }
  const std::vector<VideoPlayer*>& videoPlayers() const { return videos_; }

  // --- component side ---
  void add(AudioSource& c) { sources_.push_back(&c); }
  void remove(AudioSource& c) { std::erase(sources_, &c); }
  void add(AudioListener& c) { listeners_.push_back(&c); }
  void remove(AudioListener& c) { std::erase(listeners_, &c); }
  void add(ParticleEffect& c) { particles_.push_back(&c); }
  void remove(ParticleEffect& c) { std::erase(particles_, &c); }
  void add(Renderer& c) { renderers_.push_back(&c); }
  void remove(Renderer& c) { std::erase(renderers_, &c); }
  void add(PlayableDirector& c) { directors_.push_back(&c); }
  void remove(PlayableDirector& c) { std::erase(directors_, &c); }
  void add(VideoPlayer& c) { videos_.push_back(&c); }
  void remove(VideoPlayer& c) { std::erase(videos_, &c); }
  /// A fresh voice id (ids never repeat within a run).
  uint64_t nextVoiceId() { return ++voiceCounter_; }

 private:
  struct PointVoice {
    uint64_t id;
    AudioClipPtr clip;
    Vector3 position;
    float volume;
    AudioCategory category;
    float time;
  };
  float voiceGain(AudioCategory category, float volume, bool mute) const;

  Engine& engine_;
  ClipLibrary clips_;
  MeshLibrary meshes_;
  std::unordered_map<std::string, VideoInfo> videoInfo_;
  float categoryVolumes_[3] = {1.0f, 1.0f, 1.0f};
  float masterVolume_ = 1.0f;
  bool paused_ = false;
  std::vector<PointVoice> pointVoices_;
  uint64_t voiceCounter_ = 0;
  std::unordered_map<std::string, Color> globalColors_;
  std::unordered_map<std::string, Vector4> globalVectors_;
  std::unordered_map<std::string, std::string> globalTextures_;
  AnimationTrackDriver animationDriver_;
  uint64_t skeletonsBuilt_ = 0;

  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::vector<ParticleEffect*> particles_;
  std::vector<Renderer*> renderers_;
  std::vector<PlayableDirector*> directors_;
  std::vector<VideoPlayer*> videos_;
};

}  // namespace drovan
