// Quitting while the viewer of an output is open, from any module and by
// every way out: the program ends at once and well, shows nothing once its
// windows are gone, and leaves the viewer open, in a session of its own (a
// hang-up of the program's session does not reach it).
#include <QProcess>
#include <QStringList>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/fake_launcher.h"
#include "support/temp_dir.h"

namespace {

TEST(QuitWithViewer, TheProgramEndsWellAndTheViewerStaysOpen) {
  struct Case {
    const char* way;
    int module;  // the launcher's button index
  };
  // Every way out, and between them every module that writes an output.
  const Case cases[] = {
      {"quit-button", 1},      {"close-box", 3}, {"windows-open", 2},
      {"application-quit", 1}, {"wait", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    TempDir tmp;
    const QString pdf = tmp.file("job_ups.pdf");
    writeAll(pdf, "%PDF-1.4\n");
    // Where the desktop is unknown to it, xdg-open runs the viewer itself and
    // ends when the viewer does: here the launcher stays until released.
    FakeLauncher viewer(tmp.file("bin"), 4, true);

    QProcess program;
    program.setProgram(TRELM_QUIT_WITH_VIEWER);
    program.setArguments({c.way, QString::number(c.module), pdf, viewer.file("pid")});
    // A process group of its own, as a terminal gives a program it starts.
    program.setChildProcessModifier([] { setpgid(0, 0); });
    program.start();
    ASSERT_TRUE(program.waitForStarted());
    const pid_t viewer_pid = viewer.pid();
    ASSERT_GT(viewer_pid, 0);
    // The session ends: its terminal hangs up its foreground process group.
    if (QString(c.way) == "wait") kill(-static_cast<pid_t>(program.processId()), SIGHUP);
    if (!program.waitForFinished(60000)) {
      program.kill();
      program.waitForFinished();
      FAIL() << "the program did not end";
    }
    const QString out = program.readAllStandardOutput();
    const QString err = program.readAllStandardError();
    SCOPED_TRACE(("stdout: " + out + "\nstderr: " + err).toStdString());
    if (QString(c.way) == "wait") {
      EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
      EXPECT_EQ(program.exitCode(), SIGHUP);
    } else {
      EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(program.exitCode(), 0);
    }
    EXPECT_FALSE(err.contains("QProcess: Destroyed"));
    EXPECT_FALSE(err.contains("QWidget: Must construct"));
    EXPECT_FALSE(out.contains("message: "));
    EXPECT_TRUE(processRuns(viewer_pid));
    EXPECT_EQ(getsid(viewer_pid), viewer_pid);
    viewer.releaseAndWait(viewer_pid);
    EXPECT_FALSE(processRuns(viewer_pid));
  }
}

}  // namespace
