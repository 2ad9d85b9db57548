// Presets named in another code than UTF-8, as a defaults file or an
// exchange file from another system carries them: the names show readable,
// and every record the user did not change goes back to the files byte for
// byte, through saving, exporting and importing.
#include "defaults_window_support.h"

namespace {

using namespace defaults_testing;
using DefaultsOtherCode = DefaultsWindowTest;

const QString kBoegen = QString::fromUtf8("B\xC3\xB6gen A");

// A sheet record as another system writes it: Latin-1.
QByteArray latin1Record(const QString& name, const QStringList& lengths) {
  return sheet_record(name, "mm", lengths).toLatin1();
}

TEST_F(DefaultsOtherCode, NamesShowReadableAndUnchangedRecordsGoBackByteForByte) {
  const QByteArray font = "default_font~Nimbus Mono,Italic,9\n";
  const QByteArray boegen = latin1Record(kBoegen, kA4);
  const QByteArray a4 = sheet_record("A4", "mm", kA4).toUtf8();
  const QByteArray plate = plate_record(QString::fromUtf8("Pl\xC3\xA4tte"), "mm", {"510"}).toLatin1();
  ASSERT_TRUE(boegen.contains("B\xF6gen A:"));
  ASSERT_TRUE(writeAll(Module1::defaults_folder, font + boegen + "\n" + a4 + "\n" + plate + "\n"));

  defaults* w = open();
  EXPECT_EQ(rows(paper_list(w)), (QStringList{kBoegen, "A4"}));
  EXPECT_EQ(control<QLineEdit>(w, "set_name")->text(), kBoegen);
  EXPECT_EQ(joined(w, {"sh_wd", "sh_ht"}), "210.00 297.00");

  // Moved and saved: the records are the bytes they were read from.
  click(w, "UpDownArrows1_Down");
  click(w, "save_button");
  const QByteArray saved = font + a4 + "\n" + boegen + "\n" + plate + "\n";
  EXPECT_EQ(defaultsFile(), saved);
  EXPECT_TRUE(dialogs.messages.isEmpty());

  // Exported: the same behind the header.
  const QString exported = dir.file("exchange.txt");
  dialogs.saved_file = {exported};
  click(w, "export_button");
  EXPECT_EQ(readAll(exported), "TRELM IMPOSE Defaults\n" + saved);

  // Imported into an empty set and saved: the same bytes again.
  dialogs.answers = {true};
  click(w, "clear_button");
  click(w, "save_button");
  dialogs.chosen_file = {exported};
  click(w, "import_button");
  EXPECT_EQ(rows(paper_list(w)), (QStringList{"A4", kBoegen}));
  click(w, "save_button");
  EXPECT_EQ(defaultsFile(), saved);

  // Changed by the user, the record is written anew, in UTF-8, with its name
  // as it showed.
  select_row(paper_list(w), 1);
  control<QLineEdit>(w, "sh_wd")->setText("200");
  dialogs.answers = {true};
  click(w, "add_button");
  click(w, "save_button");
  EXPECT_EQ(defaultsFile(),
            font + a4 + "\n" + sheet_record(kBoegen, "mm", {"200", "297.00", "210.00", "297.00",
                                                            "0.00", "1.00", "1.00"})
                                   .toUtf8() +
                "\n" + plate + "\n");
}

}  // namespace
