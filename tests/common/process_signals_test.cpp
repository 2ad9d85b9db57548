// The programs' signal set-up, tried on real child processes: an output
// being written when the process is killed leaves nothing behind, and a
// file-size limit makes a write fail with a message instead of killing the
// program.
#include "common/process_signals.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/text_functions.h"
#include "platform/pdf/document.h"
#include "platform/pdf/output_file.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

// What the mid-write hook does in the child.
int g_signal = 0;
std::string g_folder;
int g_entries_while_writing = 0;  // entries the folder must show mid-write

int CountEntries(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return -1;
  int n = 0;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") ++n;
  }
  closedir(dir);
  return n;
}

void KillMidWrite() {
  // The test must see the file being written the way it means to.
  if (CountEntries(g_folder) != g_entries_while_writing) _exit(5);
  raise(g_signal);
}

// A document whose file is a few hundred kilobytes.
bool StartLargeDocument(pdf::Document& doc, const std::string& out) {
  if (!doc.CreateNewPDF(out)) return false;
  for (int i = 0; i < 300; ++i) {
    if (!doc.Append()) return false;
    for (int j = 0; j < 40; ++j) {
      doc.MoveTo(i + j * 0.37, j * 1.13);
      doc.LineTo(i * 2.5 + j, i * 3.25 - j * 0.71);
    }
    doc.StrokePath();
  }
  return true;
}

struct Folder {
  TempDir dir;
  QString folder = dir.file("jobs");
  QString older = folder + "/brochure_ups.pdf";
  QByteArray older_bytes = "%PDF-1.4 the older output, whole";

  Folder() {
    QDir().mkpath(folder);
    writeAll(older, older_bytes);
  }
};

// Every signal whose default action ends the program, save SIGXFSZ (which
// the programs ignore) and SIGKILL and SIGSTOP (which no handler sees).
std::vector<int> EndingSignals() {
  std::vector<int> ending = {SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                             SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                             SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
  for (int n = SIGRTMIN; n <= SIGRTMAX; ++n) ending.push_back(n);
  return ending;
}

// A sanitizer build reports faults itself: AddressSanitizer handles SIGSEGV,
// SIGBUS and SIGFPE before the program starts, and the program leaves
// signals it finds handled as they are; UndefinedBehaviorSanitizer stops a
// null pointer's use before it faults. Faults are tried in the build that is
// shipped.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

bool FaultsOwnedBySanitizer(int signal) {
  return kSanitized && (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE);
}

void NoCoreDump() {
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
}

// Killed while the output is written, by each signal: the folder holds the
// older output, whole, and nothing else, and the process ended by that
// signal. With unnamed files nothing of the new output ever had a name; in
// the named fallback the handlers remove it (a kill that cannot be caught is
// left out there: no handler runs), for a crash (SIGSEGV, SIGBUS, SIGABRT and
// the like) as for a request to end.
TEST(ProcessSignals, AKilledWriteLeavesOnlyTheOlderOutput) {
  struct Case {
    int signal;
    bool unnamed;
  };
  std::vector<Case> cases = {{SIGTERM, true}, {SIGINT, true},  {SIGHUP, true},
                             {SIGQUIT, true}, {SIGKILL, true}, {SIGSEGV, true}};
  for (const int signal : EndingSignals()) cases.push_back({signal, false});
  for (const Case& c : cases) {
    if (FaultsOwnedBySanitizer(c.signal)) continue;
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.unnamed ? ", unnamed" : ", named"));
    Folder f;
    const int status = child_process::run([&] {
      NoCoreDump();
      set_up_signals();
      pdf::testing::set_unnamed_outputs(c.unnamed);
      g_signal = c.signal;
      g_folder = f.folder.toStdString();
      g_entries_while_writing = c.unnamed ? 1 : 2;
      pdf::testing::set_mid_write_hook(64 * 1024, KillMidWrite);
      auto doc = pdf::MakeDocument();
      if (!StartLargeDocument(*doc, f.older.toStdString())) return 3;
      doc->CloseFile();
      return 4;  // the hook never ran
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << child_process::describe(status);
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_EQ(entriesOf(f.folder), QStringList{"brochure_ups.pdf"});
    EXPECT_EQ(readAll(f.older), f.older_bytes);
  }
}

// Real crashes while the output is written under its hidden name: the
// temporary is removed, and the process ends as the crash would have ended
// it without the handlers, by the same signal, with a core dump exactly when
// one is made without them. Where the system writes cores as files in the
// current folder, both processes may dump theirs (of a few kilobytes: no
// memory goes into them) into a folder of the test's: where the one without
// handlers does, the other must. Elsewhere (a core handler program) no core
// is asked for.
int g_crash = 0;
volatile int g_deepest = INT_MAX;  // never reached: the stack ends first

int Overflow(int n) {
  volatile char frame[4096];
  frame[n % sizeof frame] = static_cast<char>(n);
  if (n == g_deepest) return 0;
  return Overflow(n + 1) + frame[(n + 1) % sizeof frame];
}

void CrashMidWrite() {
  if (CountEntries(g_folder) != g_entries_while_writing) _exit(5);
  volatile int* volatile nowhere = nullptr;
  switch (g_crash) {
    case 0: abort();
    case 1: *nowhere = 1; break;
    case 2: Overflow(0); break;
  }
  _exit(6);  // no crash
}

bool CoresAreFilesHere() {
  QFile pattern("/proc/sys/kernel/core_pattern");
  if (!pattern.open(QIODevice::ReadOnly)) return false;
  const QByteArray p = pattern.readAll().trimmed();
  return !p.isEmpty() && !p.startsWith('|') && !p.contains('/');
}

TEST(ProcessSignals, ACrashRemovesTheTemporaryAndEndsAsTheCrash) {
  struct Case {
    const char* what;
    int crash;
    int signal;
  };
  const Case cases[] = {
      {"abort()", 0, SIGABRT},
      {"a write through a null pointer", 1, SIGSEGV},
      {"a stack overflow", 2, SIGSEGV},
  };
  const bool cores_here = CoresAreFilesHere();
  for (const Case& c : cases) {
    if (kSanitized && c.signal != SIGABRT) continue;
    SCOPED_TRACE(c.what);
    int statuses[2] = {};
    int core_files[2] = {};
    for (const bool handled : {false, true}) {
      Folder f;
      QTemporaryDir cores;
      statuses[handled] = child_process::run([&] {
        if (cores_here) {
          const rlimit any_core{RLIM_INFINITY, RLIM_INFINITY};
          if (setrlimit(RLIMIT_CORE, &any_core) != 0) NoCoreDump();
          QFile filter("/proc/self/coredump_filter");
          if (filter.open(QIODevice::WriteOnly)) filter.write("0");
          filter.close();
          if (chdir(QFile::encodeName(cores.path()).constData()) != 0) return 7;
        } else {
          NoCoreDump();
        }
        // A stack of a known size overflows soon, whatever the limit was.
        const rlimit stack{8 << 20, 8 << 20};
        setrlimit(RLIMIT_STACK, &stack);
        if (handled) set_up_signals();
        pdf::testing::set_unnamed_outputs(false);
        g_crash = c.crash;
        g_folder = f.folder.toStdString();
        g_entries_while_writing = 2;
        pdf::testing::set_mid_write_hook(64 * 1024, CrashMidWrite);
        auto doc = pdf::MakeDocument();
        if (!StartLargeDocument(*doc, f.older.toStdString())) return 3;
        doc->CloseFile();
        return 4;  // the hook never ran
      });
      const int status = statuses[handled];
      SCOPED_TRACE(handled ? "handled" : "as without the handlers");
      ASSERT_TRUE(WIFSIGNALED(status)) << child_process::describe(status);
      EXPECT_EQ(WTERMSIG(status), c.signal);
      if (handled) {
        EXPECT_EQ(entriesOf(f.folder), QStringList{"brochure_ups.pdf"});
      }
      EXPECT_EQ(readAll(f.older), f.older_bytes);
      core_files[handled] = int(entriesOf(cores.path()).size());
    }
    EXPECT_EQ(bool(WCOREDUMP(statuses[1])), bool(WCOREDUMP(statuses[0])));
    EXPECT_EQ(core_files[1], core_files[0]);
    if (cores_here && WCOREDUMP(statuses[0])) {
      EXPECT_EQ(core_files[1], 1);
    }
  }
}

// What was not at its default action when the program started is left as it
// was: a signal ignored (nohup ignores SIGHUP), one with a handler of its own
// and a stack for handlers (as a sanitizer sets them up before the program
// runs).
extern "C" void OwnHandler(int) {}

TEST(ProcessSignals, SignalsSetUpBeforeTheProgramAreLeftAsTheyWere) {
  const int status = child_process::run([] {
    signal(SIGHUP, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
    signal(SIGSEGV, OwnHandler);
    static char own_stack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = own_stack;
    stack.ss_size = sizeof own_stack;
    if (sigaltstack(&stack, nullptr) != 0) return 3;
    set_up_signals();
    struct sigaction action {};
    sigaction(SIGHUP, nullptr, &action);
    if (action.sa_handler != SIG_IGN) return 4;
    sigaction(SIGPIPE, nullptr, &action);
    if (action.sa_handler != SIG_IGN) return 5;
    sigaction(SIGSEGV, nullptr, &action);
    if (action.sa_handler != OwnHandler) return 6;
    sigaction(SIGTERM, nullptr, &action);  // at its default before: now caught
    if (action.sa_handler == SIG_DFL) return 7;
    if (sigaltstack(nullptr, &stack) != 0 || stack.ss_sp != own_stack) return 8;
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(status)) << child_process::describe(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The program runs many threads, and a termination signal sent to it is
// handled on any of them that does not hold it. Here the writing thread
// holds it, so another thread handles it the moment a temporary file of the
// output has a name (made, linked in, or copied into where an unnamed file
// cannot be linked in): that file is removed all the same.
void KillOnAnotherThread() {
  if (CountEntries(g_folder) != g_entries_while_writing) _exit(5);
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, g_signal);
  pthread_sigmask(SIG_BLOCK, &term, nullptr);
  kill(getpid(), g_signal);
  // The other thread's handler ends the process; nothing here goes on.
  for (;;) pause();
}

TEST(ProcessSignals, AKillHandledOnAnotherThreadLeavesOnlyTheOlderOutput) {
  struct Case {
    const char* name;
    bool unnamed;
    bool link_in_fails;
  };
  const Case cases[] = {
      {"linked in", true, false},
      {"named", false, false},
      {"copied, not linked in", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder f;
    const int status = child_process::run([&] {
      set_up_signals();
      // Threads that take signals: they wait on a pipe nobody writes to.
      int never[2];
      if (pipe(never) != 0) return 6;
      std::vector<std::thread> others;
      for (int i = 0; i < 10; ++i) {
        others.emplace_back([fd = never[0]] {
          char byte;
          while (read(fd, &byte, 1) != 0) {
          }
        });
      }
      for (std::thread& t : others) t.detach();
      pdf::testing::set_unnamed_outputs(c.unnamed);
      pdf::testing::set_link_in_fails(c.link_in_fails);
      g_signal = SIGTERM;
      g_folder = f.folder.toStdString();
      g_entries_while_writing = 2;
      pdf::testing::set_named_hook(KillOnAnotherThread);
      auto doc = pdf::MakeDocument();
      if (!StartLargeDocument(*doc, f.older.toStdString())) return 3;
      doc->CloseFile();
      return 4;  // the hook never ran
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << child_process::describe(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(entriesOf(f.folder), QStringList{"brochure_ups.pdf"});
    EXPECT_EQ(readAll(f.older), f.older_bytes);
  }
}

// A data file's save killed the moment its temporary file has a name (the
// finished file linked in, or in the named fallback the file being written):
// a signal the program catches (every one that ends it but SIGKILL, a crash
// too) leaves the older file and nothing else; a
// SIGKILL, which no handler sees, leaves the older file and that temporary,
// whole, under a hidden name that only this program makes (the uninstaller
// removes such names from the data folder, so the pattern must hold).
TEST(ProcessSignals, AKilledDataFileSaveLeavesAtMostItsOwnTemporary) {
  struct Case {
    int signal;
    bool unnamed;
  };
  const Case cases[] = {
      {SIGTERM, true},   {SIGTERM, false}, {SIGPIPE, true},  {SIGPIPE, false},
      {SIGXCPU, false},  {SIGSEGV, true},  {SIGSEGV, false}, {SIGABRT, false},
      {SIGRTMAX, false}, {SIGKILL, true},  {SIGKILL, false},
  };
  const QRegularExpression own(
      QRegularExpression::anchoredPattern(R"(\.pref\.txt\.trelm-tmp\.[A-Za-z0-9]{6})"));
  for (const Case& c : cases) {
    if (FaultsOwnedBySanitizer(c.signal)) continue;
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.unnamed ? ", unnamed" : ", named"));
    Folder f;
    const QString data = f.folder + "/pref.txt";
    ASSERT_TRUE(writeAll(data, "pref_unit~mm\n"));
    const int status = child_process::run([&] {
      NoCoreDump();
      set_up_signals();
      pdf::testing::set_unnamed_outputs(c.unnamed);
      g_signal = c.signal;
      g_folder = f.folder.toStdString();
      g_entries_while_writing = 3;
      pdf::testing::set_named_hook(KillMidWrite);
      write_whole_file(data, "pref_unit~in\n");
      return 4;  // the hook never ran
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << child_process::describe(status);
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_EQ(readAll(data), "pref_unit~mm\n");
    QStringList left = entriesOf(f.folder);
    left.removeOne("brochure_ups.pdf");
    left.removeOne("pref.txt");
    if (c.signal != SIGKILL) {
      EXPECT_EQ(left, QStringList());
      continue;
    }
    ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
    EXPECT_TRUE(own.match(left[0]).hasMatch()) << left[0].toStdString();
    if (c.unnamed) {
      EXPECT_EQ(readAll(f.folder + "/" + left[0]), "pref_unit~in\n");
    }
  }
}

// Under a file-size limit the write of an imposed PDF fails like a full disk:
// the process lives on, the failure is reported, the older output is whole
// and no temporary file is left.
TEST(ProcessSignals, AWriteLimitFailsTheOutputInsteadOfKillingTheProgram) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    Folder f;
    const int status = child_process::run(
        [&] {
          set_up_signals();
          pdf::testing::set_unnamed_outputs(unnamed);
          auto doc = pdf::MakeDocument();
          if (!StartLargeDocument(*doc, f.older.toStdString())) return 3;
          if (doc->CloseFile()) return 4;
          const std::string why = doc->LastError();
          return why.find("cannot be written") != std::string::npos &&
                         why.find("File too large") != std::string::npos
                     ? 0
                     : 5;
        },
        16 * 1024);
    ASSERT_TRUE(WIFEXITED(status)) << child_process::describe(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(entriesOf(f.folder), QStringList{"brochure_ups.pdf"});
    EXPECT_EQ(readAll(f.older), f.older_bytes);
  }
}

// The routine every data file is saved with, under a file-size limit: a
// failure with the system's reason, the old file whole, no temporary file.
TEST(ProcessSignals, AWriteLimitFailsADataFileSave) {
  Folder f;
  const QString data = f.folder + "/defaults.txt";
  ASSERT_TRUE(writeAll(data, "the old defaults\n"));
  const int status = child_process::run(
      [&] {
        set_up_signals();
        QString error;
        if (write_whole_file(data, QByteArray(64 * 1024, 'x'), &error)) return 4;
        return error.contains("File too large") ? 0 : 5;
      },
      16 * 1024);
  ASSERT_TRUE(WIFEXITED(status)) << child_process::describe(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(entriesOf(f.folder), (QStringList{"brochure_ups.pdf", "defaults.txt"}));
  EXPECT_EQ(readAll(data), "the old defaults\n");
}

}  // namespace
