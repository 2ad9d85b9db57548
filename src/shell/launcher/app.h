// The application object: a QApplication that carries the program's version.
#pragma once

#include <QApplication>

class App : public QApplication {
  Q_OBJECT
 public:
  static constexpr int MajorVersion = 1;
  static constexpr int MinorVersion = 0;
  static constexpr int BugVersion = 0;
  // 3: a final release; any other stage is a beta.
  static constexpr int StageCode = 3;

  App(int& argc, char** argv);
};
