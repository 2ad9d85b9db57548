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
