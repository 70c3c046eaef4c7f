// The benchmarks' entry, as Google Benchmark's own, except that a case that
// stops with an error (no data pack found, a program that failed) makes the
// exit status 1, so a script or a person that runs them sees it.
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Shows the runs as the command line asks (--benchmark_format) and notes
// whether any stopped with an error.
class NotingErrors : public benchmark::BenchmarkReporter {
 public:
  explicit NotingErrors(benchmark::BenchmarkReporter* shown) : shown_(shown) {}
  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) failed_ = failed_ || run.error_occurred;
    shown_->ReportRuns(runs);
  }
  void Finalize() override { shown_->Finalize(); }
  bool Failed() const { return failed_; }

 private:
  benchmark::BenchmarkReporter* shown_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  NotingErrors reporter(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.Failed() ? 1 : 0;
}
