// SPDX-License-Identifier: MIT
// The scanning engine's kernels: their contract, the job a filter kernel is
// given, the table of kernels of one instruction set and the run-time
// choice between the tables. Everything a new kernel must meet is here.
//
// The forms of each kernel: portable scalar (kernels_portable.cc), and on
// x86-64 SSE2 and AVX2 (kernels_x86.cc, which compiles the one vector
// source, vector_kernels.inc and the files it includes, once per set).
// The contract every kernel meets, in each of its forms:
//
// * Alignment: none is required of any argument. Vector code reads with
//   unaligned loads; only the engine's own constant tables (ByteSet's
//   nibble rows) are aligned, and that is held below.
// * Bounds and tails: a kernel reads only bytes inside the ranges it is
//   given. Whole vectors are loaded only while they lie wholly inside the
//   range; the last partial vector is done byte by byte, or (the filter
//   and byte-set kernels, where the range holds a whole vector) with the
//   whole vector at the end the scan runs to, its lanes already done
//   masked off, or (the byte-set kernels, on a range shorter than one
//   vector) from a copy of the range in a zeroed vector on the stack, its
//   lanes past the range masked off; never with an over-long load, so no
//   kernel depends on padding after the data.
// * Lane count: a vector has at most kMaxLanes (32) byte lanes, so that
//   one bit per lane fits a std::uint32_t movemask and every shift by a
//   lane index is below 32. Byte-count kernels add at most kMaxLaneSum
//   (255) compare results per lane before the lanes are summed.
// * Results: every form of a kernel gives the same result for the same
//   arguments; only speed differs.
// * Work: a filter kernel charges what it does to the FilterBudget (the
//   starts it crosses, the needle bytes it verifies, in vain or not) and
//   stops where the budget says so (see filter_policy.h), so that the
//   scanner can choose another key or hand the rest of the scan to
//   Two-Way. The kernels charge nothing to the work tally themselves: the
//   entry points that call them do (dispatch.cc, scanner.cc).

#ifndef STRINGLIB_INTERNAL_KERNELS_H_
#define STRINGLIB_INTERNAL_KERNELS_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "stringlib/internal/filter_policy.h"
#include "stringlib/internal/offsets.h"

#ifndef STRINGLIB_SIMD_MAX
#define STRINGLIB_SIMD_MAX 2
#endif

// The vector kernels need x86-64 and GCC's or clang's builtins and target
// attributes (the CPU query, per-function instruction sets); any other
// compiler, MSVC among them, builds the portable kernels alone.
#if STRINGLIB_SIMD_MAX > 0 && (defined(__x86_64__) || defined(_M_X64)) && \
    (defined(__GNUC__) || defined(__clang__))
#define STRINGLIB_HAVE_X86 1
#else
#define STRINGLIB_HAVE_X86 0
#endif

namespace stringlib::internal {

// The most byte lanes a vector kernel may have (see the contract above).
inline constexpr std::size_t kMaxLanes = 32;

// The most compare results a byte lane may add before the lanes are summed.
inline constexpr std::size_t kMaxLaneSum = 255;

// Needles up to this length are matched exactly with vector compares.
inline constexpr std::size_t kExactMax = 8;

// What a filter kernel scans for: needle[0, m) in hay[0, n), 1 <= m <= n.
struct FilterJob {
  const unsigned char* hay;
  std::size_t n;
  const unsigned char* needle;
  std::size_t m;
  // Two occurrences of the needle can never overlap (it has no border):
  // every match then belongs to the scan, and a vector of exact matches
  // can be counted at once.
  bool overlap_free;
  // Write every occurrence to out[0] instead of out[0], out[1], ...: the
  // caller wants only the last one of the call.
  bool last_only;
  // The filter's key: the needle positions tested for every start
  // (key_a < key_b, or both 0 for m = 1) and the one of them looked for
  // alone while no start has it (rare_at).
  std::size_t key_a;
  std::size_t key_b;
  std::size_t rare_at;
  // A third position, tested too for needles of three bytes or more.
  std::size_t key_c;
  // The filter may stop early for another key (FilterBudget::TakeRekey),
  // when its key keeps giving false candidates: at once while may_rekey
  // holds, else after kRekeyDistance starts.
  bool may_rekey;
  // Stretches are crossed with the rarer key byte alone (see Filter). Off
  // once that byte has proved too common: every block is then tested in
  // full, which costs less than a branch that goes either way.
  bool cross;
};

// A set of bytes, as a table for scalar lookups and as two nibble tables
// for vector lookups: lo[l] has bit h set when byte h * 16 + l is in the
// set (h = 0..7), hi[l] the same for h = 8..15.
struct ByteSet {
  std::array<unsigned char, 256> has{};
  alignas(16) unsigned char lo[16] = {};
  alignas(16) unsigned char hi[16] = {};
};

// A set of bytes for the byte-set scans (byte_sets.h), in the forms their
// kernels look bytes up in: nibble rows, for byte shuffles and for scalar
// lookups (Has); the bytes themselves for sets of up to kFewBytes
// (compared one by one); the smallest and largest byte (a set that fills
// the range between them is tested with one subtraction and one compare).
// It fits one cache line and has no table of 256 entries to clear, so
// that a call on a short subject stays cheap.
struct CharSet {
  static constexpr std::size_t kFewBytes = 8;
  // The nibble rows: row l (0..15) of the bytes below 0x80 has bit h set
  // when byte h * 16 + l is in the set (h = 0..7), row l of the others
  // the same for h = 8..15. They are kept in words, written and read whole
  // (a row is byte l % 8 of word Row(b), counted from the low end, and
  // the 16 rows of one half are, on a little-endian machine, the bytes of
  // words 0-1 or 2-3 in memory order), because a byte read back from a
  // word just written stalls the processor.
  std::uint64_t rows[4] = {};
  // The number of distinct bytes, and for up to kFewBytes of them, which.
  std::size_t size = 0;
  unsigned char few[kFewBytes] = {};
  unsigned char low = 0;   // the smallest byte (size > 0)
  unsigned char high = 0;  // the largest byte (size > 0)
  // At most kFewBytes bytes, no two of them with the same low nibble
  // (whitespace, most punctuation): a byte is then in the set exactly when
  // it equals the set's one byte with its low nibble.
  bool keyed = false;

  // The word that holds byte b's bit, and the bit's place in it.
  static constexpr std::size_t Row(unsigned char b) {
    return static_cast<std::size_t>(((b >> 7) << 1) | ((b >> 3) & 1));
  }
  static constexpr unsigned Bit(unsigned char b) {
    return ((b & 7u) << 3) | ((b >> 4) & 7u);
  }
  [[nodiscard]] bool Has(unsigned char b) const {
    return ((rows[Row(b)] >> Bit(b)) & 1) != 0;
  }
  // Two bytes or more, and every byte from low to high in the set (at
  // most 255, so that the range test's bound fits a signed byte).
  [[nodiscard]] bool IsRange() const {
    return size >= 2 && size <= 255 &&
           static_cast<std::size_t>(high - low) + 1 == size;
  }
};

static_assert(sizeof(CharSet) <= 64, "a CharSet is cleared in a few stores");

// The work budget of the ignoring-case filter (nocase_forward): it hands
// the scan over to Two-Way once the needle bytes it verified in vain pass
// twice the starts it scanned plus an allowance, as the exact filter does.
struct NoCaseBudget {
  std::uint64_t wasted = 0;
  std::uint64_t scanned = 0;
  bool exhausted = false;
};

// One instruction set's kernels. The entry points in search_engine.h state
// what each byte kernel returns (CountByte for count_byte, and so on); a
// kernel gives the same, without charging the work tally.
struct KernelTable {
  // The number of bytes equal to c in p[0, n).
  std::size_t (*count_byte)(const char* p, std::size_t n, char c);
  // The offset of the k-th (k >= 1) byte c in p[0, n) from the start (from
  // the end: nth_byte_back), or kNone.
  std::size_t (*nth_byte)(const char* p, std::size_t n, char c, std::size_t k);
  std::size_t (*nth_byte_back)(const char* p, std::size_t n, char c,
                               std::size_t k);
  // The first i with a[i] != b[i], or n; the number of trailing bytes in
  // which a[0, n) and b[0, n) agree.
  std::size_t (*mismatch)(const char* a, const char* b, std::size_t n);
  std::size_t (*matching_tail)(const char* a, const char* b, std::size_t n);
  // dst[0, n) = src[0, n) with the ASCII letters of one case changed.
  void (*convert_case)(char* dst, const char* src, std::size_t n, bool upper);
  // The filter: finds the non-overlapping occurrences of job.needle from
  // *cursor on (forward: the lowest start allowed; backward: the distance
  // of the highest start allowed from the last start, n - m), writes at
  // most `cap` of them to `out` in scan order (each to out[0] with
  // job.last_only; with `out` null, counts them all and ignores `cap`)
  // and returns how many. It may write any of out[0, cap), also past the
  // occurrences it returns. It leaves *cursor where the scan is to go on:
  // past n - m at the scan's end, or where it stopped for the budget.
  std::size_t (*filter_forward)(const FilterJob& job, std::size_t* cursor,
                                std::size_t* out, std::size_t cap,
                                FilterBudget* budget);
  std::size_t (*filter_backward)(const FilterJob& job, std::size_t* cursor,
                                 std::size_t* out, std::size_t cap,
                                 FilterBudget* budget);
  // True when every byte of s[0, n) is in `set`.
  bool (*all_in_set)(const unsigned char* s, std::size_t n, const ByteSet& set);
  // The first occurrence among the first kProbeStarts starts (from the
  // right: the last ones) of p[0, m) in h[0, n), m >= 2, m <= n, found
  // with the needle's first, middle and last bytes (the portable form: the
  // first byte; the last too from the right) and no set-up; gives up after
  // kProbeMisses false candidates. Returns its offset or kNone, and in
  // *crossed the starts it has ruled out, as a forward start (from the
  // left) or a backward cursor (from the right, as filter_backward's).
  std::size_t (*probe_forward)(const unsigned char* h, std::size_t n,
                               const unsigned char* p, std::size_t m,
                               std::size_t* crossed);
  std::size_t (*probe_backward)(const unsigned char* h, std::size_t n,
                                const unsigned char* p, std::size_t m,
                                std::size_t* crossed);
  // Copies src[0, n) to dst[0, n), where dst is aligned to kStreamLine and
  // n is a multiple of it, with stores that go around the caches where the
  // instruction set has them (the portable form: memcpy). For results far
  // larger than the cache: their lines are not read in before they are
  // written, and they do not evict the data being copied. Other threads
  // may see these stores late or out of order until stream_fence.
  void (*stream_copy)(char* dst, const char* src, std::size_t n);
  // Orders every earlier stream_copy store before every later store.
  void (*stream_fence)();
  // The byte-set scans (see byte_sets.h): the offset of the k-th (k >= 1)
  // byte of p[0, n) in the set from the start (from the end:
  // nth_in_set_back), or kNone; how many bytes are in it; the offsets of
  // up to `cap` of them from `from` on, as OffsetsInSet.
  std::size_t (*nth_in_set)(const unsigned char* p, std::size_t n,
                            const CharSet& set, std::size_t k);
  std::size_t (*nth_in_set_back)(const unsigned char* p, std::size_t n,
                                 const CharSet& set, std::size_t k);
  std::size_t (*count_in_set)(const unsigned char* p, std::size_t n,
                              const CharSet& set);
  std::size_t (*offsets_in_set)(const unsigned char* p, std::size_t n,
                                const CharSet& set, std::size_t from,
                                std::uint32_t* out, std::size_t cap);
  // As nth_in_set and nth_in_set_back for the set of the three bytes of
  // `three` (bits 0-7, 8-15 and 16-23; repeats allowed), without a
  // CharSet: a short subject and a set of up to three bytes cost no set
  // to build.
  std::size_t (*nth_of_three)(const unsigned char* p, std::size_t n,
                              std::uint32_t three, std::size_t k);
  std::size_t (*nth_of_three_back)(const unsigned char* p, std::size_t n,
                                   std::uint32_t three, std::size_t k);
  // How many leading (trailing: trailing_in_set) bytes of p[0, n) are in
  // the set.
  std::size_t (*leading_in_set)(const unsigned char* p, std::size_t n,
                                const CharSet& set);
  std::size_t (*trailing_in_set)(const unsigned char* p, std::size_t n,
                                 const CharSet& set);
  // True when a[0, n) and b[0, n) match ignoring ASCII case.
  bool (*equal_nocase)(const unsigned char* a, const unsigned char* b,
                       std::size_t n);
  // The ignoring-case filter: the non-overlapping occurrences of
  // needle[0, m) (2 <= m <= n) in hay[0, n) from start *pos on, at most
  // `cap` of them to `out`; returns how many and leaves *pos at the next
  // start to try; stops early with budget->exhausted set once the budget
  // is spent (the portable form at once: its scans are Two-Way's).
  std::size_t (*nocase_forward)(const unsigned char* hay, std::size_t n,
                                const unsigned char* needle, std::size_t m,
                                std::size_t* pos, std::size_t* out,
                                std::size_t cap, NoCaseBudget* budget);
  // The same from the right: *pos counts the starts already passed from
  // the right (start n - m - *pos is the next to try, as in Two-Way's
  // backward scan coordinates), and the occurrences, the last one first,
  // go to `out` as offsets from the left.
  std::size_t (*nocase_backward)(const unsigned char* hay, std::size_t n,
                                 const unsigned char* needle, std::size_t m,
                                 std::size_t* pos, std::size_t* out,
                                 std::size_t cap, NoCaseBudget* budget);
  // The offsets of the bytes equal to c in p[from, n) (from <= n, n below
  // 2^32), in increasing order, at most `cap` of them, written to out;
  // returns how many. Fewer than `cap` means the end came first. The one-
  // byte patterns of the ranges, whose occurrences may lie close together.
  std::size_t (*byte_offsets)(const unsigned char* p, std::size_t n,
                              unsigned char c, std::size_t from,
                              std::uint32_t* out, std::size_t cap);
  // The non-overlapping occurrences of p[0, m) in h[0, n) from the left,
  // m >= 2, at least kMaxLanes starts (n - m + 1) and n at most kShortScan
  // (the haystack of a line: no set-up, no give-up), up to the limit-th
  // of them (limit >= 1; kNone for all).
  // Returns how many it found, writes the offset of the last one found to
  // *at (untouched when none), and the number of starts whose bytes it
  // compared beyond the vector test to *candidates: each is compared once,
  // with at most m bytes, so that a call does at most n + m * *candidates
  // work. The vector forms test the needle's first, middle and last bytes
  // for a whole vector of starts at once; the portable form finds the
  // first byte with memchr.
  std::size_t (*short_scan)(const unsigned char* h, std::size_t n,
                            const unsigned char* p, std::size_t m,
                            std::size_t limit, std::size_t* at,
                            std::size_t* candidates);
};

// The unit of stream_copy: one cache line.
inline constexpr std::size_t kStreamLine = 64;

static_assert(alignof(ByteSet) >= 16,
              "nibble rows are read with aligned loads");
static_assert(kExactMax >= 2 && kExactMax <= kMaxLanes,
              "exact matching keeps one vector per needle byte");

// The scalar set test, shared by the tables of sets without byte shuffles.
namespace portable {
bool AllInSetKernel(const unsigned char* s, std::size_t n, const ByteSet& set);
}  // namespace portable

// The kernel tables, one per instruction set built into this library.
extern const KernelTable kPortableKernels;
#if STRINGLIB_HAVE_X86
extern const KernelTable kSse2Kernels;
#endif
#if STRINGLIB_HAVE_X86 && STRINGLIB_SIMD_MAX >= 2
extern const KernelTable kAvx2Kernels;
#endif

// The vector level this process uses, decided once: 2 AVX2, 1 SSE2, 0 the
// portable code. The fastest the CPU supports, up to what this build has
// (STRINGLIB_SIMD_MAX and STRINGLIB_HAVE_X86), capped by the environment
// variable STRINGLIB_SIMD: "sse2" caps at 1, "portable" at 0 ("avx2" and
// any other value set no cap).
int SimdLevel();

// The table of SimdLevel().
const KernelTable& ChooseKernels();

// The table chosen once per process.
inline const KernelTable& Kernels() {
  static const KernelTable* const table = &ChooseKernels();
  return *table;
}

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_KERNELS_H_
