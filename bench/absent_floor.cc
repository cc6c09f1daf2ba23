// SPDX-License-Identifier: MIT
// What an absent needle costs next to memchr, as a function of how often
// the needle's rarest byte occurs in the text.
//
// A search for a needle that does not occur still has to stop wherever the
// rarest of its bytes does, and look closer. This program plants that byte
// ('q') at random gaps in 1 MiB of random letters from 'a' to 'p' and times,
// side by side, per gap:
//
//   memchr      memchr over every byte for a byte that does not occur: the
//               floor that absent needles are held to;
//   memchr q    memchr stepping over every 'q' (a new call after each):
//               the least a search that stops at each of them does;
//   CountStr    of a 16-byte needle that is absent and whose rarest byte is
//               'q' (every other byte of it is common);
//   RightPosStr of the same needle, next to memrchr over every byte.
//
// Medians of the per-round ratios over interleaved rounds; "ns/q" is the
// median time beyond the floor divided by the number of 'q'. Exits 1 when a
// routine's answer is wrong (the needle is absent).
//
//   stringlib_absent_floor [size in bytes] [rounds]

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "stringlib/stringlib.h"

namespace {

// Random letters 'a'..'p' with 'q' at gaps drawn from [gap / 2, 3 gap / 2);
// gap 0 plants none. Returns the number planted in *planted.
std::string Text(std::size_t n, std::size_t gap, std::size_t* planted) {
  std::string s(n, 'a');
  std::uint64_t x = 0x9E3779B97F4A7C15u;
  const auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  for (char& c : s) c = static_cast<char>('a' + next() % 16);
  *planted = 0;
  if (gap == 0) return s;
  for (std::size_t i = next() % gap; i < n; i += gap / 2 + next() % gap) {
    s[i] = 'q';
    ++*planted;
  }
  return s;
}

double Micros(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

volatile std::size_t g_sink;

}  // namespace

int main(int argc, char** argv) {
  const std::size_t n =
      argc > 1 ? std::strtoul(argv[1], nullptr, 10) : std::size_t{1} << 20;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 41;
  if (n < 4096 || rounds < 1) {
    std::fprintf(stderr, "usage: %s [size >= 4096] [rounds >= 1]\n", argv[0]);
    return 2;
  }
  // Common bytes around the rare one, so that the second byte a search
  // keys on does not rule out the stops at 'q' by itself.
  const std::string needle = "qabcdefghijklmno";
  bool ok = true;
  std::printf(
      "%zu bytes, %d rounds; times in us, ratios to memchr (to "
      "memrchr for RightPosStr)\n",
      n, rounds);
  std::printf("%8s %9s | %7s | %8s %6s | %8s %6s %6s | %11s %6s %6s\n", "gap",
              "q per MiB", "memchr", "memchr q", "ratio", "CountStr", "ratio",
              "ns/q", "RightPosStr", "ratio", "ns/q");
  for (const std::size_t gap :
       {std::size_t{0}, std::size_t{16384}, std::size_t{4096},
        std::size_t{1024}, std::size_t{256}}) {
    std::size_t planted = 0;
    const std::string text = Text(n, gap, &planted);
    const std::string_view s = text;
    if (stringlib::CountStr(s, needle) != 0 ||
        stringlib::RightPosStr(s, needle, 1) != 0) {
      std::fprintf(stderr, "gap %zu: the needle was found\n", gap);
      ok = false;
      continue;
    }
    const std::function<void()> calls[] = {
        [s] {
          g_sink = reinterpret_cast<std::uintptr_t>(
              std::memchr(s.data(), 'z', s.size()));
        },
        [s] {
          std::size_t hits = 0;
          const char* p = s.data();
          const char* const end = p + s.size();
          while (const void* hit =
                     std::memchr(p, 'q', static_cast<std::size_t>(end - p))) {
            ++hits;
            p = static_cast<const char*>(hit) + 1;
          }
          g_sink = hits;
        },
        [s, &needle] {
          g_sink = static_cast<std::size_t>(stringlib::CountStr(s, needle));
        },
        [s] {
          g_sink = reinterpret_cast<std::uintptr_t>(
              memrchr(s.data(), 'z', s.size()));
        },
        [s, &needle] {
          g_sink =
              static_cast<std::size_t>(stringlib::RightPosStr(s, needle, 1));
        },
    };
    constexpr int kCalls = sizeof(calls) / sizeof(calls[0]);
    std::vector<double> t[kCalls];
    for (int r = 0; r < rounds; ++r) {
      for (int k = 0; k < kCalls; ++k) {
        const int c = (r & 1) != 0 ? kCalls - 1 - k : k;
        t[c].push_back(Micros(calls[c]));
      }
    }
    std::vector<double> ratio[kCalls];
    std::vector<double> extra_fwd;
    std::vector<double> extra_back;
    for (int r = 0; r < rounds; ++r) {
      const auto u = static_cast<std::size_t>(r);
      ratio[1].push_back(t[1][u] / t[0][u]);
      ratio[2].push_back(t[2][u] / t[0][u]);
      ratio[4].push_back(t[4][u] / t[3][u]);
      extra_fwd.push_back(t[2][u] - t[0][u]);
      extra_back.push_back(t[4][u] - t[3][u]);
    }
    const double per_mib =
        static_cast<double>(planted) * double(1 << 20) / static_cast<double>(n);
    const auto ns_per_q = [planted](const std::vector<double>& extra) {
      return planted == 0
                 ? 0.0
                 : Median(extra) * 1000.0 / static_cast<double>(planted);
    };
    std::printf(
        "%8zu %9.0f | %7.2f | %8.2f %6.3f | %8.2f %6.3f %6.1f | %11.2f %6.3f "
        "%6.1f\n",
        gap, per_mib, Median(t[0]), Median(t[1]), Median(ratio[1]),
        Median(t[2]), Median(ratio[2]), ns_per_q(extra_fwd), Median(t[4]),
        Median(ratio[4]), ns_per_q(extra_back));
  }
  return ok ? 0 : 1;
}
