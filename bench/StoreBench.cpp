// Durable write latency of the saved-state store: one setInt on a file-backed
// save, committed before it returns. Goal: median under 200 µs a write.
// Each write is timed on its own; the p50_us / p99_us counters are the median
// and the tail of those single writes (the mean hides WAL checkpoints).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/Store.h"

namespace {

namespace fs = std::filesystem;

// A save file in its own temp folder for one benchmark run.
struct BenchSave {
  BenchSave() {
    static int counter = 0;
    dir = fs::temp_directory_path() /
          ("sniper-storebench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    store = sniper::Store::open(dir / "save.db", log);
  }
  ~BenchSave() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  sniper::Log log;
  std::unique_ptr<sniper::Store> store;
};

// Collects single-write latencies and reports their percentiles.
class Latencies {
 public:
  template <typename Write>
  void time(Write&& write) {
    auto start = std::chrono::steady_clock::now();
    write();
    samples_.push_back(std::chrono::duration<double, std::micro>(
                           std::chrono::steady_clock::now() - start)
                           .count());
  }
  void report(benchmark::State& state) {
    if (samples_.empty()) return;
    std::sort(samples_.begin(), samples_.end());
    auto at = [&](double q) { return samples_[static_cast<std::size_t>(q * (samples_.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.SetItemsProcessed(state.iterations());
  }

 private:
  std::vector<double> samples_;
};

void BM_StoreSetIntRepeatedKey(benchmark::State& state) {
  BenchSave save;
  Latencies latencies;
  std::int32_t value = 0;
  for (auto _ : state) latencies.time([&] { save.store->setInt("coinsvalue", ++value); });
  latencies.report(state);
}
BENCHMARK(BM_StoreSetIntRepeatedKey)->Unit(benchmark::kMicrosecond);

void BM_StoreSetIntDistinctKeys(benchmark::State& state) {
  BenchSave save;
  std::vector<std::string> keys;
  for (int i = 0; i < 100000; ++i) keys.push_back("AchivementClaimed" + std::to_string(i));
  std::size_t next = 0;
  Latencies latencies;
  for (auto _ : state) {
    latencies.time([&] { save.store->setInt(keys[next], 1); });
    if (++next == keys.size()) next = 0;
  }
  latencies.report(state);
}
BENCHMARK(BM_StoreSetIntDistinctKeys)->Unit(benchmark::kMicrosecond);

void BM_StoreGetInt(benchmark::State& state) {
  BenchSave save;
  save.store->setInt("levelvalue", 7);
  for (auto _ : state) benchmark::DoNotOptimize(save.store->getInt("levelvalue", 1));
}
BENCHMARK(BM_StoreGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
