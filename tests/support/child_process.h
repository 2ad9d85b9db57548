// Runs a piece of a test in a child process of its own, for what would end
// the test program itself: a signal, or a file-size limit.
#pragma once

#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/process_signals.h"

namespace child_process {

// Forks; the child sets the file-size limit (RLIM_INFINITY: none), runs body
// and ends with its result through _exit, so that nothing of the test
// program's teardown runs twice. The child's wait status.
inline int run(const std::function<int()>& body, rlim_t file_size_limit = RLIM_INFINITY) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (file_size_limit != RLIM_INFINITY) {
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = file_size_limit;
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    _exit(body());
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// A save under a file-size limit of 8 bytes, in a child set up as the
// programs set themselves up: the child exits with 0 when action returned
// true and showed one message (in messages), which starts with start and
// gives the system's reason for a write past the limit. The wait status.
inline int save_under_write_limit(const std::function<bool()>& action, const QStringList& messages,
                                  const QString& start) {
  return run(
      [&] {
        set_up_signals();
        if (!action()) return 3;
        return messages.size() == 1 && messages[0].startsWith(start) &&
                       messages[0].contains("File too large")
                   ? 0
                   : 4;
      },
      8);
}

// A wait status in words, for assertion messages.
inline std::string describe(int status) {
  if (status == -1) return "no child process";
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  return "status " + std::to_string(status);
}

}  // namespace child_process
