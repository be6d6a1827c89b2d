#include "safe_write/held_signals.h"

#include <unistd.h>

#include <atomic>

namespace tessary {
namespace {

std::atomic<int> heldSignal{0};

void HoldSignal(int signal) {
  int none = 0;
  heldSignal.compare_exchange_strong(none, signal);
}

}  // namespace

HeldSignals::HeldSignals() {
  struct sigaction hold {};
  hold.sa_handler = HoldSignal;
  hold.sa_flags = SA_RESTART;
  sigemptyset(&hold.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &hold, &previous_[i]);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &previousFileSize_);
}

HeldSignals::~HeldSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  sigaction(SIGXFSZ, &previousFileSize_, nullptr);
  if (const int signal = heldSignal.exchange(0); signal != 0) kill(getpid(), signal);
}

}  // namespace tessary
