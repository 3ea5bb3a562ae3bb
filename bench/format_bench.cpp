// SPDX-License-Identifier: MIT
// FormatFloat against std::to_chars on the values the read-out shows.
// The ratio of the FormatFloat and ToChars rows is what matters: both run in
// the same process on the same values.
#include "core/convert.h"
#include "format/formatfloat.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Every number Convert formats, with its picture.
const std::vector<ohmara::ScaledValue>& samples() {
    static const std::vector<ohmara::ScaledValue> all = [] {
        std::vector<ohmara::ScaledValue> v;
        for (std::int32_t f = 0; f <= 9; ++f)
            for (std::int32_t s = 0; s <= 9; ++s)
                for (std::int32_t t : {0, 1, 2, 3, 4, 5, 6, 7, 10, 100})
                    v.push_back(ohmara::ScaleValue(f, s, t));
        return v;
    }();
    return all;
}

void FormatFloat(benchmark::State& state) {
    const auto& in = samples();
    for (auto _ : state) {
        for (const ohmara::ScaledValue& s : in) {
            auto text = ohmara::FormatFloat(*s.format, s.value);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(FormatFloat);

void ToChars(benchmark::State& state) {
    const auto& in = samples();
    for (auto _ : state) {
        for (const ohmara::ScaledValue& s : in) {
            char buf[32];
            const int decimals = s.format == &ohmara::FormatString2 ? 2 : 1;
            auto r =
                std::to_chars(buf, buf + sizeof buf, s.value, std::chars_format::fixed, decimals);
            benchmark::DoNotOptimize(r);
            benchmark::DoNotOptimize(buf);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(ToChars);

void ConvertAll(benchmark::State& state) {
    for (auto _ : state) {
        for (std::int32_t f = 0; f <= 9; ++f)
            for (std::int32_t s = 0; s <= 9; ++s)
                for (std::int32_t t : {0, 1, 2, 3, 4, 5, 6, 7, 10, 100}) {
                    ohmara::Convert(f, s, t);
                    benchmark::DoNotOptimize(ohmara::Resistance);
                }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ConvertAll);

// Prints each row as usual, then the cost of FormatFloat per value as a
// multiple of std::to_chars, measured in this same run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration)
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto f = times_.find("FormatFloat"), t = times_.find("ToChars");
        if (f != times_.end() && t != times_.end() && t->second > 0)
            std::printf("FormatFloat / std::to_chars per value: %.2f\n", f->second / t->second);
    }

  private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
