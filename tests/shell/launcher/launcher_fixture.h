// Each launcher test starts from the program-start state, with its own data
// folder (XDG_DATA_HOME in a temporary folder), scripted dialogs and no logo.
// The tests reach the window's controls by their names (support/controls.h).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

#include "common/module1.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/launcher/main_menu.h"
#include "support/controls.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"
#include "window_kit/logo.h"

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset_state();
    logo::setSearchFolders({dir.file("no-logo")});
  }
  void TearDown() override {
    launcher.reset();
    Module1::reset_state();
    logo::setSearchFolders({});
  }

  // Runs the start-up: builds the launcher window.
  main_menu& start() {
    launcher = std::make_unique<main_menu>();
    return *launcher;
  }
  // A file in the data folder.
  QString data(const QString& name) const { return QDir(dir.dataFolder()).filePath(name); }
  // Writes a preferences file before the start.
  void writePrefs(const QByteArray& bytes) {
    QDir().mkpath(dir.dataFolder());
    ASSERT_TRUE(writeAll(data("pref.txt"), bytes));
  }

  TempDir dir;
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<main_menu> launcher;
};
