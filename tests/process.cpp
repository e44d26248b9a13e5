// SPDX-License-Identifier: MIT
#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace pelko::testing {

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir) {
    // Each pipe's [1] end becomes the child's stdout or stderr and its [0] end is read by the
    // parent; out and err stay in separate pipes so the result can keep them apart.
    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        // After dup2 the child's streams already point at the pipes, so the original descriptors,
        // including both read ends, are closed and only the parent holds the read ends.
        close(out_pipe[0]);
        close(err_pipe[0]);
        close(out_pipe[1]);
        close(err_pipe[1]);
        // Exit code 127 covers both a failed chdir and a failed execv, so the caller sees a normal
        // exit with 127 rather than an exception.
        if (!working_dir.empty() && chdir(working_dir.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        // argv[0] is the program path itself; execv requires the list to end with nullptr.
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent must drop its own write ends, or read would never see end of file and the loop
    // below would not end.
    close(out_pipe[1]);
    close(err_pipe[1]);
    ProcessResult result;
    // Polling both pipes lets the parent drain whichever has data, so a child that fills one pipe
    // is never left blocked while the parent waits on the other.
    std::array<pollfd, 2> fds{{{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&result.out, &result.err};
    int open_count = 2;
    std::array<char, 4096> buffer{};
    while (open_count > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // POLLHUP is accepted too, so a closed pipe is still read once; that read returns 0
            // and retires the descriptor. Slots set to -1 are skipped here.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    int status = 0;
    // Reaping happens only after both pipes close; if the child was killed by a signal, exit_code
    // keeps its default of -1.
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    return result;
}

}  // namespace pelko::testing
