#pragma once
// Timing helpers shared by the benchmarks: a stopwatch, the minimum and
// median of repeated runs, and the "--runs N" option.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs work once and answers its time in milliseconds.
template <class Work>
double timed(Work &&work)
{
    const auto start = Clock::now();
    work();
    return millisecondsSince(start);
}

inline double minimum(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The value of "--runs N" on the command line, or fallback.
inline int runsOption(int argc, char **argv, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

} // namespace bench
