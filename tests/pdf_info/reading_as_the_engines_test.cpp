// PDF INFO reads a file as the engines do: reading the pages costs the pages
// and nodes of the file in PDF INFO and in every engine alike.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "booklet/booklet_job.h"
#include "multiple_up/step_repeat.h"
#include "multiple_up/tumble.h"
#include "multiple_up/turn.h"
#include "pdf_info/pdf_info.h"
#include "platform/pdf/document.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "single_copy/single_job.h"
#include "support/controls.h"
#include "support/drops.h"
#include "support/fixtures.h"
#include "support/shared_state.h"
#include "support/temp_dir.h"

namespace {

// Each engine on a sheet of 1200 x 1200 points without marks.
struct Engine {
  const char* name;
  std::function<bool(const QString& in, pdf::Document& doc)> run;
};

multiple_up::UpsJob ups_job(const QString& in) {
  multiple_up::UpsJob job;
  job.pdf_in = in;
  job.sh_wd = job.prt_wd = job.sh_ht = job.prt_ht = "1200";
  job.cut_marks = job.duplex = false;
  return job;
}

template <auto write>
bool multiple_up_run(const QString& in, pdf::Document& doc) {
  imposition::NoRunDisplay display;
  multiple_up::UpsResult result;
  return write(ups_job(in), doc, display, result);
}

bool single_run(const QString& in, pdf::Document& doc) {
  single::SingleJob job;
  job.pdf_in = in;
  job.sh_wd = job.prt_wd = job.sh_ht = job.prt_ht = "1200";
  job.cut_marks = false;
  single::NoSingleRunDisplay display;
  single::SingleResult result;
  return single::write_pdf(job, doc, display, result);
}

template <auto write>
bool booklet_run(const QString& in, pdf::Document& doc) {
  booklet::BookletJob job;
  job.pdf_in = in;
  booklet::NoBookletDisplay display;
  booklet::BookletResult result;
  return write(job, doc, display, result);
}

const Engine kEngines[] = {
    {"step and repeat", multiple_up_run<multiple_up::write_pdf>},
    {"work and turn", multiple_up_run<multiple_up::write_turn>},
    {"work and tumble", multiple_up_run<multiple_up::write_tumble>},
    {"single copy", single_run},
    {"booklet, Hor", booklet_run<booklet::write_pdf_hor>},
    {"booklet, Ver", booklet_run<booklet::write_pdf_ver>},
};

class ReadingAsTheEngines : public ::testing::Test {
 protected:
  void SetUp() override {
    set_shared_state("pt", 1.0);
    Module1::pdfo = pdf::MakeDocument();
  }
  void TearDown() override {
    if (pdf_info* w = pdf_info::existing()) delete w;
    Module1::reset_state();
  }

  // What the PDF INFO window shows for the file dropped on it.
  QStringList info_shows(const QString& path) {
    ui::ScriptedDialogs dialogs;
    pdf_info* w = pdf_info::get();
    control<ui::DropButton>(w, "action_button")->simulateDrop(drag_of({path}).get());
    delete w;
    return dialogs.messages;
  }

  TempDir dir;
  QString in = dir.file("in.pdf");
};

// The pages of the file hang below a chain of page tree nodes that hand down
// nothing; their media box, /Rotate and resources come from the root above.
// The 900 nodes more of the longer chain cost a few looks each, not a few
// for every page.
TEST_F(ReadingAsTheEngines, ReadingThePagesCostsThePagesAndNodesOfTheFile) {
  const int pages = 100;
  const auto reads_for = [&](const std::function<void(pdf::Document&)>& read) {
    std::vector<std::size_t> reads;
    for (int chain : {0, 900}) {
      EXPECT_TRUE(fixtures::writePagesUnderChain(in.toStdString(), pages, chain));
      pdf::Document& doc = *Module1::pdfo;
      const std::size_t before = doc.PageTreeReads();
      read(doc);
      reads.push_back(doc.PageTreeReads() - before);
    }
    return reads[1] - reads[0];
  };
  const std::size_t info =
      reads_for([&](pdf::Document&) { EXPECT_EQ(info_shows(in), QStringList()); });
  EXPECT_LE(info, 5u * 900) << "PDF INFO";
  for (const Engine& engine : kEngines) {
    SCOPED_TRACE(engine.name);
    const std::size_t reads = reads_for([&](pdf::Document& doc) {
      ui::ScriptedDialogs dialogs;
      dialogs.answers.assign(4, true);
      EXPECT_TRUE(engine.run(in, doc)) << dialogs.messages.join(" | ").toStdString();
    });
    EXPECT_LE(reads, 5u * 900);
  }
}

}  // namespace
