#pragma once
// Timed sequences as C++20 coroutines. A Task is lazy: it runs when started on the
// CoroutineRunner (or when another Task awaits it) and resumes only on the main loop.
//   co_await Seconds{0.5};        game time
//   co_await RealSeconds{1.25};   real time, unaffected by the time scale
//   co_await NextFrame{};
//   co_await Until{[&] { return ready; }};
//   co_await OtherTask();         runs it to its end; its failure is rethrown here
// A started Task is cancelled (its frames destroyed) when its owner component is destroyed.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Task {
public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr failure;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto next = h.promise().continuation) return next;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : _handle(h) {}
  Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (_handle) _handle.destroy();
  }

  bool Valid() const { return static_cast<bool>(_handle); }
  bool Done() const { return !_handle || _handle.done(); }
  std::exception_ptr Failure() const { return _handle ? _handle.promise().failure : nullptr; }
  Handle GetHandle() const { return _handle; }

  // Awaiting a Task from another Task: start it now, come back when it ends.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    _handle.promise().continuation = awaiting;
    return _handle;
  }
  void await_resume() const {
    if (_handle && _handle.promise().failure) std::rethrow_exception(_handle.promise().failure);
  }

private:
  Handle _handle;
};

// What a suspended sequence waits for; the runner wakes it when the condition holds.
struct WaitCondition {
  enum class Kind { NextFrame, GameTime, RealTime, Predicate } kind = Kind::NextFrame;
  double until = 0.0;
  std::function<bool()> predicate;
};

namespace detail {
// Records the wait of the sequence the runner is resuming.
void SuspendCurrent(std::coroutine_handle<> leaf, WaitCondition condition);
double CurrentGameTime();
double CurrentRealTime();
} // namespace detail

struct Seconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendCurrent(h, {WaitCondition::Kind::GameTime, detail::CurrentGameTime() + seconds, {}});
  }
  void await_resume() const noexcept {}
};

struct RealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendCurrent(h, {WaitCondition::Kind::RealTime, detail::CurrentRealTime() + seconds, {}});
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrent(h, {}); }
  void await_resume() const noexcept {}
};

struct Until {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendCurrent(h, {WaitCondition::Kind::Predicate, 0.0, predicate});
  }
  void await_resume() const noexcept {}
};

} // namespace engine
