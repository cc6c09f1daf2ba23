// SPDX-License-Identifier: MIT
// Peak heap use of large replacements, measured with the counting global
// operator new/delete of tests/memory/heap_counter.cc: for each case, the most
// bytes live at once during the call beyond what was live before it. The limit
// checked is input + result + 1 MiB in all (the input being live already), i.e.
// at most result + 1 MiB of new memory. The peers' figures are printed for
// comparison; only stringlib's are checked. Exits 1 when a stringlib case
// is over the limit.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "inputs.h"
#include "peers.h"
#include "stringlib/stringlib.h"
#include "tests/memory/heap_counter.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

struct Peak {
  std::size_t result = 0;
  std::size_t extra = 0;  // most bytes live during the call, beyond before
};

Peak Measure(const std::function<std::string()>& call) {
  const std::size_t before = stringlib_heap::Live();
  stringlib_heap::ResetPeak();
  std::size_t result = 0;
  {
    const std::string r = call();
    result = r.size();
  }
  return {result, stringlib_heap::Peak() - before};
}

}  // namespace

int main() {
  namespace peers = stringlib_bench::peers;
  const std::size_t size = 16 * 1024 * 1024;
  const std::string text = stringlib_bench::MakeText(size);
  const std::string eq_run = stringlib_bench::MakeRun(size, '=');
  struct Case {
    const char* name;
    const std::string* s;
    std::string_view sub;
    std::string_view rep;
  };
  const std::vector<Case> cases = {
      {"grow_the_to_that_one", &text, "the", "that one"},
      {"same_the_to_THE", &text, "the", "THE"},
      {"shrink_and_to_amp", &text, "and", "&"},
      {"shrink_eq2_to_eq", &eq_run, "==", "="},
      {"strip_the", &text, "the", ""},
  };
  int over = 0;
  std::printf(
      "16 MiB ReplaceAllStr: peak heap during the call (input is live "
      "already)\n");
  std::printf("%-22s %-22s %9s %9s %10s %10s %s\n", "case", "implementation",
              "input", "result", "peak_new", "limit_new", "verdict");
  for (const Case& c : cases) {
    const std::string& str = *c.s;
    const std::string_view s = str;
    const std::string_view sub = c.sub;
    const std::string_view rep = c.rep;
    const std::vector<std::pair<const char*, std::function<std::string()>>>
        impls = {
            {"stringlib",
             [=] { return stringlib::ReplaceAllStr(s, sub, rep); }},
            {"find_append",
             [=] { return peers::ReplaceAllFindAppend(s, sub, rep); }},
            {"absl_StrReplaceAll",
             [=] { return peers::ReplaceAllAbsl(s, sub, rep); }},
            {"boost_replace_all_copy",
             [=, &str = str] { return peers::ReplaceAllBoost(str, sub, rep); }},
        };
    for (const auto& [name, call] : impls) {
      const Peak p = Measure(call);
      const std::size_t limit = p.result + 1024 * 1024;
      const bool is_lib = std::string_view(name) == "stringlib";
      const bool ok = p.extra <= limit;
      if (is_lib && !ok) ++over;
      std::printf("%-22s %-22s %8.2fM %8.2fM %9.2fM %9.2fM %s\n", c.name, name,
                  static_cast<double>(s.size()) / kMiB,
                  static_cast<double>(p.result) / kMiB,
                  static_cast<double>(p.extra) / kMiB,
                  static_cast<double>(limit) / kMiB,
                  is_lib ? (ok ? "within" : "OVER") : "(peer)");
    }
  }
  return over == 0 ? 0 : 1;
}
