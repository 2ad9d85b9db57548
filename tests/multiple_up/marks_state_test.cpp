// The marks leave the placed pages as they are: through the multiple-up
// window and each of its engines on the real document object, a page that
// strokes rules without choosing a colour (the PDF default, black, as many
// producers draw rules and frames) prints them black in every cell, with red
// marks of every kind on the sheet. The imposed sheets are parsed with qpdf:
// wherever a page is drawn, no state the sheet set is in force.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

#include "common/measure.h"
#include "common/module1.h"
#include "dialogs/color_picker.h"
#include "multiple_up/ups.h"
#include "platform/pdf/document.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/controls.h"
#include "support/fixtures.h"
#include "support/imposed_pdf.h"
#include "support/shared_state.h"
#include "support/temp_dir.h"

namespace multiple_up {
namespace {

constexpr double kA5W = 419.53, kA5H = 595.28;

class MarksStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_shared_state("pt", 1.0);
    Module1::default_font = "DejaVu Sans";
    Module1::pdfo = pdf::MakeDocument();
    QDir().mkpath(folder);
  }

  void TearDown() override {
    if (window) window->close();
    window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::pdfo.reset();
  }

  QCheckBox* box(const char* name) { return control<QCheckBox>(window, name); }
  QLineEdit* field(const char* name) { return control<QLineEdit>(window, name); }

  TempDir dir;
  QString folder = dir.file("jobs");
  ui::ScriptedDialogs dialogs;
  ups* window = nullptr;
};

TEST_F(MarksStateTest, PagesAreDrawnFromAFreshStateWhateverMarksTheSheetCarries) {
  enum class Engine { kStep, kTurn, kTumble };
  struct Marks {
    const char* name;
    std::function<void(QWidget*)> set;
  };
  const auto tick = [](QWidget* w, const char* name) {
    control<QCheckBox>(w, name)->setChecked(true);
  };
  const auto type = [](QWidget* w, const char* name, const char* text) {
    control<QLineEdit>(w, name)->setText(text);
  };
  // clang-format off
  const Marks marks[] = {
      {"cut and fold marks on every edge", [&](QWidget* w) {
         tick(w, "cut_marks"); tick(w, "inner"); type(w, "fold_h", "1"); type(w, "fold_v", "1"); }},
      {"sheet centre mark", [&](QWidget* w) { tick(w, "sheet_centre"); }},
      {"OPA", [&](QWidget* w) { tick(w, "opa"); }},
      {"L marks", [&](QWidget* w) { tick(w, "lmark"); }},
      {"job description", [&](QWidget* w) { type(w, "job_desc", "[filename] [pageof]"); }},
  };
  // clang-format on
  for (const Engine engine : {Engine::kStep, Engine::kTurn, Engine::kTumble}) {
    for (const Marks& m : marks) {
      SCOPED_TRACE(::testing::Message() << (engine == Engine::kStep   ? "step and repeat, "
                                            : engine == Engine::kTurn ? "work and turn, "
                                                                      : "work and tumble, ")
                                        << m.name);
      if (window) window->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      window = ups::get();
      if (engine == Engine::kTurn) box("turn")->setChecked(true);
      if (engine == Engine::kTumble) box("tumble")->setChecked(true);
      // Two by two A5 cells centred on the sheet, nothing else on it.
      for (const char* name : {"sh_wd", "prt_wd"}) field(name)->setText("1000");
      for (const char* name : {"sh_ht", "prt_ht"}) field(name)->setText("1400");
      for (const char* name : {"cut_marks", "duplex", "opa", "lmark", "sheet_centre"})
        box(name)->setChecked(false);
      field("job_desc")->setText("");
      control<color_picker>(window, "cut_color_picker")->set_color("Red");
      m.set(window);

      const QString in = folder + "/rules.pdf", out = folder + "/rules_ups.pdf";
      ASSERT_TRUE(fixtures::writeRuled(in.toStdString(), 8, kA5W, kA5H));
      dialogs.messages.clear();
      emit control<ui::DropButton>(window, "action_button")->filesDropped({in});
      ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join("|").toStdString();
      ASSERT_TRUE(dialogs.messages.last().startsWith("rules_ups.pdf file created"))
          << dialogs.messages.last().toStdString();
      EXPECT_TRUE(imposed_pdf::pages_drawn_from_a_fresh_state(out));
      EXPECT_TRUE(imposed_pdf::rules_print_black(out, kA5W, kA5H));
    }
  }
}

}  // namespace
}  // namespace multiple_up
