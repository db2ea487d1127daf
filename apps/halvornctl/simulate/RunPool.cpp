/*
 * Plays one run per seed in forked children, up to `jobs` at once, and gathers what they leave. A
 * child plays its run, writes its figures to run.json and sends progress, done or error lines
 * through a pipe. The parent polls the pipes and, when one closes, reaps the child and reads
 * run.json back. The pipe thus carries timing and failure, the file carries the figures, so the
 * file has to be complete before the child exits.
 */
#include "apps/halvornctl/simulate/RunPool.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/halvornctl/simulate/ProgressBar.h"

namespace Simulate {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A write may take only part of the text, so the loop goes on from where the last one stopped; a
// failed write drops the rest. The newline is what the parent splits messages on.
void Send(int fd, const std::string& line) {
    const std::string text = line + "\n";
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The child's whole life: one run, its files, and word to the parent through `fd`.
[[noreturn]] void PlayInChild(RunSettings settings, const std::string& directory, int fd) {
    int status = 0;
    const auto start = Clock::now();
    try {
        const RunResult result = SimulatedRun(settings).Play(directory, [fd](double seconds) {
            Send(fd, fmt::format("progress {}", seconds));
        });
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before "done" is sent.
        std::ofstream(std::filesystem::path(directory) / "run.json") << result.ToJson().dump(1) << "\n";
        Send(fd, fmt::format("done {}", SecondsSince(start)));
    } catch (const std::exception& e) {
        // A message with newlines would reach the parent as several lines, and those after the
        // first would lack the "error " prefix.
        std::string message = e.what();
        for (char& c : message)
            if (c == '\n') c = ' ';
        Send(fd, "error " + message);
        status = 1;
    }
    close(fd);
    // The engine's objects die with the process; running their destructors buys nothing.
    std::fflush(nullptr);
    // _exit flushes no stdio buffers, hence the flush just before. The status marks the failure
    // even if the error line never arrived.
    _exit(status);
}

// `index` is the run's place in the seeds and the outcomes, `pending` the start of a line whose
// newline has not come yet, and `played` the last progress reported.
struct Child {
    std::size_t index;
    pid_t pid;
    int fd;
    std::string pending;
    double played = 0.0;
    Clock::time_point start;
};

}  // namespace

std::string RunPool::RunDirectory(const std::string& out, std::uint64_t seed) {
    return (std::filesystem::path(out) / fmt::format("run-{}", seed)).string();
}

std::vector<RunPool::Outcome> RunPool::PlayAll(const RunSettings& base, const std::vector<std::uint64_t>& seeds,
                                               const std::string& out, int jobs, ProgressBar& progress,
                                               std::FILE* log) {
    std::vector<Outcome> outcomes(seeds.size());
    std::vector<Child> running;
    std::size_t next = 0;
    int done = 0;
    double finishedSeconds = 0.0, finishedWall = 0.0;
    std::fflush(nullptr);  // a child must not write out the parent's buffered text again

    while (next < seeds.size() || !running.empty()) {
        while (next < seeds.size() && static_cast<int>(running.size()) < jobs) {
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0) throw SimulationError("cannot make a pipe for a run");
            RunSettings settings = base;
            settings.seed = seeds[next];
            const std::string directory = RunDirectory(out, settings.seed);
            const pid_t pid = fork();
            if (pid < 0) throw SimulationError("cannot start a process for a run");
            if (pid == 0) {
                close(pipeEnds[0]);
                for (const Child& c : running) close(c.fd);
                PlayInChild(settings, directory, pipeEnds[1]);
            }
            // The parent has to drop its copy of the write end: the pipe reports its end only when
            // no process holds one, and that end is how a finished child is noticed.
            close(pipeEnds[1]);
            outcomes[next].seed = settings.seed;
            running.push_back({next, pid, pipeEnds[0], "", 0.0, Clock::now()});
            ++next;
        }

        std::vector<pollfd> fds;
        for (const Child& c : running) fds.push_back({c.fd, POLLIN, 0});
        // The 200 ms timeout lets the progress bar move on while no child reports.
        poll(fds.data(), fds.size(), 200);
        // Going backwards keeps `fds` and `running` in step: erasing entry i shifts only the
        // entries after it, which are already handled.
        for (std::size_t i = running.size(); i-- > 0;) {
            Child& c = running[i];
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(c.fd, buffer, sizeof buffer);
            if (n > 0) {
                c.pending.append(buffer, static_cast<std::size_t>(n));
                // A read can stop in the middle of a line: "progress 12.5\nprog" yields one
                // message and leaves "prog" for the next read to complete.
                for (std::size_t end; (end = c.pending.find('\n')) != std::string::npos;) {
                    const std::string line = c.pending.substr(0, end);
                    c.pending.erase(0, end + 1);
                    Outcome& o = outcomes[c.index];
                    if (line.rfind("progress ", 0) == 0) c.played = std::atof(line.c_str() + 9);
                    else if (line.rfind("done ", 0) == 0) o.wallSeconds = std::atof(line.c_str() + 5);
                    else if (line.rfind("error ", 0) == 0) o.error = line.substr(6);
                }
                continue;
            }
            // The child closed its end: it has finished, one way or the other.
            close(c.fd);
            int status = 0;
            waitpid(c.pid, &status, 0);
            Outcome& o = outcomes[c.index];
            // The child's own message wins; the exit status is consulted only when none came, as
            // after a crash.
            if (o.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
                o.error = WIFSIGNALED(status) ? fmt::format("the run's process died of signal {}", WTERMSIG(status))
                                              : "the run's process failed";
            if (o.error.empty()) {
                try {
                    std::ifstream in(std::filesystem::path(RunDirectory(out, o.seed)) / "run.json");
                    o.result = RunResult::FromJson(nlohmann::json::parse(in));
                } catch (const std::exception& e) {
                    o.error = std::string("the run's figures do not read: ") + e.what();
                }
            }
            ++done;
            // A failed run counts too, with the play it last reported.
            finishedSeconds += c.played;
            finishedWall += SecondsSince(c.start);
            progress.Clear();
            if (o.error.empty())
                std::fprintf(log, "run with seed %llu done (%d of %zu): %.0f s of play in %.2f s, %.0fx real time\n",
                             static_cast<unsigned long long>(o.seed), done, seeds.size(), o.result.seconds, o.wallSeconds,
                             o.wallSeconds > 0.0 ? o.result.seconds / o.wallSeconds : 0.0);
            std::fflush(log);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // The speed is one run's: the play over the time the runs took, each on its own core.
        double played = finishedSeconds, wall = finishedWall;
        // Two runs of 600 s played side by side in 3 s each come to 1200 s over 6 s, so 200x,
        // where the elapsed time would suggest 400x.
        for (const Child& c : running) played += c.played, wall += SecondsSince(c.start);
        progress.Show(done, played, wall);
    }
    progress.Clear();
    return outcomes;
}

}  // namespace Simulate
