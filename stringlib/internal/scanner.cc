// SPDX-License-Identifier: MIT
// The Scanner: the vector filter kernels with the hand-over to Two-Way,
// and the occurrence queries built on it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "stringlib/internal/byte_stats.h"
#include "stringlib/internal/filter_policy.h"
#include "stringlib/internal/kernels.h"
#include "stringlib/internal/search_engine.h"
#include "stringlib/internal/two_way.h"
#include "stringlib/internal/work_count.h"

namespace stringlib::internal {

Scanner::Scanner(std::string_view hay, std::string_view needle, Direction dir)
    : hay_(reinterpret_cast<const unsigned char*>(hay.data())),
      n_(hay.size()),
      needle_(reinterpret_cast<const unsigned char*>(needle.data())),
      m_(needle.size()),
      dir_(dir) {
  // A needle longer than the haystack (or empty) occurs nowhere.
  if (m_ == 0 || m_ > n_) {
    cursor_ = kNone;
    return;
  }
  // A short scan costs less than ranking the needle's bytes would.
  key_ = RankingPays(n_ - m_) && m_ >= 2 ? QuickKey(needle_, m_)
                                         : EndsKey(needle_, m_);
  // A short needle without a border: no proper prefix equals a suffix.
  // Its bytes as one number (byte i at bits 8i, on every byte order), so
  // that each border length is one compare.
  if (m_ <= kExactMax) {
    std::uint64_t x = 0;
    for (std::size_t i = 0; i < m_; ++i) {
      x |= std::uint64_t{needle_[i]} << (8 * i);
    }
    overlap_free_ = true;
    for (std::size_t len = 1; len < m_ && overlap_free_; ++len) {
      const std::uint64_t mask = (std::uint64_t{1} << (8 * len)) - 1;
      overlap_free_ = (x & mask) != ((x >> (8 * (m_ - len))) & mask);
    }
  }
  if (m_ >= 2) sample_at_ = SamplePoint();
  ChargeBytes(2 * m_);
}

void Scanner::SkipTo(std::size_t from) {
  if (cursor_ == kNone) return;
  cursor_ = std::max(cursor_, from);
  // The first stretch, before the key is chosen from counts, starts where
  // the scan does: a scan that resumes far in (a range's next batch) still
  // finds its early occurrences without paying for a count.
  if (sample_at_ != kNone) sample_at_ = SamplePoint();
}

std::size_t Scanner::SamplePoint() const {
  return internal::SamplePoint(cursor_, n_ - m_ + 1);
}

void Scanner::PrepareTwoWay() {
  ChargeFallback();
  plan_ = FactorizeNeedle(needle_, m_, dir_ == Direction::kBackward);
  two_way_ = true;
}

std::size_t Scanner::TwoWayNext(std::size_t* out, std::size_t cap) {
  std::size_t found = 0;
  if (dir_ == Direction::kForward) {
    found = TwoWayFind(hay_, n_, needle_, m_, plan_, false, &cursor_, out, cap,
                       last_only_);
  } else {
    // Scan coordinates of the reversed text: start s there is start
    // n - m - s here, and the cursor already counts that way.
    found = TwoWayFind(hay_, n_, needle_, m_, plan_, true, &cursor_, out, cap,
                       last_only_);
    if (out != nullptr && found > 0) {
      const std::size_t written = last_only_ ? 1 : found;
      for (std::size_t i = 0; i < written; ++i) out[i] = n_ - m_ - out[i];
    }
  }
  return found;
}

std::size_t Scanner::FilterNext(std::size_t* out, std::size_t cap,
                                std::size_t limit) {
  // A limited job sees the haystack only up to the bytes of its last start:
  // from the left its first bytes, from the right its last ones, so that
  // cursors mean the same in the job as in the whole scan.
  std::size_t n = n_;
  const unsigned char* hay = hay_;
  if (limit != kNone && limit < n_ - m_ + 1) {
    n = limit + m_ - 1;
    if (dir_ == Direction::kBackward) hay = hay_ + (n_ - n);
  }
  const FilterJob job{hay,           n,          needle_,     m_,
                      overlap_free_, last_only_, key_.a,      key_.b,
                      key_.rare_at,  key_.c,     FreeRekey(), cross_};
  const KernelTable& k = Kernels();
  const std::uint64_t work_before = budget_.work();
  const std::size_t found =
      dir_ == Direction::kForward
          ? k.filter_forward(job, &cursor_, out, cap, &budget_)
          : k.filter_backward(job, &cursor_, out, cap, &budget_);
  ChargeBytes(budget_.work() - work_before);
  if (hay != hay_ && out != nullptr && found > 0) {
    const std::size_t written = last_only_ ? 1 : found;
    for (std::size_t i = 0; i < written; ++i) out[i] += n_ - n;
  }
  return found;
}

bool Scanner::FreeRekey() const {
  const std::size_t starts = n_ - m_ + 1;
  return rekeys_left_ > 0 && FreeRekeyPays(starts - std::min(cursor_, starts));
}

Scanner::Span Scanner::Ahead(std::size_t bytes) const {
  const std::size_t last = n_ - m_;
  if (dir_ == Direction::kForward) {
    const std::size_t lo = std::min(cursor_, n_);
    return {lo, std::min(n_, lo + bytes)};
  }
  const std::size_t hi = cursor_ > last ? 0 : last - cursor_ + m_;
  return {hi > bytes ? hi - bytes : 0, hi};
}

void Scanner::AdoptKey(const FilterKey& key) {
  key_ = key;
  counted_ = true;
  budget_.NewKey();
}

void Scanner::SampleKey() {
  const Span ahead = Ahead(kSampleBytes);
  const std::size_t len = ahead.hi - ahead.lo;
  unsigned char bytes[2 * kKeyReach];
  const std::size_t k = KeyBytes(needle_, m_, kKeyReach, bytes);
  std::uint32_t freq[256];
  const char* sample = reinterpret_cast<const char*>(hay_ + ahead.lo);
  // CountByte charges the bytes it reads to the work tally itself.
  for (std::size_t i = 0; i < k; ++i) {
    freq[bytes[i]] = static_cast<std::uint32_t>(
        CountByte(sample, len, static_cast<char>(bytes[i])));
  }
  AdoptKey(ChooseFilterKey(needle_, m_, freq, kKeyReach));
  cross_ = CrossesOn(freq[needle_[key_.rare_at]], len);
}

void Scanner::Rekey() {
  if (rekeys_left_ > 0) --rekeys_left_;
  ChargeRekey();
  const Span ahead = Ahead(kRekeySample);
  std::uint32_t freq[256];
  const std::size_t len = ahead.hi - ahead.lo;
  CountBytes(hay_ + ahead.lo, len, freq);
  ChargeBytes(len);
  FilterKey key = ChooseFilterKey(needle_, m_, freq, kMaxKeyReach);
  // The key in use found too many false candidates: its second byte is
  // chosen again from how often each stands with the rarest one here.
  std::uint8_t pairs[2 * kMaxKeyReach];
  const std::size_t seen = CountPairs(needle_, m_, key.rare_at, hay_ + ahead.lo,
                                      len, kMaxKeyReach, pairs);
  ChargeBytes(len + seen * std::min(m_, 2 * kMaxKeyReach));
  if (seen > 0) key = ChooseFilterKey(needle_, m_, freq, kMaxKeyReach, pairs);
  // The same key again: the haystack itself is the problem, and the
  // budget decides whether Two-Way takes over.
  if (key == key_) rekeys_left_ = 0;
  AdoptKey(key);
}

std::size_t Scanner::Next(std::size_t* out, std::size_t cap) {
  if (out == nullptr) cap = kNone;
  if (cursor_ == kNone || cursor_ > n_ - m_) return 0;
  if (!two_way_ && budget_.exhausted()) PrepareTwoWay();
  if (two_way_) return TwoWayNext(out, cap);
  // Where the next occurrences go: counted only, each to out[0], or on
  // after those already written.
  const auto rest = [&](std::size_t found) {
    return out == nullptr || last_only_ ? out : out + found;
  };
  std::size_t found = FilterNext(out, cap, sample_at_);
  if (sample_at_ != kNone && found < cap && !budget_.exhausted()) {
    // The first stretch is behind, without its key being given up: the
    // key is chosen again from the haystack's own bytes. (A key given up
    // is chosen again from them anyway.)
    const bool rekey = budget_.rekey_asked();
    sample_at_ = kNone;
    if (!rekey && cursor_ <= n_ - m_) {
      SampleKey();
      found += FilterNext(rest(found), cap - found);
    }
  }
  for (FilterBudget::Rekey why = budget_.TakeRekey();
       why != FilterBudget::Rekey::kNo; why = budget_.TakeRekey()) {
    const bool busy = why == FilterBudget::Rekey::kBusy;
    // A key chosen from the haystack's counts is about as good as the next
    // one would be: when its rarer byte is too common to cross with, the
    // filter only stops crossing, without paying for another count, unless
    // the scan has far to go (see kRecountRest).
    const bool recount = RecountPays(counted_, n_ - m_ - cursor_);
    if (busy && (!recount || !budget_.MayRekey(FreeRekey(), 0))) {
      cross_ = false;
    } else {
      const FilterKey before = key_;
      Rekey();
      // Crossing with the rarer key byte gets another chance with a new
      // key, and is given up when no rarer byte was to be had.
      cross_ = before != key_ || (cross_ && !busy);
    }
    if (found == cap || cursor_ > n_ - m_) return found;
    found += FilterNext(rest(found), cap - found);
  }
  if (!budget_.exhausted() || found == cap) return found;
  PrepareTwoWay();
  if (cursor_ > n_ - m_) return found;
  return found + TwoWayNext(rest(found), cap - found);
}

std::size_t Scanner::Nth(std::size_t n) {
  std::size_t at = kNone;
  last_only_ = true;
  const std::size_t got = Next(&at, n);
  last_only_ = false;
  return got == n ? at : kNone;
}

// ---------------------------------------------------------------------------
// Occurrence queries
// ---------------------------------------------------------------------------

namespace {

// Walks the occurrences of a `sub` of 2 or more bytes in `s` from `from`
// on, from the left, without overlap: visit(offset) for each until it
// returns true. memchr finds the first byte, then its last byte and
// memcmp compare the rest. Each start is tested once, with at most
// Len(sub) bytes compared.
template <class Visit>
void MemchrScan(std::string_view s, std::string_view sub, std::size_t from,
                Visit visit) {
  const char* const hay = s.data();
  const std::size_t m = sub.size();
  const char* const last = hay + (s.size() - m);  // the last start
  std::uint64_t work = 0;
  for (const char* p = hay + from; p <= last;) {
    const std::size_t starts = static_cast<std::size_t>(last - p) + 1;
    const auto* hit = static_cast<const char*>(std::memchr(p, sub[0], starts));
    if (hit == nullptr) {
      work += starts;
      break;
    }
    work += static_cast<std::size_t>(hit - p) + m;
    // The last byte first: most first-byte hits differ there already, and
    // a call to memcmp costs more than that compare.
    if (hit[m - 1] != sub[m - 1] ||
        (m > 2 && std::memcmp(hit + 1, sub.data() + 1, m - 2) != 0)) {
      p = hit + 1;
      continue;
    }
    if (visit(static_cast<std::size_t>(hit - hay))) break;
    p = hit + m;
  }
  ChargeBytes(work);
}

// The probe over the starts of `s` from `from` on: the first occurrence
// among them, or kNone with *ruled_out set to the first start it did not
// rule out.
std::size_t ProbeFrom(std::string_view s, std::string_view sub,
                      std::size_t from, std::size_t* ruled_out) {
  const auto* h = reinterpret_cast<const unsigned char*>(s.data()) + from;
  const auto* p = reinterpret_cast<const unsigned char*>(sub.data());
  std::size_t crossed = 0;
  const std::size_t at =
      Kernels().probe_forward(h, s.size() - from, p, sub.size(), &crossed);
  ChargeBytes(crossed + (kProbeMisses + 2) * sub.size());
  *ruled_out = from + crossed;
  return at == kNone ? kNone : from + at;
}

// The first occurrence of a `sub` of 2 or more bytes in an `s` of at most
// kShortScan bytes, without a Scanner: by the memchr loop or, where the
// needle's first byte is common in text (ProbesShortScan) and there are
// kMaxLanes starts or more, by the probe, which tests whole vectors of
// starts on the needle's first, middle and last bytes. A second probe over
// the last kMaxLanes starts takes the few that the first left (the starts
// before where the first stopped hold no occurrence, so it finds the first
// one after them); the memchr loop takes what a probe left after too many
// false candidates. Each start is tested by at most two probes or once by
// the memchr loop.
std::size_t ShortFirst(std::string_view s, std::string_view sub) {
  const std::size_t starts = s.size() - sub.size() + 1;
  std::size_t at = kNone;
  const auto first = [&at](std::size_t offset) {
    at = offset;
    return true;
  };
  std::size_t ruled_out = 0;
  if (starts >= kMaxLanes &&
      ProbesShortScan(Commonness(static_cast<unsigned char>(sub[0])))) {
    at = ProbeFrom(s, sub, 0, &ruled_out);
    if (at != kNone || ruled_out >= starts) return at;
    if (starts - ruled_out < kMaxLanes) {
      at = ProbeFrom(s, sub, starts - kMaxLanes, &ruled_out);
      if (at != kNone || ruled_out >= starts) return at;
    }
  }
  MemchrScan(s, sub, ruled_out, first);
  return at;
}

// The probe over the starts of `s` below `below`, from the right: the
// last occurrence among them, or kNone with *below lowered to the number
// of starts, from the first, that it did not rule out.
std::size_t ProbeBelow(std::string_view s, std::string_view sub,
                       std::size_t* below) {
  const auto* h = reinterpret_cast<const unsigned char*>(s.data());
  const auto* p = reinterpret_cast<const unsigned char*>(sub.data());
  std::size_t crossed = 0;
  const std::size_t at = Kernels().probe_backward(h, *below + sub.size() - 1, p,
                                                  sub.size(), &crossed);
  ChargeBytes(crossed + (kProbeMisses + 2) * sub.size());
  *below -= std::min(crossed, *below);
  return at;
}

// The last occurrence of a `sub` of 2 or more bytes in an `s` of at most
// kShortScan bytes, without a Scanner: ShortFirst's mirror. Where the
// needle's last byte is common in text and there are kMaxLanes starts or
// more, the backward probe tests whole vectors of starts from the last
// one down, and a second probe over the first kMaxLanes starts takes the
// few that the first left; the rest (a rare last byte, a short line, a
// probe stopped by false candidates) is a loop that finds the needle's
// last byte from the right with NthByteBack, then compares its first
// byte and the bytes between. Each start is tested by at most two probes
// or once by the loop. Not inlined: inlined, it left the caller too large
// for the compiler to inline the Scanner's constructor there.
[[gnu::noinline]] std::size_t ShortLast(std::string_view s,
                                        std::string_view sub) {
  const std::size_t m = sub.size();
  // The starts [0, below) may still hold the last occurrence.
  std::size_t below = s.size() - m + 1;
  if (below >= kMaxLanes &&
      ProbesShortScan(Commonness(static_cast<unsigned char>(sub[m - 1])))) {
    std::size_t at = ProbeBelow(s, sub, &below);
    if (at != kNone || below == 0) return at;
    if (below < kMaxLanes) {
      std::size_t first = kMaxLanes;
      at = ProbeBelow(s, sub, &first);
      if (at != kNone) return at;
      below = std::min(below, first);
    }
  }
  const char* const hay = s.data();
  while (below > 0) {
    // The last byte of start q lies at q + m - 1.
    const std::size_t q = NthByteBack(hay + m - 1, below, sub[m - 1], 1);
    if (q == kNone) return kNone;
    ChargeBytes(m);
    if (hay[q] == sub[0] &&
        (m <= 2 || std::memcmp(hay + q + 1, sub.data() + 1, m - 2) == 0)) {
      return q;
    }
    below = q;
  }
  return kNone;
}

}  // namespace

std::size_t NthOccurrenceScan(std::string_view s, std::string_view sub,
                              std::size_t n, std::size_t* following) {
  if (following != nullptr) *following = kNone;
  if (sub.empty() || sub.size() > s.size() || n == 0) return kNone;
  if (sub.size() == 1) {
    const std::size_t at = NthByte(s.data(), s.size(), sub[0], n);
    if (at != kNone && following != nullptr) {
      const void* next =
          std::memchr(s.data() + at + 1, sub[0], s.size() - at - 1);
      if (next != nullptr) {
        *following =
            static_cast<std::size_t>(static_cast<const char*>(next) - s.data());
      }
    }
    return at;
  }
  if (s.size() <= kShortScan) {
    if (n == 1 && following == nullptr) return ShortFirst(s, sub);
    std::size_t at = kNone;
    std::size_t seen = 0;
    MemchrScan(s, sub, 0, [&](std::size_t offset) {
      if (++seen <= n) {
        at = offset;
        return seen == n && following == nullptr;
      }
      *following = offset;
      return true;
    });
    return seen >= n ? at : kNone;
  }
  // An early first occurrence is found before the filter is set up.
  std::size_t crossed = 0;
  if (n == 1) {
    const auto* h = reinterpret_cast<const unsigned char*>(s.data());
    const auto* p = reinterpret_cast<const unsigned char*>(sub.data());
    const std::size_t at =
        Kernels().probe_forward(h, s.size(), p, sub.size(), &crossed);
    ChargeBytes(crossed + (kProbeMisses + 2) * sub.size());
    if (at != kNone) {
      if (following != nullptr) {
        Scanner rest(s, sub, Scanner::Direction::kForward);
        rest.SkipTo(at + sub.size());
        *following = rest.NextOne();
      }
      return at;
    }
  }
  Scanner scan(s, sub, Scanner::Direction::kForward);
  scan.SkipTo(crossed);
  const std::size_t at = scan.Nth(n);
  if (at != kNone && following != nullptr) *following = scan.NextOne();
  return at;
}

std::size_t NthOccurrenceBackScan(std::string_view s, std::string_view sub,
                                  std::size_t n) {
  if (sub.empty() || sub.size() > s.size() || n == 0) return kNone;
  if (sub.size() == 1) return NthByteBack(s.data(), s.size(), sub[0], n);
  if (n == 1 && s.size() <= kShortScan) return ShortLast(s, sub);
  std::size_t crossed = 0;
  if (n == 1) {
    const auto* h = reinterpret_cast<const unsigned char*>(s.data());
    const auto* p = reinterpret_cast<const unsigned char*>(sub.data());
    const std::size_t at =
        Kernels().probe_backward(h, s.size(), p, sub.size(), &crossed);
    ChargeBytes(crossed + (kProbeMisses + 2) * sub.size());
    if (at != kNone) return at;
  }
  Scanner scan(s, sub, Scanner::Direction::kBackward);
  // SkipTo counts in the scan's own cursor, from the right here.
  scan.SkipTo(crossed);
  return scan.Nth(n);
}

std::size_t CountOccurrencesScan(std::string_view s, std::string_view sub) {
  if (sub.empty() || sub.size() > s.size()) return 0;
  if (sub.size() == 1) return CountByte(s.data(), s.size(), sub[0]);
  if (s.size() <= kShortScan) return CountShort(s, sub);
  Scanner scan(s, sub, Scanner::Direction::kForward);
  return scan.CountRest();
}

// The short counts come last in this file: placed before the searches,
// their code moved the backward search's loops, and RightPosStr of a word
// in 1 KiB of text measured 15-20% slower for it (bench A/B).
namespace {

// The occurrences of a `sub` of 2 or more bytes in an `s` of at most
// kShortScan bytes with at least kMaxLanes starts, from the left, up to
// the limit-th (kNone: all): how many, and in *at the offset of the last
// one found (untouched when none). memchr finds the first start with the
// needle's first byte, which on most lines is the only one or none, at
// the cost of one call; the short_scan kernel takes the starts from there
// on, or from the last kMaxLanes starts: it tests whole vectors of starts,
// and those before the first candidate hold none.
std::size_t ShortScan(std::string_view s, std::string_view sub,
                      std::size_t limit, std::size_t* at) {
  const std::size_t starts = s.size() - sub.size() + 1;
  const void* hit = std::memchr(s.data(), sub[0], starts);
  if (hit == nullptr) {
    ChargeBytes(starts);
    return 0;
  }
  const std::size_t from = std::min(
      static_cast<std::size_t>(static_cast<const char*>(hit) - s.data()),
      starts - kMaxLanes);
  std::size_t candidates = 0;
  const std::size_t found = Kernels().short_scan(
      reinterpret_cast<const unsigned char*>(s.data()) + from, s.size() - from,
      reinterpret_cast<const unsigned char*>(sub.data()), sub.size(), limit, at,
      &candidates);
  if (found > 0) *at += from;
  ChargeBytes(s.size() + candidates * sub.size());
  return found;
}

}  // namespace

std::size_t CountShort(std::string_view s, std::string_view sub) {
  std::size_t count = 0;
  if (s.size() - sub.size() + 1 >= kMaxLanes &&
      ProbesShortScan(Commonness(static_cast<unsigned char>(sub[0])))) {
    std::size_t at = kNone;
    return ShortScan(s, sub, kNone, &at);
  }
  MemchrScan(s, sub, 0, [&count](std::size_t) {
    ++count;
    return false;
  });
  return count;
}

}  // namespace stringlib::internal
