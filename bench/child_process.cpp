/*
 * Runs benchmark children: run_child forks, sends the child's standard output into a pipe, execs
 * argv, reads the pipe to its end and reaps the child with wait4 to get wall time, peak memory and
 * exit code; generate_apart calls a generator in a forked copy and reports whether it exited 0.
 */
#include "child_process.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

ChildRun run_child(const std::vector<std::string>& argv) {
  ChildRun r;
  int pipe_fd[2];
  if (pipe(pipe_fd) != 0) return r;
  // Flushes stdio first so the forked copy cannot print unwritten output a second time.
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_fd[1], STDOUT_FILENO);
    close(pipe_fd[0]);
    close(pipe_fd[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when exec fails; the caller sees exit code 127.
    _exit(127);
  }
  close(pipe_fd[1]);
  char buf[256];
  // The parent's write end is closed above, so read returns 0 once the child exits; draining
  // before waiting keeps a child that fills the pipe from blocking.
  for (ssize_t got; (got = read(pipe_fd[0], buf, sizeof buf)) > 0;) r.printed.append(buf, got);
  close(pipe_fd[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peak_kb = usage.ru_maxrss;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

bool generate_apart(bool (*make)(const std::string&, int), const std::string& path, int n) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(make(path, n) ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
