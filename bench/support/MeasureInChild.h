#pragma once
// The engine runs once per process: a benchmark that runs the real program more than once
// measures each run in a child process of its own, which sends its figures back whole.

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

/// The figures `measure` returns in a child process; `failed` when the child could not be
/// made or sent nothing back (it crashed). Figures must be plain data.
template <typename Figures, typename Measure>
Figures MeasureInChild(Measure measure, Figures failed)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return failed;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const Figures figures = measure();
        const bool sent = ::write(channel[1], &figures, sizeof figures) == sizeof figures;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    Figures figures = failed;
    if (child < 0 || ::read(channel[0], &figures, sizeof figures) != sizeof figures)
        figures = failed;
    ::close(channel[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return figures;
}

} // namespace bench
