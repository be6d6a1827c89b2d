#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace tessary {

inline constexpr int kStepDidNotFinish = -1;

// Runs step in a child process and waits for its result (0..255), so that the painter being
// killed cannot stop it half-way: the child goes on alone. kStepDidNotFinish when the child
// was killed itself. The child of a program with threads may only make system calls, so step
// must not allocate. A request to end the program is the painter's alone: the child ignores it.
template <typename Step>
int RunToCompletion(Step&& step) {
#ifdef __EMSCRIPTEN__
  return step();  // a browser's page has no processes, and nothing but itself can stop it
#endif
  const pid_t child = fork();
  // No child to be had (a strict memory policy refusing a copy of a large process): the step
  // is done here, where the painter's kill could still stop it.
  if (child < 0) return step();
  if (child == 0) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGXFSZ}) ::signal(signal, SIG_IGN);
    _exit(step());
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kStepDidNotFinish;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kStepDidNotFinish;
}

}  // namespace tessary
