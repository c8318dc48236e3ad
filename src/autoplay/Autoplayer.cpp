/*
 * Plays by turning gestures into input events stamped with the frame they are due, held in one
 * queue. Each gesture appends after the last queued event, so gestures called in a row play one
 * after another. The engine's poll drives it all: it detects a scene change, picks the brain,
 * notes story progress, lets the brain think if the queue is empty, then sends the events that are
 * due. Brains never send anything directly; what they queue goes out in later polls.
 */
#include "autoplay/Autoplayer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"
#include "state/ProgressRange.h"

namespace drovan {

namespace {
// The finger a phone-style bot uses.
constexpr int kFinger = 0;
// The story's last cutscene.
constexpr std::string_view kFinalCutscene = "cut_cutscene5";
}  // namespace

// The seed is mixed with a fixed constant, so equal seeds give equal draws, yet a generator
// started from the plain seed does not share this one's starting state.
Autoplayer::Autoplayer(Engine& engine, uint64_t seed)
    : engine_(engine), random_(seed ^ 0x6175746f706c6179ULL) {}

Autoplayer::~Autoplayer() = default;

// Takes the midpoint of corners 0 and 2, which relies on those two being diagonally opposite.
Vector2 Autoplayer::centreOf(const RectTransform& element) {
  auto c = element.getWorldCorners();
  return Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
}

// Only the centre is tested, edges included: an element half visible with its centre outside
// counts as off screen.
bool Autoplayer::onScreen(const RectTransform& element) const {
  if (!element.gameObject().activeInHierarchy()) return false;
  Vector2 s = element.size();
  if (s.x <= 0.0f || s.y <= 0.0f) return false;
  Vector2 p = centreOf(element);
  const Input& in = engine_.input();
  return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(in.screenWidth()) &&
         p.y <= static_cast<float>(in.screenHeight());
}

int Autoplayer::tail() const {
  return queue_.empty() ? frame_ : queue_.back().frame;
}

// Delays count from the last queued event, or from the current frame when nothing is queued. At
// frame 100 an empty queue and delays 1, 0, 5 give frames 101, 101, 106. Delays must not be
// negative, as poll reads only the front and expects frames in rising order.
void Autoplayer::schedule(int delay, InputEvent e) {
  queue_.push_back(Timed{tail() + delay, e});
}

void Autoplayer::pointerDown(int delay, Vector2 p) {
  if (engine_.input().isMobile()) {
    schedule(delay, InputEvent{InputEventType::TouchDown, kFinger, p, {}, Key::None, true});
  } else {
    // The move shares the press's frame and goes first, so the pointer is already at the point
    // when the button goes down.
    schedule(delay, InputEvent{InputEventType::MouseMove, 0, p, {}, Key::None, true});
    schedule(0, InputEvent{InputEventType::MouseDown, 0, p, {}, Key::None, true});
  }
}

void Autoplayer::pointerMove(int delay, Vector2 p) {
  InputEventType type =
      engine_.input().isMobile() ? InputEventType::TouchMove : InputEventType::MouseMove;
  schedule(delay, InputEvent{type, kFinger, p, {}, Key::None, true});
}

void Autoplayer::pointerUp(int delay, Vector2 p) {
  if (engine_.input().isMobile())
    schedule(delay, InputEvent{InputEventType::TouchUp, kFinger, p, {}, Key::None, true});
  else
    schedule(delay, InputEvent{InputEventType::MouseUp, 0, p, {}, Key::None, true});
}

void Autoplayer::tap(Vector2 point) {
  pointerDown(1, point);
  pointerUp(1, point);
}

void Autoplayer::hold(Vector2 point, int frames) {
  pointerDown(1, point);
  // At least one frame apart, so press and release never fall in the same frame.
  pointerUp(std::max(1, frames), point);
}

// Takes frames + 2 frames in all: one for the press, one per move, one for the release. With 4
// frames the moves land at 0.25, 0.5, 0.75 and 1 of the way, so the pointer has arrived before it
// is let go.
void Autoplayer::drag(Vector2 from, Vector2 to, int frames) {
  frames = std::max(1, frames);
  pointerDown(1, from);
  for (int i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    pointerMove(1, from + (to - from) * t);
  }
  pointerUp(1, to);
}

void Autoplayer::holdMoving(Vector2 from, Vector2 to, int frames) {
  constexpr int kSlide = 3;
  pointerDown(1, from);
  for (int i = 1; i <= kSlide; ++i)
    pointerMove(1, from + (to - from) * (static_cast<float>(i) / kSlide));
  for (int i = 0; i < std::max(1, frames); ++i)
    pointerMove(1, to + Vector2{0.0f, i % 2 == 0 ? 1.0f : 0.0f});
  pointerUp(1, to);
}

void Autoplayer::pressRight() {
  schedule(1, InputEvent{InputEventType::MouseDown, 1, {}, {}, Key::None, false});
  schedule(1, InputEvent{InputEventType::MouseUp, 1, {}, {}, Key::None, false});
}

void Autoplayer::dragRight(Vector2 from, Vector2 to, int frames, int still) {
  frames = std::max(1, frames);
  // The pointer goes to the start first, so that move turns nothing.
  schedule(1, InputEvent{InputEventType::MouseMove, 0, from, {}, Key::None, true});
  schedule(1, InputEvent{InputEventType::MouseDown, 1, from, {}, Key::None, true});
  for (int i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    schedule(1,
             InputEvent{InputEventType::MouseMove, 0, from + (to - from) * t, {}, Key::None, true});
  }
  // `still` runs from the last move to the release, and is at least one frame.
  schedule(std::max(1, still), InputEvent{InputEventType::MouseUp, 1, to, {}, Key::None, true});
}

void Autoplayer::scroll(float notches) {
  schedule(1, InputEvent{InputEventType::Scroll, 0, {}, {0.0f, notches}, Key::None, false});
}

void Autoplayer::pinch(Vector2 centre, float fromGap, float toGap, int frames) {
  frames = std::max(1, frames);
  // `finger` is 0 or 1 here, not the event's id. Around x = 400 a gap of 100 puts the fingers at
  // 350 and 450.
  const auto at = [&](int finger, float gap) {
    return centre + Vector2{finger == 0 ? -gap * 0.5f : gap * 0.5f, 0.0f};
  };
  schedule(1, InputEvent{InputEventType::TouchDown, kFinger, at(0, fromGap), {}, Key::None, true});
  // Delay 0 keeps the second finger on the first one's frame, here and in the moves and lifts
  // below.
  schedule(0,
           InputEvent{InputEventType::TouchDown, kFinger + 1, at(1, fromGap), {}, Key::None, true});
  for (int i = 1; i <= frames; ++i) {
    const float gap =
        fromGap + (toGap - fromGap) * static_cast<float>(i) / static_cast<float>(frames);
    schedule(1, InputEvent{InputEventType::TouchMove, kFinger, at(0, gap), {}, Key::None, true});
    schedule(0,
             InputEvent{InputEventType::TouchMove, kFinger + 1, at(1, gap), {}, Key::None, true});
  }
  schedule(1, InputEvent{InputEventType::TouchUp, kFinger, at(0, toGap), {}, Key::None, true});
  schedule(0, InputEvent{InputEventType::TouchUp, kFinger + 1, at(1, toGap), {}, Key::None, true});
}

void Autoplayer::press(Key key, int frames) {
  pressTogether({key}, frames);
}

// Only the first key of each pass carries the delay, so all keys go down on one frame and come up
// together on another. An empty list queues nothing.
void Autoplayer::pressTogether(const std::vector<Key>& keys, int frames) {
  bool first = true;
  for (Key k : keys) {
    schedule(first ? 1 : 0, InputEvent{InputEventType::KeyDown, 0, {}, {}, k, false});
    first = false;
  }
  first = true;
  for (Key k : keys) {
    schedule(first ? std::max(1, frames) : 0,
             InputEvent{InputEventType::KeyUp, 0, {}, {}, k, false});
    first = false;
  }
}

void Autoplayer::movePointer(Vector2 point) {
  schedule(1, InputEvent{InputEventType::MouseMove, 0, point, {}, Key::None, true});
}

void Autoplayer::wait(int frames) {
  // A wait is a no-op event at the end of the queue: a resize to the current size would
  // disturb nothing, but an explicit marker is clearer.
  InputEvent marker{InputEventType::MouseMove, -1, {}, {}, Key::None, false};
  // The marker keeps the queue non-empty until it is due: a wait of 30 queued at frame 100 ends in
  // poll 130, and the brain thinks again in poll 131.
  schedule(std::max(1, frames), marker);
}

void Autoplayer::addBrain(std::function<bool(std::string_view)> accepts,
                          std::unique_ptr<AutoplayBrain> brain) {
  brains_.push_back(Entry{std::move(accepts), std::move(brain)});
}

// The first match wins, so a broad predicate must be added after the narrower ones. The entry
// keeps ownership of the brain; a null result leaves the bot idle in that scene.
AutoplayBrain* Autoplayer::brainFor(std::string_view scene) {
  for (Entry& e : brains_)
    if (e.accepts(scene)) return e.brain.get();
  return nullptr;
}

void Autoplayer::poll(int frame, std::vector<InputEvent>& out) {
  // Set before anything else, since delays and the brains' journal lines count from it.
  frame_ = frame;
  const SceneInfo& active = engine_.scenes().activeScene();
  // A new scene, or the same one loaded again (a mission restarted after a capture).
  const int loads = engine_.scenes().loadsSoFar();
  if (active.name != scene_ || loads != sceneLoads_) {
    scene_ = active.name;
    sceneLoads_ = loads;
    sceneStartFrame_ = frame;
    // What was under way belongs to the scene that left; lift what is held so no finger,
    // button or key stays down into the new scene.
    for (const Timed& t : queue_) {
      InputEventType ty = t.event.type;
      if (ty == InputEventType::MouseUp || ty == InputEventType::TouchUp ||
          ty == InputEventType::KeyUp)
        out.push_back(t.event);
    }
    // Emptied before enter() runs, so what the brain queues there starts from this frame and not
    // after the old scene's last event.
    queue_.clear();
    journal_.sceneEntered(frame, scene_);
    if (scene_ == kFinalCutscene) finalCutsceneSeen_ = true;
    current_ = brainFor(scene_);
    if (current_) current_->enter(*this);
  }
  // The chapter once a game is under way (on the splash and the title the save is not loaded).
  const GlobalSave* gs =
      scene_ == "Splash" || scene_ == "TitleScreen" ? nullptr : GlobalSave::GSinstance(engine_);
  if (gs) {
    journal_.chapterReached(frame, gs->chapter);
    // Needs the final cutscene to have been entered and left as well as the last chapter, and the
    // flag lets the line be journalled once only.
    if (!storyFinished_ && finalCutsceneSeen_ && scene_ != kFinalCutscene &&
        gs->chapter >= kLastChapter) {
      storyFinished_ = true;
      journal_.outcome(frame, "the story is finished");
    }
  }
  if (queue_.empty() && current_) current_->think(*this);
  while (!queue_.empty() && queue_.front().frame <= frame) {
    const InputEvent& e = queue_.front().event;
    // Wait markers carry no position and an id of -1: they only hold the queue.
    if (!(e.type == InputEventType::MouseMove && e.id == -1 && !e.hasPosition)) out.push_back(e);
    queue_.pop_front();
  }
}

}  // namespace drovan
