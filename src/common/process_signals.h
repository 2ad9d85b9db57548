// How the programs meet signals, set once at start-up.
#pragma once

// A write limit (SIGXFSZ, as `ulimit -f` sets it) no longer kills the
// program: the write fails with EFBIG and is reported as a full disk is, and
// no unsaved preset or window setting is lost. Every other signal whose
// default action ends the program (HUP, INT, QUIT, ILL, TRAP, ABRT, BUS, FPE,
// USR1, SEGV, USR2, PIPE, ALRM, TERM, STKFLT, XCPU, VTALRM, PROF, IO, PWR,
// SYS and the real-time signals) first removes the temporary file of an
// output or a data file being written, then ends the program as it would
// have, with a core dump where that is the signal's action. The main thread
// gets a stack for the handlers, so that a stack overflow there is handled
// too. Signals that were not at their default action when the program
// started (ignored under nohup, or caught by a sanitizer) are left as they
// were.
void set_up_signals();
