#include "safe_write/run_to_completion.h"

#ifndef __EMSCRIPTEN__

#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace tessary {
namespace {

// The step's own frames, its copy buffers and a sanitizer's red zones.
constexpr std::size_t kChildStack = 1 << 20;

// What the child reads and writes, in memory it shares with the painter.
struct ChildRun {
  int (*call)(void*);
  void* step;
  sigset_t mask;
  volatile int result;
};

int ChildMain(void* argument) {
  auto* run = static_cast<ChildRun*>(argument);
  setsid();  // out of the painter's process group and terminal
  // The painter's handlers would run on the painter's memory: none of them here.
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN &&
        old.sa_handler != SIG_DFL) {
      action.sa_handler = SIG_DFL;
      sigaction(signal, &action, nullptr);
    }
  }
  action.sa_handler = SIG_IGN;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ}) {
    sigaction(signal, &action, nullptr);
  }
  sigprocmask(SIG_SETMASK, &run->mask, nullptr);
  run->result = run->call(run->step);
  return 0;
}

}  // namespace

int RunInChild(int (*call)(void*), void* step) {
  void* stack = mmap(nullptr, kChildStack, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stack == MAP_FAILED) return -2;
  ChildRun run{call, step, {}, kStepDidNotFinish};
  // No signal reaches the child before it has set its own handling.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &run.mask);
  // CLONE_VFORK: the painter goes on once the child has ended, by its return or by a kill.
  const pid_t child = clone(ChildMain, static_cast<char*>(stack) + kChildStack,
                            CLONE_VM | CLONE_VFORK | SIGCHLD, &run);
  pthread_sigmask(SIG_SETMASK, &run.mask, nullptr);
  // The result is read from the shared memory, not from the exit status, which is lost where
  // SIGCHLD is ignored; the wait only reaps the child where it is not.
  int status = 0;
  while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  munmap(stack, kChildStack);
  return child < 0 ? -2 : run.result;
}

}  // namespace tessary

#endif
