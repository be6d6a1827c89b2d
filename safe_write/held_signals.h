#pragma once

#include <signal.h>

#include <array>

namespace tessary {

// While it lives, SIGTERM, SIGHUP and SIGINT are held: one that arrives is delivered, with the
// handling it had before, once the object goes. A save is then finished or cleaned up before a
// request to end the program ends it. SIGXFSZ is ignored meanwhile: a write past the file-size
// limit fails, and the save says so, instead of ending the program with the file half made.
class HeldSignals {
 public:
  HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  ~HeldSignals();

  static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

 private:
  std::array<struct sigaction, kSignals.size()> previous_{};
  struct sigaction previousFileSize_ {};
};

}  // namespace tessary
