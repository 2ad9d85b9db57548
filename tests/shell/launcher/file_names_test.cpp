// Input names at the edges of what a file system takes, through every engine
// from a drop on its window to the folder beside the input: a name whose
// output is still legal imposes, an output name over the limit is refused
// for what it is before anything is done, and a name that is not UTF-8 text
// is refused with the true reason.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <algorithm>
#include <climits>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "booklet/centre_pin.h"
#include "common/module1.h"
#include "multiple_up/ups.h"
#include "platform/pdf/document.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "single_copy/single_copy.h"
#include "support/controls.h"
#include "support/fixtures.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"
#include "window_kit/logo.h"

namespace {

// The entries of a folder as the system names them (Qt leaves out names
// that are not UTF-8 text).
std::vector<std::string> RawEntries(const QString& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(QFile::encodeName(folder).constData());
  if (!dir) return names;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

struct Engine {
  const char* name;
  std::function<QWidget*()> open;
  std::string suffix;
};

class FileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset_state();
    Module1::pref_unit = "mm";
    Module1::size_tol = 1.0;
    Module1::default_font = "DejaVu Sans";
    Module1::pdfo = pdf::MakeDocument();
    logo::setSearchFolders({dir.file("no-logo")});
    dialogs.answers.assign(16, true);
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::pdfo.reset();
    Module1::reset_state();
    logo::setSearchFolders({});
  }

  // Drops the input on the engine's window, as a user does, and closes it.
  void impose(const Engine& engine, const std::string& input) {
    QWidget* window = engine.open();
    emit control<ui::DropButton>(window, "action_button")
        ->filesDropped({QFile::decodeName(QByteArray::fromStdString(input))});
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  TempDir dir;
  ui::ScriptedDialogs dialogs;
};

const Engine kEngines[] = {
    {"step and repeat", [] { return static_cast<QWidget*>(ups::get()); }, "_ups.pdf"},
    {"single copy", [] { return static_cast<QWidget*>(single_copy::get()); }, "_single.pdf"},
    {"booklet", [] { return static_cast<QWidget*>(centre_pin::get()); }, "_imposed.pdf"},
};

// An input of 245 characters: the output's name is legal (at most 253), the
// temporary name of an output 8 characters longer than that would not be.
TEST_F(FileNames, ALongInputNameImposes) {
  for (const Engine& engine : kEngines) {
    SCOPED_TRACE(engine.name);
    const QString folder = dir.file(engine.name);
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string base(241, 'n');
    const std::string input = folder.toStdString() + "/" + base + ".pdf";
    ASSERT_TRUE(fixtures::writeUniform(input, 4));
    dialogs.messages.clear();
    impose(engine, input);
    EXPECT_EQ(RawEntries(folder), (std::vector<std::string>{base + ".pdf", base + engine.suffix}))
        << dialogs.messages.join(" | ").toStdString();
  }
}

TEST_F(FileNames, AnOutputNameOverTheLimitIsRefusedForWhatItIs) {
  for (const Engine& engine : kEngines) {
    SCOPED_TRACE(engine.name);
    const QString folder = dir.file(engine.name);
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string base(248, 'n');  // the input's name has 252 bytes
    const std::string input = folder.toStdString() + "/" + base + ".pdf";
    ASSERT_TRUE(fixtures::writeUniform(input, 4));
    dialogs.messages.clear();
    impose(engine, input);
    const std::string output = base + engine.suffix;
    EXPECT_EQ(dialogs.messages,
              QStringList{QString::fromStdString(
                  "Unable to write " + output +
                  "\nThe name of the output is too long: " + std::to_string(output.size()) +
                  " bytes, where at most 255 are allowed. Shorten "
                  "the name of the input.")});
    EXPECT_EQ(RawEntries(folder), std::vector<std::string>{base + ".pdf"});
  }
}

TEST_F(FileNames, AnOutputPathOverTheLimitIsRefusedWithTheLimit) {
  for (const Engine& engine : kEngines) {
    SCOPED_TRACE(engine.name);
    // Folders deep enough that the input's path has PATH_MAX - 2 bytes: the
    // input can be read, its output's path is longer than any path can be.
    const std::size_t input_bytes = PATH_MAX - 2;
    const std::string input =
        pathOfLength(dir.file(engine.name), input_bytes, ".pdf").toStdString();
    const std::string folder = input.substr(0, input.rfind('/'));
    const std::string base = input.substr(folder.size() + 1, input.size() - folder.size() - 1 - 4);
    ASSERT_EQ(input.size(), input_bytes);
    ASSERT_TRUE(fixtures::writeUniform(input, 4));
    dialogs.messages.clear();
    impose(engine, input);
    const std::string output = base + engine.suffix;
    const std::size_t output_bytes = folder.size() + 1 + output.size();
    EXPECT_EQ(dialogs.messages,
              QStringList{QString::fromStdString(
                  "Unable to write " + output + "\nThe path of the output is too long: " +
                  std::to_string(output_bytes) + " bytes, where at most " +
                  std::to_string(PATH_MAX - 1) +
                  " are allowed. Move the input to a folder with a shorter path.")});
    EXPECT_EQ(RawEntries(QString::fromStdString(folder)), std::vector<std::string>{base + ".pdf"});
  }
}

// Outputs whose paths have up to the most bytes that message names impose,
// and the output is opened when the preferences ask for it: the temporary
// file's longer name never makes a path too long.
TEST_F(FileNames, AnOutputPathUpToTheLimitImposes) {
  Module1::view_imposed = true;
  for (const Engine& engine : kEngines) {
    for (const std::size_t output_bytes : {std::size_t(PATH_MAX - 8), std::size_t(PATH_MAX - 1)}) {
      SCOPED_TRACE(std::string(engine.name) + ", " + std::to_string(output_bytes) + " bytes");
      const std::size_t input_bytes = output_bytes - (engine.suffix.size() - 4);
      const std::string input =
          pathOfLength(dir.file(QString("%1 %2").arg(engine.name).arg(output_bytes)), input_bytes,
                       ".pdf")
              .toStdString();
      const std::string folder = input.substr(0, input.rfind('/'));
      const std::string base =
          input.substr(folder.size() + 1, input.size() - folder.size() - 1 - 4);
      const std::string output = folder + "/" + base + engine.suffix;
      ASSERT_EQ(output.size(), output_bytes);
      ASSERT_TRUE(fixtures::writeUniform(input, 4));
      dialogs.messages.clear();
      dialogs.opened_with_default_app.clear();
      impose(engine, input);
      EXPECT_EQ(RawEntries(QString::fromStdString(folder)),
                (std::vector<std::string>{base + ".pdf", base + engine.suffix}))
          << dialogs.messages.join(" | ").toStdString();
      EXPECT_EQ(dialogs.opened_with_default_app, QStringList{QString::fromStdString(output)});
    }
  }
}

TEST_F(FileNames, ANameThatIsNotUtf8TextIsRefusedWithTheReason) {
  for (const Engine& engine : kEngines) {
    SCOPED_TRACE(engine.name);
    const QString folder = dir.file(engine.name);
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string input = folder.toStdString() + "/caf\xe9.pdf";  // Latin-1
    ASSERT_TRUE(fixtures::writeUniform(input, 4));
    dialogs.messages.clear();
    impose(engine, input);
    EXPECT_EQ(dialogs.messages,
              QStringList{"Unable to read caf\uFFFD.pdf\nThe file's name is not valid UTF-8 text, "
                          "so it cannot be opened. Rename the file and try again."});
    EXPECT_EQ(RawEntries(folder), std::vector<std::string>{"caf\xe9.pdf"});
    unlink(input.c_str());  // Qt cannot name it to remove it with the folder
  }
}

}  // namespace
