#pragma once
// Autoplayer: a bot that plays the game as a person would. It is an input source: every frame it
// hands the engine touches, mouse and key events, exactly as a window or an input script does,
// so a recording of an autoplay run replays to the same end. It may read the world to decide
// (which scene is on, where a button or a citizen is on screen), but it never calls game code to
// act. Its decisions come from its own seeded random source, so the game's own draws are those
// of a replay, and `--autoplay --seed S` repeats exactly.
//
// A brain per kind of scene decides what to do next whenever the bot is idle (no gesture under
// way and no wait pending); gestures expand into timed events.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/AutoplayJournal.h"
#include "platform/core/Random.h"
#include "platform/input/InputScript.h"
#include "platform/math/Vector2.h"

namespace drovan {

class Engine;
class RectTransform;
class Autoplayer;

/// Decides for one kind of scene. `think` runs on idle frames; it queues gestures or a wait.
class AutoplayBrain {
 public:
  virtual ~AutoplayBrain() = default;
  /// Called once when the scene it plays starts.
  virtual void enter(Autoplayer&) {}
  virtual void think(Autoplayer& bot) = 0;
};

class Autoplayer final : public InputSource {
 public:
  Autoplayer(Engine& engine, uint64_t seed);
  ~Autoplayer() override;

  void poll(int frame, std::vector<InputEvent>& out) override;

  // --- for brains: reading ---
  Engine& engine() { return engine_; }
  Random& random() { return random_; }
  AutoplayJournal& journal() { return journal_; }
  const AutoplayJournal& journal() const { return journal_; }
  int frame() const { return frame_; }
  /// Frames since the current scene started.
  int framesInScene() const { return frame_ - sceneStartFrame_; }
  const std::string& scene() const { return scene_; }
  /// The centre of an element in screen pixels.
  static Vector2 centreOf(const RectTransform& element);
  /// True when the element is active, has a positive size and its centre lies on the screen.
  bool onScreen(const RectTransform& element) const;

  // --- for brains: acting (each queues events after those already queued) ---
  /// A short press and release at a screen point (a touch on phones, the left button elsewhere).
  void tap(Vector2 point);
  void tap(const RectTransform& element) { tap(centreOf(element)); }
  /// Press at a point, keep still for `frames`, release.
  void hold(Vector2 point, int frames);
  /// Press at `from`, move to `to` over `frames`, release there.
  void drag(Vector2 from, Vector2 to, int frames);
  /// Press at `from`, slide to `to` over a few frames and keep the finger there for `frames`,
  /// wobbling a pixel each frame (a pad that reads moving fingers only keeps reading it).
  void holdMoving(Vector2 from, Vector2 to, int frames);
  /// A click of the right mouse button where the pointer is.
  void pressRight();
  /// The right mouse button held while the pointer moves from `from` to `to` over `frames`,
  /// kept down `still` frames more, then let go (a view that turns with the mouse while the
  /// button is down).
  void dragRight(Vector2 from, Vector2 to, int frames, int still = 1);
  /// The mouse wheel turned by `notches` (positive away from the player).
  void scroll(float notches);
  /// Two fingers either side of `centre`, `fromGap` pixels apart, moving to `toGap` apart over
  /// `frames`, then lifted (a pinch when the gap shrinks, a spread when it grows).
  void pinch(Vector2 centre, float fromGap, float toGap, int frames);
  /// A key held for `frames` frames.
  void press(Key key, int frames = 1);
  /// Keys held together for `frames` frames (steering with arrows and a jump, for example).
  void pressTogether(const std::vector<Key>& keys, int frames);
  /// The pointer moves to a point without a press (desktop steering follows the mouse).
  void movePointer(Vector2 point);
  /// Do nothing for `frames` frames.
  void wait(int frames);
  /// A brain's own label of what it is doing, for the journal.
  void act(std::string_view kind, std::string_view text) { journal_.action(frame_, kind, text); }
  bool busy() const { return !queue_.empty(); }
  /// The story is over: its last chapter reached after the final cutscene has played.
  bool storyFinished() const { return storyFinished_; }

  /// Brains by scene: the first whose predicate accepts the scene name plays it.
  void addBrain(std::function<bool(std::string_view scene)> accepts,
                std::unique_ptr<AutoplayBrain> brain);

 private:
  struct Timed {
    int frame;
    InputEvent event;
  };
  void schedule(int delay, InputEvent e);
  int tail() const;
  void pointerDown(int delay, Vector2 p);
  void pointerMove(int delay, Vector2 p);
  void pointerUp(int delay, Vector2 p);
  AutoplayBrain* brainFor(std::string_view scene);

  Engine& engine_;
  Random random_;
  AutoplayJournal journal_;
  std::deque<Timed> queue_;
  struct Entry {
    std::function<bool(std::string_view)> accepts;
    std::unique_ptr<AutoplayBrain> brain;
  };
  std::vector<Entry> brains_;
  AutoplayBrain* current_ = nullptr;
  std::string scene_;
  int sceneLoads_ = -1;
  bool finalCutsceneSeen_ = false;
  bool storyFinished_ = false;
  int frame_ = 0;
  int sceneStartFrame_ = 0;
};

/// A bot with the game's brains for every scene.
std::unique_ptr<Autoplayer> makeGameAutoplayer(Engine& engine, uint64_t seed);

}  // namespace drovan
