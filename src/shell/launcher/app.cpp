/*
 * Names the application and sets its version from the constants, for example 1.0.0.
 */
#include "shell/launcher/app.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("TRELM RIVIVO");
  setApplicationVersion(QString("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(BugVersion));
  setQuitOnLastWindowClosed(true);
}
