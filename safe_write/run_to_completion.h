#pragma once

#include <type_traits>

namespace tessary {

inline constexpr int kStepDidNotFinish = -1;

// Runs a step in a child process that shares the painter's memory, while the painter waits
// for it, and returns the step's result (0..255) or kStepDidNotFinish when the child was
// killed. The child is in a session of its own with the signals that end a session politely
// ignored, so that only a SIGKILL aimed at it stops it: the painter, its process group or its
// terminal going cannot stop the step half-way. Its cost does not grow with the painter's
// memory. The child of a program with threads may only make system calls, so step must not
// allocate. -2 when no child could be started.
int RunInChild(int (*call)(void*), void* step);

template <typename Step>
int RunToCompletion(Step&& step) {
#ifdef __EMSCRIPTEN__
  return step();  // a browser's page has no processes, and nothing but itself can stop it
#else
  using Stored = std::remove_reference_t<Step>;
  const int result = RunInChild([](void* s) { return (*static_cast<Stored*>(s))(); }, &step);
  // No child to be had: the step is done here, where the painter's kill could still stop it.
  return result == -2 ? step() : result;
#endif
}

}  // namespace tessary
