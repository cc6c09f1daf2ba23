// SPDX-License-Identifier: MIT
// A copy of a string in a heap block that ends exactly where the string
// does, for the unit tests, the differential tests and the fuzz targets.

#ifndef STRINGLIB_TESTS_SUPPORT_EXACT_BLOCK_H_
#define STRINGLIB_TESTS_SUPPORT_EXACT_BLOCK_H_

#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>

namespace stringlib_test {

// A copy of `s` whose last byte is the last byte of its heap block, so that
// AddressSanitizer reports a read even one byte past the end (a
// std::string has a terminator and often spare capacity behind its bytes).
// The first byte stands `misalign` bytes past a 64-byte boundary (0..63),
// so that vector code meets every alignment of the start and of the end.
class ExactBlock {
 public:
  explicit ExactBlock(std::string_view s, std::size_t misalign = 0)
      : offset_(misalign % kAlign),
        size_(s.size()),
        block_(static_cast<char*>(
            ::operator new (offset_ + size_ + (offset_ + size_ == 0 ? 1 : 0),
                            std::align_val_t{kAlign}))) {
    if (size_ > 0) std::memcpy(block_ + offset_, s.data(), size_);
  }
  ~ExactBlock() { ::operator delete (block_, std::align_val_t{kAlign}); }
  ExactBlock(const ExactBlock&) = delete;
  ExactBlock& operator=(const ExactBlock&) = delete;

  std::string_view view() const { return {block_ + offset_, size_}; }
  operator std::string_view() const { return view(); }

 private:
  static constexpr std::size_t kAlign = 64;
  std::size_t offset_;
  std::size_t size_;
  char* block_;
};

}  // namespace stringlib_test

#endif  // STRINGLIB_TESTS_SUPPORT_EXACT_BLOCK_H_
