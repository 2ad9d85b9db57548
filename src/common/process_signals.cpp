#include "common/process_signals.h"

#include <csignal>

#include "platform/pdf/output_file.h"

namespace {

extern "C" void on_termination(int signal_number) {
  pdf::remove_pending_output();
  // The handler was reset on entry (SA_RESETHAND): the signal, held until
  // the handler returns, then ends the program with its own default action.
  raise(signal_number);
}

}  // namespace

void set_up_signals() {
  std::signal(SIGXFSZ, SIG_IGN);
  for (const int signal_number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2}) {
    struct sigaction old {};
    if (sigaction(signal_number, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = on_termination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal_number, &action, nullptr);
  }
}
