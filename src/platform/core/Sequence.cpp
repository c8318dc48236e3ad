/*
 * Drives coroutines whose frames sit as bare handles in a per-task stack, outermost first and the
 * innermost child last. Starting a task takes the frame out of its Sequence, gives its promise the
 * clock and the stack, and resumes it. Each timed wait records its kind and target in the promise,
 * which due() later reads from the top of the stack. Cancelled tasks stay listed until no resume
 * pass is active, so a pass can index the list while sequences start or stop others.
 */
#include "platform/core/Sequence.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace drovan {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Sequence::~Sequence() {
  if (h_) h_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(HandleType parent) noexcept {
  promise_type& pp = parent.promise();
  // release() empties the awaited Sequence, so its destructor leaves alone a frame that the task's
  // stack now has to destroy.
  HandleType child = release();
  child.promise().time = pp.time;
  child.promise().stack = pp.stack;
  pp.waitKind = WaitKind::Child;
  if (pp.stack) pp.stack->push_back(child);
  return child;  // the child runs now, until its first wait
}

void SequenceWait::await_suspend(Sequence::HandleType h) noexcept {
  auto& p = h.promise();
  p.waitKind = kind;
  p.waitPredicate = predicate;
  const Time* t = p.time;
  if (!t) return;
  // The mark makes a wait outlast the current frame or step: set at fixed step 7, a FixedStep wait
  // is due once the count reaches 8.
  p.waitMark = kind == WaitKind::FixedStep ? t->fixedStepCount() : t->frameCount();
  if (kind == WaitKind::GameSeconds) p.waitTarget = t->timeExact() + amount;
  if (kind == WaitKind::RealSeconds) p.waitTarget = t->unscaledTimeExact() + amount;
}

SequenceScheduler::~SequenceScheduler() {
  for (auto& t : tasks_) {
    for (auto h : t->stack)
      h.destroy();
    t->stack.clear();
  }
}

SequenceHandle SequenceScheduler::start(Component& owner, Sequence sequence) {
  if (!sequence.valid()) return {};
  auto task = std::make_unique<Task>();
  task->id = nextId_++;
  task->owner = &owner;
  task->object = &owner.gameObject();
  Task& ref = *task;
  tasks_.push_back(std::move(task));
  Sequence::HandleType h = sequence.release();
  h.promise().time = &time_;
  h.promise().stack = &ref.stack;
  ref.stack.push_back(h);
  // Copied before resuming, because a sequence that ends without waiting can have its task freed
  // by removeFinished(), leaving ref dangling.
  SequenceHandle handle{ref.id};
  ++depth_;
  resume(ref);
  --depth_;
  removeFinished();
  return handle;
}

void SequenceScheduler::resume(Task& task) {
  task.running = true;
  while (!task.stack.empty() && !task.cancelled) {
    Sequence::HandleType h = task.stack.back();
    h.resume();
    if (task.cancelled) break;
    // The coroutine may have started a child (pushed on the stack): it is waiting now.
    if (task.stack.back() != h) break;
    if (!h.done()) break;
    // The final suspend keeps a finished frame alive so that done() can be read; it must then be
    // destroyed by hand.
    h.destroy();
    task.stack.pop_back();
    // The parent's child-wait is over: go on with it right away.
  }
  task.running = false;
  // A task that ran to its end is marked cancelled too, since removeFinished() drops only
  // cancelled tasks.
  if (task.cancelled || task.stack.empty()) cancel(task);
}

void SequenceScheduler::cancel(Task& task) {
  task.cancelled = true;
  if (task.running) return;  // destroyed once its resume returns
  // Innermost first, because a child may hold references to locals in its parent's frame.
  for (auto it = task.stack.rbegin(); it != task.stack.rend(); ++it)
    it->destroy();
  task.stack.clear();
}

bool SequenceScheduler::due(const Task& task, bool fixedPhase) const {
  if (task.cancelled || task.running || task.stack.empty()) return false;
  const auto& p = task.stack.back().promise();
  if (fixedPhase) return p.waitKind == WaitKind::FixedStep && time_.fixedStepCount() > p.waitMark;
  if (time_.frameCount() <= p.waitMark) return false;
  switch (p.waitKind) {
    case WaitKind::GameSeconds:
      // The tolerance absorbs rounding in the summed clock: a 1.5 s wait begun at 2.0 has target
      // 3.5 and already ends at 3.4999999995.
      return time_.timeExact() + 1e-9 >= p.waitTarget;
    case WaitKind::RealSeconds:
      return time_.unscaledTimeExact() + 1e-9 >= p.waitTarget;
    case WaitKind::Until:
      return !p.waitPredicate || p.waitPredicate();
    case WaitKind::NextFrame:
      return true;
    default:
      return false;
  }
}

void SequenceScheduler::afterFixedStep() {
  ++depth_;
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
    if (due(*tasks_[i], true)) resume(*tasks_[i]);
  }
  --depth_;
  removeFinished();
}

void SequenceScheduler::afterUpdate() {
  ++depth_;
  // Tasks started during this pass land at n or beyond and wait for a later pass. The raised
  // depth_ holds back erasing, so the indices stay valid.
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
    if (due(*tasks_[i], false)) resume(*tasks_[i]);
  }
  --depth_;
  removeFinished();
}

void SequenceScheduler::stop(SequenceHandle h) {
  for (auto& t : tasks_)
    if (t->id == h.id) cancel(*t);
  removeFinished();
}

void SequenceScheduler::stopOwnedBy(const Component& owner) {
  for (auto& t : tasks_)
    if (t->owner == &owner) cancel(*t);
  removeFinished();
}

void SequenceScheduler::stopOnObject(const GameObject& object) {
  for (auto& t : tasks_)
    if (t->object == &object) cancel(*t);
  removeFinished();
}

void SequenceScheduler::removeFinished() {
  if (depth_ > 0) return;
  std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) {
    return t->cancelled && !t->running && t->stack.empty();
  });
}

size_t SequenceScheduler::runningCount() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) {
    return !t->cancelled && !t->stack.empty();
  }));
}

bool SequenceScheduler::isRunning(SequenceHandle h) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
    return t->id == h.id && !t->cancelled && !t->stack.empty();
  });
}

}  // namespace drovan
