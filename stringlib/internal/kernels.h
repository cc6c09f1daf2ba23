// SPDX-License-Identifier: MIT
// What the scanning engine's kernels share: the job a filter kernel is
// given, its work budget, the table of kernels of one instruction set and
// the run-time choice between the tables.
//
// The contract every kernel meets, in each of its forms (portable scalar,
// SSE2, AVX2; one vector source, search_kernels.inc, compiled per set):
//
// * Alignment: none is required of any argument. Vector code reads with
//   unaligned loads; only the engine's own constant tables (ByteSet's
//   nibble rows) are aligned, and that is held below.
// * Bounds and tails: a kernel reads only bytes inside the ranges it is
//   given. Whole vectors are loaded only while they lie wholly inside the
//   range; the last partial vector is done byte by byte, or (the filter
//   kernels, where the range holds a whole vector) with the whole vector
//   at the end the scan runs to, its lanes already done masked off; never
//   with an over-long load, so no kernel depends on padding after the data.
// * Lane count: a vector has at most 32 byte lanes, so that one bit per
//   lane fits a std::uint32_t movemask and every shift by a lane index is
//   below 32. Byte-count kernels add at most 255 compare results per lane
//   before the lanes are summed.
// * Results: every form of a kernel gives the same result for the same
//   arguments; only speed differs.
// * Work: a filter kernel charges the starts it crosses to
//   Budget::scanned and the needle bytes it verifies in vain to
//   Budget::wasted, and stops with Budget::exhausted set once OverBudget
//   holds, so that the scanner can hand the rest of the scan to Two-Way.

#ifndef STRINGLIB_INTERNAL_KERNELS_H_
#define STRINGLIB_INTERNAL_KERNELS_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "stringlib/internal/search_engine.h"

#ifndef STRINGLIB_SIMD_MAX
#define STRINGLIB_SIMD_MAX 2
#endif

#if STRINGLIB_SIMD_MAX > 0 && (defined(__x86_64__) || defined(_M_X64))
#define STRINGLIB_HAVE_X86 1
#else
#define STRINGLIB_HAVE_X86 0
#endif

namespace stringlib::internal {

// The most byte lanes a vector kernel may have (see the contract above).
inline constexpr std::size_t kMaxLanes = 32;

// The most compare results a byte lane may add before the lanes are summed.
inline constexpr std::size_t kMaxLaneSum = 255;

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
  // The filter may stop early, with Budget::rekey set, when its key keeps
  // giving false candidates, so that the scanner can choose another: at
  // once while may_rekey holds, else after kRekeyDistance starts.
  bool may_rekey;
  // Stretches are crossed with the rarer key byte alone (see Filter). Off
  // once that byte has proved too common: every block is then tested in
  // full, which costs less than a branch that goes either way.
  bool cross;
};

// Where the pair test of the filter's skip lets kDenseRun blocks in a row
// through, the next kDenseBlocks blocks are tested in full at once: when
// nearly every block holds candidates, the pair test only adds its loads
// and a mispredicted exit to each. Forward scans only: backward ones
// gained nothing from it.
inline constexpr std::size_t kDenseRun = 8;
inline constexpr std::size_t kDenseBlocks = 64;

// Haystacks of kFetchFrom bytes or more are read from main memory: the
// skip loops of a filter then ask for each line kFetchAhead bytes before
// they reach it, which keeps more of them in flight than the hardware's
// own prefetching does for loops with two loads per vector. Backward
// scans do so only where they test two key bytes per start: in their
// crossing loop, with one load per vector, asking measured no faster.
inline constexpr std::size_t kFetchFrom = std::size_t{4} << 20;
inline constexpr std::size_t kFetchAhead = 1024;

// Needles up to this length are matched exactly with vector compares.
constexpr std::size_t kExactMax = 8;

// The vector filter gives up once the bytes it verified in vain exceed
// twice the bytes it scanned (plus a start-up allowance): past that point
// Two-Way's linear bound is worth more than the filter's speed.
inline bool OverBudget(const Scanner::Budget& b, std::size_t m,
                       std::size_t scanned_now) {
  return b.wasted > 2 * (b.scanned + scanned_now) + 16 * m + 1024;
}

// A key is worth changing once more than one start in 1024 scanned with
// it was a false candidate (after a start-up allowance): each costs a
// verification, often a mispredicted branch and a new start of the skip
// loop, some tens of nanoseconds, while a start without candidates costs a
// small fraction of a vector compare.
//
// Besides the scanner's first few choices (`free`), a key may be chosen
// again only after kRekeyDistance starts scanned with the current one: a
// choice costs a count of kRekeySample bytes and a look at the pairs of
// needle bytes among them (see CountPairs), so that all of them together
// cost a small part of the scan: at most a quarter as the work tally
// counts it, which takes the look at the pairs at its most.
inline constexpr std::size_t kRekeySample = 4096;
inline constexpr std::size_t kRekeyDistance = 16 * kRekeySample;

inline bool MayRekey(const Scanner::Budget& b, bool free,
                     std::size_t scanned_now) {
  return free || b.scanned + scanned_now - b.scanned_at_key >= kRekeyDistance;
}

inline bool WantsRekey(const Scanner::Budget& b, bool free,
                       std::size_t scanned_now) {
  return b.misses > 32 + (b.scanned + scanned_now - b.scanned_at_key) / 1024 &&
         MayRekey(b, free, scanned_now);
}

// A scan of fewer than kRankFrom starts keys on the needle's two ends
// (EndsKey) instead of ranking its bytes (ChooseFilterKey): the ranking
// costs about as much as a scan of a few hundred bytes, and a worse key
// costs such a scan at most a few more candidates.
inline constexpr std::size_t kRankFrom = 256;

// A long scan chooses its key a second time once its first kSampleAfter
// starts are behind it (so that an early occurrence pays nothing for it),
// from the counts of the key's candidate bytes in the kSampleBytes ahead:
// the fixed ranking of bytes by Commonness() cannot know which bytes are
// common in this haystack. Only scans with at least kSampleMinRest starts
// left then do so, where the count costs at most a few percent.
inline constexpr std::size_t kSampleAfter = 4096;
inline constexpr std::size_t kSampleBytes = 1024;
inline constexpr std::size_t kSampleMinRest = std::size_t{64} * 1024;

// A scan with a key from counts whose rarer byte proves too common to
// cross with counts again only with at least kRecountRest starts left:
// crossing on a rarer byte beats testing two key bytes in every block most
// where the scan runs from main memory (and from the right, against the
// prefetchers), and the count's cost then vanishes in the scan's.
inline constexpr std::size_t kRecountRest = std::size_t{1} << 20;

// Crossing stretches with the rarer key byte alone pays while that byte
// is fewer than one in kCrossGap of the sampled bytes, so that at most a
// fifth or so of the blocks hold it (see WantsRarerByte); more often, the
// blocks are better tested on two key bytes at once.
inline constexpr std::size_t kCrossGap = 512;

// Counts a block of `block` starts in which the key's rarer byte occurs
// (so that the block must be tested in full), and tells whether that byte
// is too common to cross stretches with: in more than a fifth of the
// blocks scanned with this key, after 64 of them. Each such block costs
// about four clean ones (a mispredicted exit from the crossing loop and
// the full test), while testing every block on two key bytes costs less
// than twice a clean crossing.
inline bool WantsRarerByte(Scanner::Budget& b, std::size_t block,
                           std::size_t scanned_now) {
  ++b.busy;
  if (b.busy < 64 || b.busy % 16 != 0) return false;
  return 5 * b.busy * block > b.scanned + scanned_now - b.scanned_at_key;
}

// A set of bytes, as a table for scalar lookups and as two nibble tables
// for vector lookups: lo[l] has bit h set when byte h * 16 + l is in the
// set (h = 0..7), hi[l] the same for h = 8..15.
struct ByteSet {
  std::array<unsigned char, 256> has{};
  alignas(16) unsigned char lo[16] = {};
  alignas(16) unsigned char hi[16] = {};
};

struct KernelTable {
  std::size_t (*count_byte)(const char*, std::size_t, char);
  std::size_t (*nth_byte)(const char*, std::size_t, char, std::size_t);
  std::size_t (*nth_byte_back)(const char*, std::size_t, char, std::size_t);
  std::size_t (*mismatch)(const char*, const char*, std::size_t);
  std::size_t (*matching_tail)(const char*, const char*, std::size_t);
  void (*convert_case)(char*, const char*, std::size_t, bool);
  std::size_t (*filter_forward)(const FilterJob&, std::size_t*, std::size_t*,
                                std::size_t, Scanner::Budget*);
  std::size_t (*filter_backward)(const FilterJob&, std::size_t*, std::size_t*,
                                 std::size_t, Scanner::Budget*);
  bool (*all_in_set)(const unsigned char*, std::size_t, const ByteSet&);
  // The first occurrence among the first kProbeStarts starts (from the
  // right: the last ones) of needle[0, m) in hay[0, n), m >= 2, m <= n,
  // found with the needle's first, middle and last bytes (the portable
  // form: the first byte) and no set-up; gives up
  // after kProbeMisses false candidates. Returns its offset or kNone, and
  // in *crossed the starts it has ruled out, as a forward start (from the
  // left) or a backward cursor (from the right, see FilterBackwardK).
  std::size_t (*probe_forward)(const unsigned char*, std::size_t,
                               const unsigned char*, std::size_t, std::size_t*);
  std::size_t (*probe_backward)(const unsigned char*, std::size_t,
                                const unsigned char*, std::size_t,
                                std::size_t*);
  // Copies src[0, n) to dst[0, n), where dst is aligned to kStreamLine and
  // n is a multiple of it, with stores that go around the caches where the
  // instruction set has them (the portable form: memcpy). For results far
  // larger than the cache: their lines are not read in before they are
  // written, and they do not evict the data being copied. Other threads
  // may see these stores late or out of order until stream_fence.
  void (*stream_copy)(char* dst, const char* src, std::size_t n);
  // Orders every earlier stream_copy store before every later store.
  void (*stream_fence)();
};

// The unit of stream_copy: one cache line.
inline constexpr std::size_t kStreamLine = 64;

// The probe's reach: early occurrences are found without the filter's
// set-up, and the probe costs little where there are none.
inline constexpr std::size_t kProbeStarts = 1024;
inline constexpr std::size_t kProbeMisses = 16;

static_assert(alignof(ByteSet) >= 16,
              "nibble rows are read with aligned loads");
static_assert(kExactMax >= 2 && kExactMax <= kMaxLanes,
              "exact matching keeps one vector per needle byte");

// The scalar set test, shared by the tables of sets without byte shuffles.
namespace portable {
bool AllInSetP(const unsigned char* s, std::size_t n, const ByteSet& set);
}  // namespace portable

// The kernel tables, one per instruction set built into this library.
extern const KernelTable kPortableKernels;
#if STRINGLIB_HAVE_X86
extern const KernelTable kSse2Kernels;
#endif
#if STRINGLIB_HAVE_X86 && STRINGLIB_SIMD_MAX >= 2
extern const KernelTable kAvx2Kernels;
#endif

// The fastest table the CPU supports, up to STRINGLIB_SIMD_MAX.
const KernelTable& ChooseKernels();

// The table chosen once per process.
inline const KernelTable& Kernels() {
  static const KernelTable* const table = &ChooseKernels();
  return *table;
}

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_KERNELS_H_
