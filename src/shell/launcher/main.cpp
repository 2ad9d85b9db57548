// trelm_layout: the launcher of the imposition modules.
#include "common/memory_tuning.h"
#include "common/process_signals.h"
#include "shell/launcher/app.h"
#include "shell/launcher/main_menu.h"
#include "shell/menu_bar.h"
#include "window_kit/file_types.h"

// Prepares signals, memory and file types before the application object exists, then builds the
// launcher; a failed start-up returns 1, otherwise the event loop runs.
int main(int argc, char** argv) {
  set_up_signals();
  keep_freed_memory();
  FileTypes1::types();
  App app(argc, argv);
  MenuBar1::instance();
  main_menu launcher;
  if (launcher.startFailed()) return 1;
  launcher.show();
  return app.exec();
}
