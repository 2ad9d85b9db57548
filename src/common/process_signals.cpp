#include "common/process_signals.h"

#include <csignal>
#include <vector>

#include "platform/pdf/output_file.h"

namespace {

extern "C" void on_ending_signal(int signal_number) {
  pdf::remove_pending_output();
  // The handler was reset on entry (SA_RESETHAND): the signal, held until
  // the handler returns, then ends the program with its own default action.
  // A crash so ends as that crash, its core dumped (where the limits allow)
  // with the state of the thread at the fault, to which the handler returns.
  raise(signal_number);
}

// Every signal whose default action ends the program, by terminating it or
// by dumping its core. The others stop, continue or are ignored by default;
// SIGKILL and SIGSTOP cannot be caught, and SIGXFSZ is ignored.
std::vector<int> ending_signals() {
  std::vector<int> ending = {
      SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV,
      SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGSYS,
#ifdef SIGSTKFLT
      SIGSTKFLT,
#endif
#ifdef SIGPWR
      SIGPWR,
#endif
  };
  for (int n = SIGRTMIN; n <= SIGRTMAX; ++n) ending.push_back(n);
  return ending;
}

// A stack overflow leaves no stack for a handler to run on: the thread that
// sets the signals up (the main thread, which runs every job) gets a stack of
// its own for them, unless something (a sanitizer) gave it one first.
void give_handlers_a_stack() {
  static char handler_stack[64 * 1024];
  stack_t old{};
  if (sigaltstack(nullptr, &old) != 0 || !(old.ss_flags & SS_DISABLE)) return;
  stack_t stack{};
  stack.ss_sp = handler_stack;
  stack.ss_size = sizeof handler_stack;
  sigaltstack(&stack, nullptr);
}

}  // namespace

void set_up_signals() {
  std::signal(SIGXFSZ, SIG_IGN);
  give_handlers_a_stack();
  for (const int signal_number : ending_signals()) {
    struct sigaction old {};
    if (sigaction(signal_number, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigaction(signal_number, &action, nullptr);
  }
}
