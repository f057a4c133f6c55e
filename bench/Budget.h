#pragma once
// Budget: how the benchmark programs state their budgets, so that `scripts/bench --check` can
// read them. Every budget is one line on standard output:
//   budget: <what>: <figures> (<the budget>) met|MISSED [checked]
//   budget: <what>: <figures> (<the budget>) met|MISSED [printed]
// "[checked]" budgets (ratios between two measurements of one run, and counts) fail the gate
// when missed; "[printed]" ones (absolute times and sizes, which depend on the machine and its
// load) are only shown.
//
// TimeReporter keeps each benchmark's mean real time per iteration, in milliseconds, for the
// budget lines printed after the table. A benchmark that stopped with an error (SkipWithError)
// keeps no figures, so its budgets print nothing, and the program then exits 1: the gate fails
// rather than pass on what was never measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

class TimeReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text (no colours), so the budget lines read the same in a log.
  TimeReporter() : ConsoleReporter(OO_Tabular) {}
  std::map<std::string, double> ms;
  std::map<std::string, std::map<std::string, double>> counters;
  // "<benchmark>: <error>" for each benchmark that stopped with an error.
  std::vector<std::string> errors;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Keyed by the name as registered, without the "/iterations:N" or "/min_time:T" that
      // Google Benchmark appends.
      std::string key = r.benchmark_name();
      for (const char* suffix : {"/iterations:", "/min_time:", "/repeats:"})
        if (size_t at = key.find(suffix); at != std::string::npos) key.resize(at);
      if (r.error_occurred) {
        errors.push_back(key + ": " + r.error_message);
        continue;
      }
      const double perIter = r.real_accumulated_time / double(std::max<int64_t>(1, r.iterations));
      ms[key] = perIter * 1000.0;
      for (const auto& [name, c] : r.counters) counters[key][name] = c.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  bool has(const std::string& name) const { return ms.count(name) > 0; }
};

// The middle of `samples` (the mean of the two middle ones for an even count); 0 when empty.
inline double median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const size_t n = samples.size();
  return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

enum class Gate { Checked, Printed };

// Prints one budget line: "budget: <what>: <figures> (<budget>) met|MISSED [checked|printed]".
inline void budgetLine(Gate gate, bool met, const char* what, const char* budget,
                       const char* figuresFormat, ...) {
  char figures[256];
  va_list args;
  va_start(args, figuresFormat);
  std::vsnprintf(figures, sizeof figures, figuresFormat, args);
  va_end(args);
  std::printf("budget: %s: %s (%s) %s [%s]\n", what, figures, budget, met ? "met" : "MISSED",
              gate == Gate::Checked ? "checked" : "printed");
  std::fflush(stdout);
}

// The main() of a benchmark program with budgets: runs the benchmarks asked for on the command
// line, then `budgets` prints the budget lines from what ran. Returns 1 when a benchmark stopped
// with an error (each is named on standard output), else 0.
inline int runWithBudgets(int argc, char** argv,
                          const std::function<void(TimeReporter&)>& budgets) {
  benchmark::Initialize(&argc, argv);
  TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  budgets(reporter);
  benchmark::Shutdown();
  for (const std::string& e : reporter.errors) std::printf("bench: FAILED %s\n", e.c_str());
  return reporter.errors.empty() ? 0 : 1;
}

}  // namespace bench
