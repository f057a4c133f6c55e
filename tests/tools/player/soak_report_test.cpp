// The soak's judgement of its parts: a pool whose need follows the play (busier at higher levels,
// then about level) stays bounded, one that jumps past what the parts before it needed or needs
// more in every part is called unbounded; peak memory (the resident set and the live heap) is
// judged first part against last; a lost record or a sanitizer report fails the soak.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/player/Soak.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Part {
  std::vector<std::pair<const char*, size_t>> pools;
  long rssKb = 800000;
  long heapKb = 46000;
};

struct Judged {
  int code;
  std::string out;
};

Judged judge(const std::vector<Part>& parts, int lost = 0, int sanitizerReports = 0) {
  const fs::path file =
      fs::temp_directory_path() / ("plink_soak_report_" + std::to_string(::getpid()) + ".json");
  json state = {{"recordChecks", 3}, {"recordsLost", lost}, {"chunks", json::array()}};
  for (const Part& p : parts) {
    json pools = json::object();
    for (const auto& [name, n] : p.pools) pools[name] = n;
    state["chunks"].push_back({{"peakRssKb", p.rssKb}, {"peakHeapKb", p.heapKb}, {"pools", pools}});
  }
  std::ofstream(file) << state.dump();
  testing::internal::CaptureStdout();
  const int code = player::soakReport(file.string(), sanitizerReports);
  Judged j{code, testing::internal::GetCapturedStdout()};
  fs::remove(file);
  return j;
}

TEST(SoakReport, APoolIsUnboundedWhenItJumpsPastEarlierPartsOrNeedsMoreInEveryPart) {
  struct Case {
    const char* what;
    std::vector<size_t> peaks;  // one pool's largest count, part by part
    bool bounded;
  } cases[] = {
      // The play gets busier for a few hours, then holds (the 10-hour soak's trail dots).
      {"busier, then level", {12, 21, 21, 22, 36, 30, 27, 33, 29, 24}, true},
      {"the same in every part", {8, 8, 8}, true},
      {"a jump past twice (and 16 more than) the earlier parts", {5, 6, 5, 40}, false},
      {"16 more than the earlier parts is still within", {3, 2, 19}, true},
      {"more in every part, to past twice the first", {10, 18, 30, 50}, false},
      {"more in every part, within twice the first", {10, 12, 14}, true},
      {"two parts, past twice the first", {4, 21}, false},
  };
  for (const Case& c : cases) {
    std::vector<Part> parts;
    for (size_t n : c.peaks) parts.push_back({{{"trail", n}, {"coin", 3}}});
    const Judged j = judge(parts);
    EXPECT_EQ(j.code, c.bounded ? 0 : 1) << c.what << "\n" << j.out;
    EXPECT_EQ(j.out.find("UNBOUNDED") == std::string::npos, c.bounded) << c.what << "\n" << j.out;
  }
}

TEST(SoakReport, APoolFirstUsedInALaterPartStartsItsOwnSeries) {
  // The bombs come only at higher levels (their pool is there, unused, before): 30 in their
  // first part is not a jump from nothing.
  const Judged j = judge(
      {{{{"coin", 3}, {"bomb", 0}}}, {{{"coin", 3}, {"bomb", 30}}}, {{{"coin", 4}, {"bomb", 28}}}});
  EXPECT_EQ(j.code, 0) << j.out;
}

TEST(SoakReport, MemoryFirstAgainstLastPartAndLostRecordsAndSanitizerReportsFail) {
  const std::vector<std::pair<const char*, size_t>> pools = {{"coin", 3}};
  struct Case {
    const char* what;
    long firstKb, lastKb;      // peak resident set
    long firstHeap, lastHeap;  // peak live heap
    int lost, reports;
    bool holds;
  } cases[] = {
      {"memory within 10 %", 800000, 870000, 46000, 50000, 0, 0, true},
      {"the resident set grew by more than 10 %", 800000, 890000, 46000, 46000, 0, 0, false},
      {"the heap grew by more than 10 %", 800000, 800000, 46000, 51000, 0, 0, false},
      {"a lost record", 800000, 800000, 46000, 46000, 1, 0, false},
      {"a sanitizer report", 800000, 800000, 46000, 46000, 0, 1, false},
  };
  for (const Case& c : cases) {
    const Judged j = judge(
        {{pools, c.firstKb, c.firstHeap}, {pools, 950000, 60000}, {pools, c.lastKb, c.lastHeap}},
        c.lost, c.reports);
    EXPECT_EQ(j.code, c.holds ? 0 : 1) << c.what << "\n" << j.out;
    EXPECT_NE(j.out.find(c.holds ? "every figure holds" : "FAILED"), std::string::npos) << c.what;
  }
}

}  // namespace
