#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace tessary {
std::atomic<long> AllocationCounter::count{0};
std::atomic<bool> AllocationCounter::on{false};
}  // namespace tessary

namespace {

void* Allocate(std::size_t size) {
  if (tessary::AllocationCounter::on) ++tessary::AllocationCounter::count;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
