#pragma once
// The one line a benchmark program prints per figure; scripts/bench gathers these lines.

#include <cstdio>
#include <string_view>

namespace bench {

/// Prints "BENCH <name>: <figure> <unit>".
inline void Report(std::string_view name, double figure, std::string_view unit)
{
    std::printf("BENCH %.*s: %.6g %.*s\n", int(name.size()), name.data(), figure,
                int(unit.size()), unit.data());
    std::fflush(stdout);
}

/// Prints "BENCH <name>: ratio=<x>", a figure measured against a baseline.
inline void ReportRatio(std::string_view name, double ratio)
{
    std::printf("BENCH %.*s: ratio=%.4g\n", int(name.size()), name.data(), ratio);
    std::fflush(stdout);
}

/// Prints "BENCH <name>: not measured (<why>)", for a figure its program could not measure.
inline void ReportMissing(std::string_view name, std::string_view why)
{
    std::printf("BENCH %.*s: not measured (%.*s)\n", int(name.size()), name.data(), int(why.size()), why.data());
    std::fflush(stdout);
}

} // namespace bench
