// SPDX-License-Identifier: MIT
// The builder of results in which matches found by a scan are replaced,
// for the scans that are not the exact engine's (ReplaceAllStrNoCase and
// the many-pair ReplaceAllStr): it measures the result in a first pass,
// allocates it once at its final size, and writes it in a second.

#ifndef STRINGLIB_INTERNAL_MATCH_BUILDER_H_
#define STRINGLIB_INTERNAL_MATCH_BUILDER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "stringlib/internal/routines.h"

namespace stringlib::internal {

// `s` with matches replaced. `for_each_match(f)` calls
// f(offset, length, with) for every match of the scan, from the left and
// without overlap, meaning that s[offset, offset + length) becomes `with`;
// it is called twice and must give the same matches both times. `s`
// itself when there is no match. Throws std::length_error naming `routine`
// before allocating when the result would pass the 32-bit limit.
template <class ForEachMatch>
std::string BuildReplaced(std::string_view s, ForEachMatch for_each_match,
                          const char* routine) {
  std::uint64_t size = s.size();
  bool any = false;
  for_each_match([&](std::size_t, std::size_t length, std::string_view with) {
    size = size + with.size() - length;
    any = true;
  });
  if (!any) return std::string(s);
  return MakeString(ResultLen(size, routine), [&](char* out) {
    std::size_t done = 0;
    for_each_match(
        [&](std::size_t offset, std::size_t length, std::string_view with) {
          out = PutBytes(out, s.data() + done, offset - done);
          out = Put(out, with);
          done = offset + length;
        });
    Put(out, s.substr(done));
  });
}

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_MATCH_BUILDER_H_
