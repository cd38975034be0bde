// Preferences saves per second on a real file: one int set and one Save per iteration, the way
// the game saves after each change of progress. Goal: at least 2,000 saves a second of wall time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

namespace fs = std::filesystem;

void BM_PrefsSetIntAndSave(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const fs::path dir = pattern;
    engine::Log::SetQuiet(true);
    if (!engine::Prefs::Open(dir / "prefs.db")) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int i = 0; i < 200; ++i)
        engine::Prefs::SetInt("seed" + std::to_string(i), i);  // a lived-in store
    engine::Prefs::Save();
    int32_t value = 0;
    for (auto _ : state) {
        engine::Prefs::SetInt("coins", ++value);
        if (!engine::Prefs::Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.counters["saves_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsSetIntAndSave)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
