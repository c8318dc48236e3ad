#pragma once
// Timed sequences: multi-step behaviour written as C++20 coroutines.
//
//   Sequence Door::open() {
//     anim->play("open");
//     co_await waitSeconds(1.5f);          // game time: frozen while the time scale is 0
//     co_await waitUntil([this] { return ready; });
//     co_await fadeOut();                  // another Sequence runs to its end first
//   }
//   ...
//   startSequence(open());
//
// A sequence runs at once until its first wait, then on the frame loop: waits on time,
// conditions and frames are checked after the update pass, fixed-step waits after each fixed
// step. Every wait lasts at least until the next frame (or fixed step). Sequences belong to the
// object whose component started them and stop when it is destroyed or deactivated.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ObjectSlots.h"

namespace drovan {

class Time;
class Component;
class GameObject;

/// Names a started sequence, for stopSequence. Zero names none.
struct SequenceHandle {
  uint64_t id = 0;
  constexpr bool operator==(const SequenceHandle&) const = default;
  explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, GameSeconds, RealSeconds, Until, NextFrame, FixedStep, Child };

class Sequence {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double waitTarget = 0.0;
    long waitMark = 0;
    std::function<bool()> waitPredicate;
    const Time* time = nullptr;
    std::vector<std::coroutine_handle<promise_type>>* stack = nullptr;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(HandleType h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  bool valid() const { return static_cast<bool>(h_); }
  /// Hands the coroutine frame over to the caller.
  HandleType release() {
    HandleType h = h_;
    h_ = nullptr;
    return h;
  }

  // Awaiting a Sequence inside another runs it to its end before the outer one goes on.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(HandleType parent) noexcept;
  void await_resume() noexcept {}

 private:
  HandleType h_ = nullptr;
};

/// The awaitable behind every wait below.
struct SequenceWait {
  WaitKind kind;
  double amount = 0.0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::HandleType h) noexcept;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled; never ends while the time scale is 0).
inline SequenceWait waitSeconds(float seconds) {
  return {WaitKind::GameSeconds, seconds, {}};
}
/// Waits `seconds` of real time, whatever the time scale.
inline SequenceWait waitRealSeconds(float seconds) {
  return {WaitKind::RealSeconds, seconds, {}};
}
/// Waits until `predicate` is true, checked once per frame after the update pass.
inline SequenceWait waitUntil(std::function<bool()> predicate) {
  return {WaitKind::Until, 0.0, std::move(predicate)};
}
/// Waits while `predicate` is true.
inline SequenceWait waitWhile(std::function<bool()> predicate) {
  return {WaitKind::Until, 0.0, [p = std::move(predicate)] { return !p(); }};
}
/// Waits for the next frame.
inline SequenceWait nextFrame() {
  return {WaitKind::NextFrame, 0.0, {}};
}
/// Waits for the next fixed step (resumes right after its physics callbacks).
inline SequenceWait nextFixedStep() {
  return {WaitKind::FixedStep, 0.0, {}};
}

/// Runs the sequences of one engine. Owned by the engine; game code uses
/// Component::startSequence.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time) : time_(time) {}
  ~SequenceScheduler();

  /// Starts `sequence` for `owner` and runs it to its first wait.
  SequenceHandle start(Component& owner, Sequence sequence);
  void stop(SequenceHandle h);
  /// Stops every sequence started by `owner`.
  void stopOwnedBy(const Component& owner);
  /// Stops every sequence of the object's components.
  void stopOnObject(const GameObject& object);
  /// Resumes sequences waiting for a fixed step (called after each step's contacts).
  void afterFixedStep();
  /// Resumes sequences whose time, condition or frame wait is over (after the update pass).
  void afterUpdate();
  /// Sequences alive now.
  size_t runningCount() const;
  bool isRunning(SequenceHandle h) const;

 private:
  struct Task {
    uint64_t id;
    const Component* owner;
    const GameObject* object;
    std::vector<Sequence::HandleType> stack;
    bool cancelled = false;
    bool running = false;
  };
  void resume(Task& task);
  void cancel(Task& task);
  bool due(const Task& task, bool fixedPhase) const;
  void removeFinished();

  const Time& time_;
  std::vector<std::unique_ptr<Task>> tasks_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // nesting of resume passes; removal waits for the outermost
};

}  // namespace drovan
