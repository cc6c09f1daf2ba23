// SPDX-License-Identifier: MIT
// The vector filter's adaptive policy, in one place: every threshold that
// steers a scan, the decisions made from them, and the FilterBudget that
// keeps the counts they are made from.
//
// What the policy decides, in the order a scan meets it:
//
// * The first key (Scanner's constructor): a short scan keys on the
//   needle's two ends, a longer one ranks the bytes at four fixed positions
//   near them by Commonness() (RankingPays, QuickKey).
// * The probe (probe_forward, probe_backward): the first kProbeStarts
//   starts of a query for one occurrence, before any set-up.
// * The sample (Scanner::SampleKey): a long scan chooses its key again from
//   counts of the haystack ahead once its first stretch is behind it
//   (SamplePoint), and crosses stretches on the rarer key byte only where
//   that byte proved rare (CrossesOn).
// * The filter loops (filter_*.inc, kernels_portable.cc): they charge
//   their work to the FilterBudget and stop when it says so: for Two-Way
//   (OverBudget), for another key (WantsRekey), or because the rarer key
//   byte is too common to cross with (StopsOnBusyBlock); forward scans
//   also switch to testing every block in full (kDenseRun) and ask for
//   the lines ahead in haystacks from main memory (kFetchFrom).
// * A new key (Scanner::Next and Scanner::Rekey): recounted or not
//   (RecountPays, MayRekey, FreeRekeyPays), after which the budget starts
//   over for the new key (FilterBudget::NewKey).
//
// The policy affects speed only: every choice it makes gives the same
// occurrences. The constants below are the measured points where one
// choice starts to beat the other on this project's benchmarks.

#ifndef STRINGLIB_INTERNAL_FILTER_POLICY_H_
#define STRINGLIB_INTERNAL_FILTER_POLICY_H_

#include <cstddef>
#include <cstdint>

#include "stringlib/internal/offsets.h"

namespace stringlib::internal {

// ---------------------------------------------------------------------------
// The first key, the probe and the sample
// ---------------------------------------------------------------------------

// A scan of fewer than kRankFrom starts keys on the needle's two ends
// (EndsKey) instead of ranking the bytes at its first two and last two
// positions (QuickKey): a worse key costs such a scan at most a few more
// candidates. The ranking itself costs a few nanoseconds; ranking all of
// the needle's first and last kKeyReach bytes (ChooseFilterKey) cost 20 to
// 70, as much as a scan of a few hundred bytes, and gave no faster scans
// of 1 to 64 KiB in the benchmarks.
inline constexpr std::size_t kRankFrom = 256;

// True when a scan whose last start is `last_start` ranks needle bytes for
// its first key.
inline bool RankingPays(std::size_t last_start) {
  return last_start >= kRankFrom;
}

// A haystack of at most kShortScan bytes is searched from the left without
// a Scanner: memchr finds the needle's first byte, then its last byte and
// memcmp compare the rest. On lengths like a line's that costs less than
// choosing a key and calling the filter. Each start compares at most
// Len(needle) bytes, so such a scan does at most kShortScan * Len(needle)
// work. Its last occurrence is found the same way from the right, from
// the needle's last byte.
inline constexpr std::size_t kShortScan = 256;

// Such a haystack is searched with memchr only where the needle's first
// byte is rare: one whose Commonness() is kShortProbeFrom or more (the
// space, the line break, the commonest dozen small letters) stops memchr
// every few bytes, and the scan then tests whole vectors of starts on the
// needle's first, middle and last bytes at once: the probe for the first
// occurrence, the short_scan kernel (after memchr has found the first
// candidate) for a count, which takes every occurrence in one call where
// the probe would take one per call. The last occurrence is probed for
// where the needle's last byte is common.
inline constexpr int kShortProbeFrom = 140;

// True when a short scan for a needle whose first byte (from the right:
// last byte) has this Commonness() tests whole vectors of starts.
inline bool ProbesShortScan(int first_byte_commonness) {
  return first_byte_commonness >= kShortProbeFrom;
}

// The probe's reach: early occurrences are found without the filter's
// set-up, and the probe costs little where there are none.
inline constexpr std::size_t kProbeStarts = 1024;
inline constexpr std::size_t kProbeMisses = 16;
// Past its first kProbeHead starts, the forward probe crosses four vectors
// at a time on the needle's first byte alone until kProbeBusyBlocks blocks
// of four held that byte: then the byte is common here, and each vector is
// tested on all three bytes at once.
inline constexpr std::size_t kProbeHead = 512;
inline constexpr std::size_t kProbeBusyBlocks = 2;

// A long scan chooses its key a second time once its first kSampleAfter
// starts are behind it (so that an early occurrence pays nothing for it),
// from the counts of the key's candidate bytes in the kSampleBytes ahead:
// the key the scan starts with comes from the needle alone (the ranking of
// a few of its bytes by Commonness()), which cannot know which bytes are
// common in this haystack. Only scans with at least kSampleMinRest starts
// left then do so, where the count costs at most a few percent.
inline constexpr std::size_t kSampleAfter = 4096;
inline constexpr std::size_t kSampleBytes = 1024;
inline constexpr std::size_t kSampleMinRest = std::size_t{64} * 1024;

// Where a scan at `cursor` with `starts` starts in all chooses its key
// from a sample: kSampleAfter starts on, or kNone when too little of the
// scan is left for the sample to pay.
inline std::size_t SamplePoint(std::size_t cursor, std::size_t starts) {
  return cursor < starts && starts - cursor >= kSampleAfter + kSampleMinRest
             ? cursor + kSampleAfter
             : kNone;
}

// Crossing stretches with the rarer key byte alone pays while that byte
// is fewer than one in kCrossGap of the sampled bytes, so that at most a
// fifth or so of the blocks hold it (see StopsOnBusyBlock); more often,
// the blocks are better tested on two key bytes at once.
inline constexpr std::size_t kCrossGap = 512;

// True when a key whose rarer byte occurs `count` times in `sampled`
// bytes crosses stretches on that byte alone.
inline bool CrossesOn(std::uint32_t count, std::size_t sampled) {
  return count * kCrossGap < sampled;
}

// ---------------------------------------------------------------------------
// The filter loops
// ---------------------------------------------------------------------------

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

// ---------------------------------------------------------------------------
// A new key
// ---------------------------------------------------------------------------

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

// The scanner's first few choices are free only while at least
// kRekeyMinRest starts are left, as many as a later choice must wait for:
// counting the kRekeySample bytes takes about as long as the filter takes
// to cross 16 KiB of text (a byte histogram against one vector compare per
// vector of starts), which a better key does not repay on what is left.
// CountStr of "the" in prose chose its key again 8.5 KiB in: 16 KiB took
// 3.0 us with that choice and 0.9 without, 64 KiB 5.5 and 3.2.
inline constexpr std::size_t kRekeyMinRest = kRekeyDistance;

// True when a scan with `starts_left` starts still ahead may choose a new
// key freely (see MayRekey).
inline bool FreeRekeyPays(std::size_t starts_left) {
  return starts_left >= kRekeyMinRest;
}

// A scan with a key from counts whose rarer byte proves too common to
// cross with counts again only with at least kRecountRest starts left:
// crossing on a rarer byte beats testing two key bytes in every block most
// where the scan runs from main memory (and from the right, against the
// prefetchers), and the count's cost then vanishes in the scan's.
inline constexpr std::size_t kRecountRest = std::size_t{1} << 20;

// True when a scan whose key's rarer byte proved too common counts the
// haystack again for a new key: always when its key did not come from
// counts (`counted`), else with at least kRecountRest starts left.
inline bool RecountPays(bool counted, std::size_t starts_left) {
  return !counted || starts_left >= kRecountRest;
}

// ---------------------------------------------------------------------------
// The budget
// ---------------------------------------------------------------------------

// The counts of one scan that the filter's decisions are made from: starts
// scanned, needle bytes verified in vain (wasted) and with success, false
// candidates and busy blocks since the key was chosen. The filter kernels
// charge their work here and ask whether to stop; the scanner reads why
// they stopped.
class FilterBudget {
 public:
  // Why the filter last stopped to have its key chosen again.
  enum class Rekey {
    kNo,
    // Too many false candidates (WantsRekey).
    kMisses,
    // The rarer key byte is too common for crossing stretches with it
    // (StopsOnBusyBlock).
    kBusy,
  };

  // --- Charges, by the filter kernels ---------------------------------

  // `starts` more starts crossed.
  void Scanned(std::uint64_t starts) { scanned_ += starts; }
  // `bytes` needle bytes compared for occurrences (verifications that
  // succeeded, and runs of back-to-back copies).
  void Verified(std::uint64_t bytes) { verified_ += bytes; }
  // A false candidate verified in vain over `m` needle bytes.
  void Missed(std::uint64_t m) {
    wasted_ += m;
    ++misses_;
  }
  // `count` false candidates ruled out by vector compares alone (no bytes
  // verified): they still count towards another key.
  void MissedInVector(std::uint64_t count) { misses_ += count; }

  // --- Decisions, for the filter kernels ------------------------------
  // `scanned_now` is the starts crossed in the current call, not yet
  // charged with Scanned.

  // The filter gives up once the bytes it verified in vain exceed twice
  // the bytes it scanned (plus a start-up allowance): past that point
  // Two-Way's linear bound is worth more than the filter's speed.
  [[nodiscard]] bool OverBudget(std::size_t m, std::size_t scanned_now) const {
    return wasted_ > 2 * (scanned_ + scanned_now) + 16 * m + 1024;
  }

  // A key may be chosen again: at once while `free`, else once
  // kRekeyDistance starts were scanned with the current one.
  [[nodiscard]] bool MayRekey(bool free, std::size_t scanned_now) const {
    return free || ScannedWithKey(scanned_now) >= kRekeyDistance;
  }

  // The key gives too many false candidates (see kRekeyDistance) and may
  // be changed.
  [[nodiscard]] bool WantsRekey(bool free, std::size_t scanned_now) const {
    return misses_ > 32 + ScannedWithKey(scanned_now) / 1024 &&
           MayRekey(free, scanned_now);
  }

  // After a vector of starts with false candidates: true when the filter
  // must stop there, for Two-Way (exhausted()) or for another key
  // (TakeRekey() gives kMisses). `may_rekey` is FilterJob::may_rekey.
  [[nodiscard]] bool StopsAfterMisses(std::size_t m, bool may_rekey,
                                      std::size_t scanned_now) {
    if (OverBudget(m, scanned_now)) {
      exhausted_ = true;
      return true;
    }
    if (WantsRekey(may_rekey, scanned_now)) {
      rekey_ = true;
      return true;
    }
    return false;
  }

  // Counts a block of `block` starts in which the key's rarer byte occurs
  // (so that the block must be tested in full), and tells whether the
  // filter must stop because that byte is too common to cross stretches
  // with (TakeRekey() then gives kBusy): in more than a fifth of the
  // blocks scanned with this key, after 64 of them. Each such block costs
  // about four clean ones (a mispredicted exit from the crossing loop and
  // the full test), while testing every block on two key bytes costs less
  // than twice a clean crossing.
  [[nodiscard]] bool StopsOnBusyBlock(std::size_t block,
                                      std::size_t scanned_now) {
    ++busy_;
    if (busy_ >= 64 && busy_ % 16 == 0 &&
        5 * busy_ * block > ScannedWithKey(scanned_now)) [[unlikely]] {
      rekey_ = true;
      busy_trip_ = true;
      return true;
    }
    return false;
  }

  // Blocks that a forward filter still tests in full at once (see
  // kDenseBlocks), carried over from one call of a scan to the next.
  [[nodiscard]] std::size_t dense() const { return dense_; }
  void set_dense(std::size_t blocks) { dense_ = blocks; }

  // --- For the scanner ------------------------------------------------

  // The filter gave up: the rest of the scan belongs to Two-Way.
  [[nodiscard]] bool exhausted() const { return exhausted_; }
  // Why the filter last stopped for another key (kNo: it did not), and
  // forgets it.
  Rekey TakeRekey() {
    const Rekey why = !rekey_      ? Rekey::kNo
                      : busy_trip_ ? Rekey::kBusy
                                   : Rekey::kMisses;
    rekey_ = false;
    busy_trip_ = false;
    return why;
  }
  [[nodiscard]] bool rekey_asked() const { return rekey_; }
  // The bytes the filter has touched so far, for the work tally.
  [[nodiscard]] std::uint64_t work() const {
    return scanned_ + wasted_ + verified_;
  }
  // A new key is in use: its counts start over.
  void NewKey() {
    misses_ = 0;
    busy_ = 0;
    dense_ = 0;
    scanned_at_key_ = scanned_;
  }

 private:
  [[nodiscard]] std::uint64_t ScannedWithKey(std::size_t scanned_now) const {
    return scanned_ + scanned_now - scanned_at_key_;
  }

  std::uint64_t wasted_ = 0;
  std::uint64_t scanned_ = 0;
  std::uint64_t verified_ = 0;
  // False candidates since the filter's key was chosen, and the starts
  // scanned before that.
  std::uint64_t misses_ = 0;
  std::uint64_t scanned_at_key_ = 0;
  // Blocks of starts, since the key was chosen, that held its rarer byte.
  std::uint64_t busy_ = 0;
  std::size_t dense_ = 0;
  // Two flags rather than one Rekey member, and StopsOnBusyBlock's stop
  // marked unlikely: with an enum member and early returns there, g++ 12
  // laid the backward filter loop out so that RightPosStr of "the" in 1
  // and 16 MiB of prose ran about 10% slower (bench A/B).
  bool exhausted_ = false;
  bool rekey_ = false;
  bool busy_trip_ = false;
};

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_FILTER_POLICY_H_
