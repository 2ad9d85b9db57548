// Runs a program as a child process and takes its measure: the wall time,
// the peak memory from its resource usage and what it printed (a measured
// child prints the seconds it timed itself).
#pragma once

#include <string>
#include <vector>

struct ChildRun {
  int exit_code = -1;  // -1 when it could not be started or did not exit
  double wall = 0;     // seconds from start to end
  long peak_kb = 0;    // peak resident memory
  std::string printed;
};

ChildRun run_child(const std::vector<std::string>& argv);

// Writes an input with make(path, n) in a child process of its own. A
// measured child is forked from this process and its peak memory counts what
// this process held when it forked: the benchmark itself must stay as small
// as it started, whatever size of input it generates.
bool generate_apart(bool (*make)(const std::string&, int), const std::string& path, int n);
