// SPDX-License-Identifier: MIT
// Views of gigabytes that hold no memory, for the tests of the 32-bit
// length limit.

#ifndef STRINGLIB_TESTS_SUPPORT_HUGE_VIEW_H_
#define STRINGLIB_TESTS_SUPPORT_HUGE_VIEW_H_

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stringlib_test {

// A view of `size` bytes over reserved, never-written memory: large enough
// to reach the 32-bit limits without holding gigabytes. The pages read as
// zero bytes. Where the address space is too small (32-bit targets) ok()
// is false and the test skips.
class HugeView {
 public:
  explicit HugeView(std::uint64_t size) {
    if (size > SIZE_MAX) return;
    size_ = static_cast<std::size_t>(size);
#if defined(_WIN32)
    // Committed but never touched: Windows gives pages on first read.
    void* p =
        VirtualAlloc(nullptr, size_, MEM_RESERVE | MEM_COMMIT, PAGE_READONLY);
    data_ = static_cast<const char*>(p);
#else
    void* p = mmap(nullptr, size_, PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    data_ = p == MAP_FAILED ? nullptr : static_cast<const char*>(p);
#endif
  }
  ~HugeView() {
    if (data_ == nullptr) return;
#if defined(_WIN32)
    VirtualFree(const_cast<char*>(data_), 0, MEM_RELEASE);
#else
    munmap(const_cast<char*>(data_), size_);
#endif
  }
  HugeView(const HugeView&) = delete;
  HugeView& operator=(const HugeView&) = delete;

  bool ok() const { return data_ != nullptr; }
  std::string_view view() const { return {data_, size_}; }
  operator std::string_view() const { return view(); }

 private:
  std::size_t size_ = 0;
  const char* data_ = nullptr;
};

// The one-line reason a test gives when it cannot map its views.
inline constexpr const char* kNoHugeViews =
    "cannot map a view of more than 2 GiB here (a 32-bit address space or a "
    "tight limit): the 32-bit length limits are checked on 64-bit targets";

}  // namespace stringlib_test

#endif  // STRINGLIB_TESTS_SUPPORT_HUGE_VIEW_H_
