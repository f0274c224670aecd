/*
 * Measures CPU time and voluntary context switches through POSIX clocks and getrusage, and builds
 * JSON as plain text, including a summary of a set of samples. Helper threads publish their own
 * CPU time into shared atomic slots, so the total can be subtracted from the process's CPU time.
 */
#include "stats.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <sys/resource.h>

namespace bench {

double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

long threadWakeups()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    // Voluntary context switches: each time the thread gave up the processor to wait counts as one
    // wakeup.
    return usage.ru_nvcsw;
}

namespace {
// One slot per helper thread, holding that thread's latest CPU milliseconds; each slot is written
// by its own thread and read from the user-interface thread.
std::atomic<double> g_helperCpu[2];
} // namespace

void publishHelperCpu(int slot) { g_helperCpu[slot].store(threadCpuMs()); }

double helperCpuMs() { return g_helperCpu[0].load() + g_helperCpu[1].load(); }

Json number(double value)
{
    // JSON has no NaN or infinity, so these become null; summaries of empty sample sets rely on
    // this.
    if (!std::isfinite(value))
        return {"null"};
    char buffer[64];
    // Six significant digits: 12.3456789 is written as 12.3457.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return {buffer};
}

Json string(const std::string& value)
{
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return {out + "\""};
}

Json boolean(bool value) { return {value ? "true" : "false"}; }

Json object(const std::vector<std::pair<std::string, Json>>& fields)
{
    std::string out = "{";
    for (size_t i = 0; i < fields.size(); ++i)
        out += (i ? ", " : "") + string(fields[i].first).text + ": " + fields[i].second.text;
    return {out + "}"};
}

Json array(const std::vector<Json>& values)
{
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : "") + values[i].text;
    return {out + "]"};
}

namespace {

// Nearest-rank percentile of sorted samples.
double percentile(const std::vector<double>& sorted, double p)
{
    if (sorted.empty())
        return NAN;
    const size_t rank = size_t(std::ceil(p / 100.0 * double(sorted.size())));
    // The rank is p percent of n rounded up, clamped to 1..n: with 30 samples p90 is rank 27
    // (index 26) and p99 is rank 30, the maximum.
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    if (samples.empty())
        return NAN;
    const size_t n = samples.size();
    // Even counts average the two middle values: for 4 samples, (s[1] + s[2]) / 2.
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

double maximum(const std::vector<double>& samples)
{
    return samples.empty() ? NAN : *std::max_element(samples.begin(), samples.end());
}

Json summary(std::vector<double> samples)
{
    // Sorted once, so min and max are the two ends and the percentiles read their ranks directly.
    std::sort(samples.begin(), samples.end());
    const double mean =
        samples.empty() ? NAN : std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());
    return object({{"n", number(double(samples.size()))},
                   {"median", number(median(samples))},
                   {"p90", number(percentile(samples, 90))},
                   {"p99", number(percentile(samples, 99))},
                   {"min", number(samples.empty() ? NAN : samples.front())},
                   {"max", number(samples.empty() ? NAN : samples.back())},
                   {"mean", number(mean)}});
}

} // namespace bench
