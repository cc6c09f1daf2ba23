// SPDX-License-Identifier: MIT
// The counting global operator new/delete of heap_counter.h.

#include "tests/memory/heap_counter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Puts a size header in front of each block that operator new hands out, and keeps three running
// totals from those sizes. The new forms go through Allocate and the delete forms through Release,
// which reads the header back. The totals are plain variables without locking.
std::size_t g_live = 0;
std::size_t g_peak = 0;
std::size_t g_allocations = 0;

// Every block carries its size in a header of `kHeader` bytes (enough for
// any alignment the program asks for without align_val_t).
constexpr std::size_t kHeader = 16;

void* Allocate(std::size_t n, std::size_t align) {
  // The header grows to the alignment so the address after it stays aligned. aligned_alloc needs a
  // multiple of align: 100 bytes aligned to 64 take (100 + 64 + 63) / 64 * 64 = 192.
  const std::size_t header = align > kHeader ? align : kHeader;
  void* raw =
      align > kHeader
          ? std::aligned_alloc(align, (n + header + align - 1) / align * align)
          : std::malloc(n + header);
  if (raw == nullptr) return nullptr;
  auto* bytes = static_cast<unsigned char*>(raw);
  // The two words sit directly before the returned address, whatever the header's length, so
  // Release finds them from the pointer alone.
  auto* sizes = reinterpret_cast<std::size_t*>(bytes + header) - 2;
  sizes[0] = n;
  sizes[1] = header;
  g_live += n;
  ++g_allocations;
  if (g_live > g_peak) g_peak = g_live;
  return bytes + header;
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  auto* sizes = static_cast<std::size_t*>(p) - 2;
  g_live -= sizes[0];
  std::free(static_cast<unsigned char*>(p) - sizes[1]);
}

void* AllocateOrThrow(std::size_t n, std::size_t align) {
  void* p = Allocate(n, align);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace stringlib_heap {

std::size_t Live() { return g_live; }
std::size_t Peak() { return g_peak; }
// Without this, an earlier, higher peak would hide that of the next measured call.
void ResetPeak() { g_peak = g_live; }
std::size_t Allocations() { return g_allocations; }

}  // namespace stringlib_heap

void* operator new(std::size_t n) { return AllocateOrThrow(n, 0); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n, 0); }
// Must report failure as null, so it bypasses AllocateOrThrow.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return Allocate(n, 0);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return Allocate(n, 0);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
// The size argument is ignored; the header already holds it.
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  Release(p);
}
