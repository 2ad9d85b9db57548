// trelm_layout_uninstall: removes the data files of TRELM RIVIVO after asking.
#include <QApplication>
#include <csignal>

#include "uninstaller/uninstall.h"

namespace {

// The application object; it adds nothing of its own.
class App : public QApplication {
 public:
  App(int& argc, char** argv) : QApplication(argc, argv) {}
};

}  // namespace

int main(int argc, char** argv) {
  // Under a write limit a write fails (EFBIG) instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  App app(argc, argv);
  uninstall window;
  window.show();
  return app.exec();
}
