#pragma once

#include <atomic>
#include <cstddef>

namespace tessary {

// Counts every operator new in the process while counting() is on (defined in
// allocation_counter.cpp, which replaces the global allocation functions).
struct AllocationCounter {
  static std::atomic<long> count;
  static std::atomic<bool> on;
};

// Allocations made while f runs.
template <typename F>
long AllocationsDuring(F&& f) {
  AllocationCounter::count = 0;
  AllocationCounter::on = true;
  f();
  AllocationCounter::on = false;
  return AllocationCounter::count;
}

}  // namespace tessary
