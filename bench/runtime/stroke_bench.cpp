// Stroke records: parse_raw on every receive, data_raw on every send.
#include <benchmark/benchmark.h>

#include "stroke.h"

namespace {

template <typename Record>
void BM_Stroke_ParseRaw(benchmark::State& state) {
    byte_string raw(Record::fmt_raw.size, 0);
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i * 7 + 1);
    for (auto _ : state) benchmark::DoNotOptimize(Record::parse_raw(raw));
}

template <typename Record>
void BM_Stroke_DataRaw(benchmark::State& state, const Record& record) {
    for (auto _ : state) benchmark::DoNotOptimize(record.data_raw());
}

BENCHMARK_TEMPLATE(BM_Stroke_ParseRaw, key_stroke);
BENCHMARK_TEMPLATE(BM_Stroke_ParseRaw, mouse_stroke);
BENCHMARK_CAPTURE(BM_Stroke_DataRaw, key_stroke, key_stroke(0x1E, 1, 0));
BENCHMARK_CAPTURE(BM_Stroke_DataRaw, mouse_stroke, mouse_stroke(1, 0, 0xFF88, -5, 3, 0));

}  // namespace
