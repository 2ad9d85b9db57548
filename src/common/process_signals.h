// How the programs meet signals, set once at start-up.
#pragma once

// A write limit (SIGXFSZ, as `ulimit -f` sets it) no longer kills the
// program: the write fails with EFBIG and is reported as a full disk is, and
// no unsaved preset or window setting is lost. A termination signal (HUP,
// INT, QUIT, TERM, ALRM, USR1, USR2) first removes the temporary file of an
// output or a data file being written, then ends the program as it would
// have. Signals that were ignored when the program started (nohup) stay
// ignored.
void set_up_signals();
