// The draw of one question reads the one record it picks, so it costs the
// same on a file of a thousand questions as on one of a hundred thousand.
//   build-*/bench/question_draw_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/question_file.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

using namespace fenq;

// A question file of n records in a folder of its own, removed at exit.
class BenchFile {
 public:
  explicit BenchFile(int records) {
    char pattern[] = "/tmp/fenq-bench-XXXXXX";
    folder_ = mkdtemp(pattern);
    path_ = folder_ / "FTRV1.DAT";
    RecordFile f;
    f.Open(path_, QuestionRecord::kSize);
    QuestionRecord q;
    q.CorrectAnswer = 1;
    q.Answer1 = "yes";
    q.Answer2 = "no";
    std::string chunk;
    for (int n = 1; n <= records; ++n) {
      q.QuestionText = "Question number " + std::to_string(n);
      chunk += q.ToBytes();
      if (chunk.size() > (1 << 20) || n == records) {
        if (write(f.fd(), chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) std::abort();
        chunk.clear();
      }
    }
  }
  ~BenchFile() { std::filesystem::remove_all(folder_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path folder_, path_;
};

void BM_PickQuestion(benchmark::State& state) {
  BenchFile file(static_cast<int>(state.range(0)));
  QuestionFile qf;
  if (!OpenQuestionFile(qf, file.path().c_str())) {
    state.SkipWithError("cannot open the question file");
    return;
  }
  RealClock clock;
  RealRandom random;
  for (auto _ : state) {
    QuestionRecord q = PickQuestion(clock, random, qf);
    benchmark::DoNotOptimize(q);
  }
  state.SetLabel(std::to_string(qf.file.SizeBytes() / QuestionRecord::kSize) + " records");
}
BENCHMARK(BM_PickQuestion)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
