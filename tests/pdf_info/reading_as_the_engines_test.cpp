// What PDF INFO shows of a file is what the engines do with it: a file that
// every engine refuses on opening it or reading its pages, PDF INFO refuses
// with the same words, through the engines and through the windows alike; a
// file they read, PDF INFO reads; and reading the pages costs the pages and
// nodes of the file in PDF INFO and in every engine alike. A page the engines
// cannot copy is named as the input's, before any question is asked.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "booklet/booklet_job.h"
#include "booklet/centre_pin.h"
#include "multiple_up/step_repeat.h"
#include "multiple_up/tumble.h"
#include "multiple_up/turn.h"
#include "multiple_up/ups.h"
#include "pdf_info/pdf_info.h"
#include "platform/pdf/document.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "single_copy/single_copy.h"
#include "single_copy/single_job.h"
#include "support/controls.h"
#include "support/drops.h"
#include "support/fixtures.h"
#include "support/input_changed_during_job.h"
#include "support/shared_state.h"
#include "support/temp_dir.h"
#include "support/write_limits.h"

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

// Each window that imposes, as the user starts it on a file picked in its
// file chooser (a drop lets only regular files through), on a sheet of 2000
// x 2000 points where it has one (its margins and marks as it opens); the
// window is closed after the job.
struct JobWindow {
  const char* name;
  std::function<void(const QString& in, ui::ScriptedDialogs& dialogs)> run;
};

template <class W>
void start_job(W* w, const QString& in, ui::ScriptedDialogs& dialogs) {
  dialogs.chosen_files.push_back({in});
  click(w, "action_button");
  delete w;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class W>
W* on_square_sheet(W* w) {
  for (const char* field : {"sh_wd", "prt_wd", "sh_ht", "prt_ht"})
    control<QLineEdit>(w, field)->setText("2000");
  return w;
}

// The multiple-up window with the box of its engine ticked (none: step and
// repeat), and the booklet window in a direction (0 Hor, 1 Ver).
auto ups_window(const char* box) {
  return [box](const QString& in, ui::ScriptedDialogs& dialogs) {
    ups* w = on_square_sheet(ups::get());
    if (box != nullptr) control<QCheckBox>(w, box)->setChecked(true);
    start_job(w, in, dialogs);
  };
}

auto booklet_window(int direction) {
  return [direction](const QString& in, ui::ScriptedDialogs& dialogs) {
    centre_pin* w = centre_pin::get();
    member<QRadioButton>(w, "hor", direction)->setChecked(true);
    start_job(w, in, dialogs);
  };
}

const JobWindow kJobWindows[] = {
    {"multiple-up window, step and repeat", ups_window(nullptr)},
    {"multiple-up window, work and turn", ups_window("turn")},
    {"multiple-up window, work and tumble", ups_window("tumble")},
    {"single-copy window",
     [](const QString& in, ui::ScriptedDialogs& dialogs) {
       start_job(on_square_sheet(single_copy::get()), in, dialogs);
     }},
    {"booklet window, Hor", booklet_window(0)},
    {"booklet window, Ver", booklet_window(1)},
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

  // What the PDF INFO window shows for the file dropped on it: its
  // messages, and its summary in *summary.
  QStringList info_shows(const QString& path, QString* summary = nullptr) {
    ui::ScriptedDialogs dialogs;
    pdf_info* w = pdf_info::get();
    control<ui::DropButton>(w, "action_button")->simulateDrop(drag_of({path}).get());
    if (summary) *summary = control<QTextEdit>(w, "content")->toPlainText();
    delete w;
    return dialogs.messages;
  }
  // Runs `run` with doc as the program's document object, which the windows
  // run their jobs on.
  static void on_program_document(std::unique_ptr<pdf::Document>& doc,
                                  const std::function<void()>& run) {
    std::swap(Module1::pdfo, doc);
    run();
    std::swap(Module1::pdfo, doc);
  }
  // What the engine shows for the file, answering Yes to its questions.
  static QStringList engine_shows(const Engine& engine, const QString& path, pdf::Document& doc) {
    ui::ScriptedDialogs dialogs;
    dialogs.answers.assign(4, true);
    engine.run(path, doc);
    return dialogs.messages;
  }

  TempDir dir;
  QString in = dir.file("in.pdf");
};

TEST_F(ReadingAsTheEngines, AFileTheEnginesCannotReadIsRefusedWithTheirReason) {
  const auto raw = [](std::vector<std::string> bodies) {
    return [=](const std::string& p) { return fixtures::writeRaw(p, bodies); };
  };
  // Two pages below a root that holds `root` besides its kids; objects from
  // 5 on as given.
  const auto two_pages = [&](const std::string& root, const std::string& first,
                             const std::string& second, std::vector<std::string> more = {}) {
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 " + root + " >>", first, second};
    bodies.insert(bodies.end(), more.begin(), more.end());
    return raw(bodies);
  };
  const std::string page = "<< /Type /Page /Parent 2 0 R >>";
  const std::string box = "/MediaBox [0 0 300 500]";
  const QString loop =
      "The page tree loops back on itself (a /Parent leads back to a node it came from).";
  const struct {
    const char* name;
    std::function<bool(const std::string&)> write;
    QString message;  // the whole text, or its start when it ends in "\n" or "("
  } cases[] = {
      {"not a PDF", [](const std::string& p) { return writeAll(QString::fromStdString(p), "hi"); },
       "Unable to read in.pdf\nThe file \"in.pdf\" is not a PDF file."},
      {"a damaged file",
       [](const std::string& p) {
         return writeAll(QString::fromStdString(p), "%PDF-1.4\ngarbage");
       },
       "Unable to read in.pdf\nThe file \"in.pdf\" is damaged and cannot be read ("},
      {"an encrypted file", [](const std::string& p) { return fixtures::writeEncrypted(p, "x"); },
       "Unable to read in.pdf\nThe file \"in.pdf\" is protected by a password and cannot be "
       "opened."},
      {"a deep page tree entered below its root",
       [](const std::string& p) { return fixtures::writeTreeEnteredBelowItsRoot(p, 1100, 30000); },
       "Unable to read in.pdf\nThe file \"in.pdf\" is damaged and cannot be read (the page tree "
       "is nested more than 1000 levels deep)."},
      {"an empty page tree", [](const std::string& p) { return fixtures::writeZeroPages(p); },
       "in.pdf has no pages."},
      {"a catalog without /Pages", raw({"<< /Type /Catalog >>"}), "in.pdf has no pages."},
      {"a catalog whose /Pages is no dictionary",
       raw({"<< /Type /Catalog /Pages 2 0 R >>", "[1 2 3]"}), "in.pdf has no pages."},
      {"a page whose /Parent is no dictionary",
       two_pages(box, "<< /Type /Page /Parent 5 0 R >>", page, {"(x)"}),
       "Unable to read page 1 of in.pdf\nThe page has no readable media box."},
      {"a page without a media box",
       two_pages("", "<< /Type /Page /Parent 2 0 R " + box + " >>", page),
       "Unable to read page 2 of in.pdf\nThe page has no readable media box."},
      {"a /Parent loop that hides the media box",
       two_pages(box, "<< /Type /Page /Parent 5 0 R >>", page,
                 {"<< /Type /Pages /Parent 5 0 R >>"}),
       "Unable to read page 1 of in.pdf\n" + loop},
      {"a media box 1001 nodes above a page",
       [&] {
         std::vector<std::string> ladder;
         for (int n = 5; n < 5 + 1000; ++n)
           ladder.push_back("<< /Type /Pages /Parent " + std::to_string(n + 1) + " 0 R >>");
         ladder.push_back("<< /Type /Pages " + box + " >>");
         return two_pages(box, page, "<< /Type /Page /Parent 5 0 R >>", ladder);
       }(),
       "Unable to read page 2 of in.pdf\nThe page tree is nested more than 1000 levels deep, too "
       "deep to read."},
      {"a page object that is no dictionary", two_pages(box, "42", page),
       "Unable to read page 1 of in.pdf\nThe page object is damaged and cannot be read."},
      {"a media box nested too deeply",
       two_pages(box, page,
                 "<< /Type /Page /Parent 2 0 R /MediaBox " + std::string(5000, '[') +
                     std::string(5000, ']') + " >>"),
       "Unable to read page 2 of in.pdf\nThe page holds data nested too deeply to read."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.write(in.toStdString()));
    const QStringList shown = info_shows(in);
    ASSERT_EQ(shown.size(), 1);
    if (c.message.endsWith('\n') || c.message.endsWith('(')) {
      EXPECT_TRUE(shown[0].startsWith(c.message)) << shown[0].toStdString();
    } else {
      EXPECT_EQ(shown[0], c.message);
    }
    for (const Engine& engine : kEngines) {
      SCOPED_TRACE(engine.name);
      std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();
      EXPECT_EQ(engine_shows(engine, in, *doc), shown);
    }
  }
}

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

// The catalog's /Pages is the root of the page tree, whatever /Parent it
// carries (a number, an array, a node elsewhere that holds no pages): its
// pages are read as those of the same file without that /Parent, and they
// take nothing from above the root.
TEST_F(ReadingAsTheEngines, TheRootIsReadWhateverParentItCarries) {
  const auto file_with = [](const std::string& parent, std::vector<std::string> more = {}) {
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 300 500] " + parent + " >>",
        "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R >>"};
    bodies.insert(bodies.end(), more.begin(), more.end());
    return bodies;
  };
  const std::string elsewhere = "<< /Type /Pages /Kids [] /Count 0 /Rotate 90 >>";
  const struct {
    const char* name;
    std::vector<std::string> bodies;
  } cases[] = {
      {"a number", file_with("/Parent 42")},
      {"a number in an object of its own", file_with("/Parent 5 0 R", {"42"})},
      {"an array", file_with("/Parent [1 2 3]")},
      {"a node elsewhere", file_with("/Parent 5 0 R", {elsewhere})},
      {"a node written in place", file_with("/Parent " + elsewhere)},
      {"the root itself", file_with("/Parent 2 0 R")},
  };

  // What PDF INFO and every engine show for the file without a /Parent.
  ASSERT_TRUE(fixtures::writeRaw(in.toStdString(), file_with("")));
  QString summary;
  ASSERT_EQ(info_shows(in, &summary), QStringList());
  ASSERT_TRUE(summary.contains("300")) << summary.toStdString();
  std::vector<QStringList> results;
  for (const Engine& engine : kEngines) {
    std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();
    results.push_back(engine_shows(engine, in, *doc));
  }

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(fixtures::writeRaw(in.toStdString(), c.bodies));
    QString shown;
    EXPECT_EQ(info_shows(in, &shown), QStringList());
    EXPECT_EQ(shown, summary);
    for (std::size_t e = 0; e < std::size(kEngines); ++e) {
      SCOPED_TRACE(kEngines[e].name);
      std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();
      ui::ScriptedDialogs dialogs;
      dialogs.answers.assign(4, true);
      EXPECT_TRUE(kEngines[e].run(in, *doc));
      EXPECT_EQ(dialogs.messages, results[e]);
    }
  }
}

// Something that is no file (a folder, a named pipe, a device) is refused
// with one reason that names what it is, by PDF INFO, by every engine and by
// every window that imposes.
TEST_F(ReadingAsTheEngines, SomethingThatIsNoFileIsRefusedWithOneReason) {
  const QString folder = dir.file("folder.pdf");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString fifo = dir.file("pipe.pdf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    QString path, message;
  } cases[] = {
      {folder, "folder.pdf is a folder, not a PDF file."},
      {fifo, "pipe.pdf is a named pipe, not a PDF file."},
      {"/dev/null", "null is a device, not a PDF file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    {
      // Picked in PDF INFO's file chooser: a drop lets only files through.
      ui::ScriptedDialogs dialogs;
      pdf_info* w = pdf_info::get();
      dialogs.chosen_file.push_back(c.path);
      click(w, "PushButton16");
      delete w;
      EXPECT_EQ(dialogs.messages, QStringList{c.message}) << "PDF INFO";
    }
    for (const Engine& engine : kEngines) {
      SCOPED_TRACE(engine.name);
      std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();
      EXPECT_EQ(engine_shows(engine, c.path, *doc), QStringList{c.message});
    }
    for (const JobWindow& window : kJobWindows) {
      SCOPED_TRACE(window.name);
      ui::ScriptedDialogs dialogs;
      window.run(c.path, dialogs);
      EXPECT_EQ(dialogs.messages, QStringList{c.message});
    }
  }
  EXPECT_EQ(entriesOf(dir.path()), QStringList({"folder.pdf", "pipe.pdf", "xdg"}));
}

// Damage in the input is the input's, through every engine alone and
// through its window. A page whose content cannot be decoded, or decodes
// only in part, or is not in the file (an object that cannot be read where
// the cross-reference table points, a part that is missing or null), is
// named once, as the input's, before any question is asked, and nothing is
// written. A page without content is blank and imposed. A stream that the
// output copies as it is stored (page content in LZW that ends in a bad
// code, a font program that cannot be decoded), and a header that states no
// PDF version, fail nothing: the output is written. An input cut short after
// its pages were copied fails the writing as the input's fault, and a folder
// for temporary files that cannot hold a page's joined content is named,
// before any question, as no fault of the page.
TEST_F(ReadingAsTheEngines, DamageInTheInputIsNamedAsTheInputs) {
  const QStringList outputs = {"in_imposed.pdf", "in_single.pdf", "in_ups.pdf"};
  QTemporaryDir temporary;
  const auto damaged = [](fixtures::Damage damage) {
    return [damage](const std::string& path, int pages) {
      return fixtures::writeDamagedPage(path, damage, pages);
    };
  };
  const QString undecodable =
      "Unable to read page 2 of in.pdf\nThe page's content cannot be decoded.";
  const QString unreadable = "Unable to read page 2 of in.pdf\nThe page's content cannot be read.";
  const struct Case {
    const char* name;
    std::function<bool(const std::string& path, int pages)> write;
    QString message;  // the one message; empty: the output is written
    bool cut_on_close = false;    // the input is cut short as the output is written
    bool temporary_full = false;  // the folder for temporary files holds nothing
  } cases[] = {
      {"a content part that cannot be decoded", damaged(fixtures::Damage::kUndecodablePart),
       undecodable},
      {"a content part cut in half", damaged(fixtures::Damage::kPartCutInHalf), undecodable},
      {"a content stream whose object is damaged",
       damaged(fixtures::Damage::kContentObjectDamaged), unreadable},
      {"a content part that is not in the file", damaged(fixtures::Damage::kMissingPart),
       unreadable},
      {"a content part that is null", damaged(fixtures::Damage::kNullPart), unreadable},
      {"a page without content", damaged(fixtures::Damage::kNoContents), ""},
      {"page content in LZW that ends in a bad code", damaged(fixtures::Damage::kLzwBadCode),
       ""},
      {"a font program that cannot be decoded", damaged(fixtures::Damage::kBrokenFontProgram),
       ""},
      {"a header that states no version a PDF can have",
       [](const std::string& path, int pages) {
         return fixtures::writeMediaBoxText(path, pages, "[0 0 300 500]", "9999999999999999.99");
       },
       ""},
      {"an input cut short after its pages were copied",
       [](const std::string& path, int pages) { return fixtures::writeBulky(path, pages); },
       "Unable to read in.pdf\nThe file \"in.pdf\" has changed or was cut short since it was "
       "opened (unexpected EOF reading stream data).",
       true},
      {"a folder for temporary files that can hold nothing",
       [](const std::string& path, int pages) {
         return fixtures::writeRuled(path, pages, 300, 500);
       },
       "The content of page 1 of \"in.pdf\" cannot be kept until the output is written: the "
       "folder for temporary files " +
           temporary.path() + " cannot hold it (File too large).",
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.temporary_full && !TemporaryFilesIn::UnnamedFilesIn(temporary.path())) {
      std::cout << "No unnamed files in " << temporary.path().toStdString()
                << ": joined content is held in memory.\n";
      continue;
    }
    using Run = std::function<void(std::unique_ptr<pdf::Document>&, ui::ScriptedDialogs&)>;
    const auto expect_shown = [&](const char* who, const Run& run) {
      SCOPED_TRACE(who);
      // Work and turn and work and tumble take an even page count.
      const int pages = std::string_view(who).find("work and") != std::string_view::npos ? 4 : 3;
      ASSERT_TRUE(c.write(in.toStdString(), pages));
      for (const QString& o : outputs) ASSERT_TRUE(writeAll(dir.file(o), "older output"));
      std::unique_ptr<pdf::Document> doc;
      if (c.cut_on_close)
        doc = std::make_unique<testing_documents::InputChangedDuringJob>(
            testing_documents::InputChangedDuringJob::Moment::kOnClose, [](const QString& path) {
              ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 9), 0);
            });
      else
        doc = pdf::MakeDocument();
      ui::ScriptedDialogs dialogs;
      dialogs.answers.assign(4, true);
      {
        std::optional<TemporaryFilesIn> there;
        std::optional<FileSizeLimit> nothing;
        if (c.temporary_full) {
          there.emplace(temporary.path());
          nothing.emplace(0);
        }
        run(doc, dialogs);
      }
      QStringList written;
      for (const QString& o : outputs) {
        const QByteArray bytes = readAll(dir.file(o));
        if (bytes != "older output") {
          EXPECT_TRUE(bytes.startsWith("%PDF-")) << o.toStdString();
          written << o;
        }
      }
      EXPECT_EQ(entriesOf(dir.path()), QStringList({"in.pdf"}) + outputs + QStringList({"xdg"}));
      if (c.message.isEmpty()) {
        EXPECT_EQ(written.size(), 1) << written.join(", ").toStdString();
        for (const QString& m : dialogs.messages)
          EXPECT_FALSE(m.startsWith("Unable")) << m.toStdString();
        return;
      }
      EXPECT_EQ(dialogs.messages, QStringList{c.message});
      EXPECT_EQ(written, QStringList());
      // Found as the pages are copied, before single copy and the booklet
      // ask whether to add blank pages.
      if (!c.cut_on_close) {
        EXPECT_EQ(dialogs.questions, QStringList());
      }
    };
    for (const Engine& engine : kEngines) {
      expect_shown(engine.name, [&](std::unique_ptr<pdf::Document>& doc, ui::ScriptedDialogs&) {
        EXPECT_EQ(engine.run(in, *doc), c.message.isEmpty());
      });
    }
    for (const JobWindow& window : kJobWindows) {
      expect_shown(window.name,
                   [&](std::unique_ptr<pdf::Document>& doc, ui::ScriptedDialogs& dialogs) {
                     on_program_document(doc, [&] { window.run(in, dialogs); });
                   });
    }
  }
}

// An input that changes while a job reads it, however early or late (after
// the first box of a page was read, after the first page was copied, as the
// output is written) and however it changes (cut short, written to in place
// at the same size, grown), makes no output: every engine, every window and
// PDF INFO name the input as changed, once, the older output stays and no
// file is left. Pages imposed from what was left of it would be blank or
// broken, and nothing else would say so.
TEST_F(ReadingAsTheEngines, AnInputThatChangesDuringAJobMakesNoOutput) {
  using Moment = testing_documents::InputChangedDuringJob::Moment;
  const QStringList outputs = {"in_imposed.pdf", "in_single.pdf", "in_ups.pdf"};
  const QString changed =
      "Unable to read in.pdf\nThe file \"in.pdf\" has changed or was cut short since it was "
      "opened";
  const auto size_of = [](const QString& path) { return QFileInfo(path).size(); };
  const struct Change {
    const char* name;
    std::function<void(const QString& path)> change;
  } changes[] = {
      {"cut to half its length",
       [&](const QString& path) {
         ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), size_of(path) / 2), 0);
       }},
      {"its middle third overwritten with zeros",
       [&](const QString& path) {
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         const qint64 third = f.size() / 3;
         ASSERT_TRUE(f.seek(third));
         ASSERT_EQ(f.write(QByteArray(third, '\0')), third);
       }},
      {"grown",
       [](const QString& path) {
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::Append));
         ASSERT_GT(f.write("% more\n"), 0);
       }},
  };
  const struct {
    const char* name;
    Moment when;
  } moments[] = {
      {"after the first box was read", Moment::kAfterFirstRead},
      {"after the first page was copied", Moment::kAfterFirstImport},
      {"as the output is written", Moment::kOnClose},
  };
  for (const Change& c : changes) {
    for (const auto& m : moments) {
      SCOPED_TRACE(std::string(c.name) + ", " + m.name);
      using Run = std::function<void(std::unique_ptr<pdf::Document>&, ui::ScriptedDialogs&)>;
      const auto expect_refused = [&](const char* who, const Run& run) {
        SCOPED_TRACE(who);
        const int pages = std::string_view(who).find("work and") != std::string_view::npos ? 4 : 3;
        ASSERT_TRUE(fixtures::writeBulky(in.toStdString(), pages));
        for (const QString& o : outputs) ASSERT_TRUE(writeAll(dir.file(o), "older output"));
        std::unique_ptr<pdf::Document> doc =
            std::make_unique<testing_documents::InputChangedDuringJob>(m.when, c.change);
        ui::ScriptedDialogs dialogs;
        dialogs.answers.assign(4, true);
        run(doc, dialogs);
        ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join("\n").toStdString();
        EXPECT_TRUE(dialogs.messages.front().startsWith(changed))
            << dialogs.messages.front().toStdString();
        for (const QString& o : outputs) EXPECT_EQ(readAll(dir.file(o)), "older output") << o.toStdString();
        EXPECT_EQ(entriesOf(dir.path()), QStringList({"in.pdf"}) + outputs + QStringList({"xdg"}));
      };
      for (const Engine& engine : kEngines) {
        expect_refused(engine.name,
                       [&](std::unique_ptr<pdf::Document>& doc, ui::ScriptedDialogs&) {
                         EXPECT_FALSE(engine.run(in, *doc));
                       });
      }
      for (const JobWindow& window : kJobWindows) {
        expect_refused(window.name,
                       [&](std::unique_ptr<pdf::Document>& doc, ui::ScriptedDialogs& dialogs) {
                         on_program_document(doc, [&] { window.run(in, dialogs); });
                       });
      }
      // PDF INFO reads boxes only: a change after the first box.
      if (m.when == Moment::kAfterFirstRead) {
        expect_refused("PDF INFO", [&](std::unique_ptr<pdf::Document>& doc,
                                       ui::ScriptedDialogs&) {
          on_program_document(doc, [&] {
            pdf_info* w = pdf_info::get();
            control<ui::DropButton>(w, "action_button")->simulateDrop(drag_of({in}).get());
            EXPECT_EQ(control<QTextEdit>(w, "content")->toPlainText(), QString());
            delete w;
          });
        });
      }
    }
  }
}

}  // namespace
