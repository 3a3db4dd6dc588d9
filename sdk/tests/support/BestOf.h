#pragma once

// Speed as a ratio, robust on a busy machine: the processor time of the
// calling thread (time spent waiting for a core does not count), the best of
// a few runs, compared with the best of a reference.

#include <algorithm>
#include <ctime>
#include <limits>

namespace marlo::test {

inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Work>
double bestSeconds(int runs, const Work& work)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i) {
        const double start = threadSeconds();
        work();
        best = std::min(best, threadSeconds() - start);
    }
    return best;
}

}  // namespace marlo::test
