// The PDF information window ("PDF INFO"): page count, page sizes and
// rotations of one PDF as a summary, and its page boxes as a table. It reads
// the file through the shared PDF document object and writes nothing.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "pdf_info/page_analysis.h"
#include "window_kit/module_window.h"

class LogoCanvas;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
namespace ui {
class DropButton;
}

// At most one is open (get(), existing()); a closed window deletes itself.
class pdf_info : public ModuleWindow, public OneWindow<pdf_info> {
  Q_OBJECT
  friend OneWindow<pdf_info>;

 public:
  // --- Controls, in creation order ---
  QPushButton* help_button = nullptr;
  QLabel* copyright_label = nullptr;
  QTabWidget* TabPanel1 = nullptr;
  QPushButton* PushButton16 = nullptr;  // "Select"
  QLineEdit* pdf_file = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label14 = nullptr;
  LogoCanvas* Canvas1 = nullptr;
  QTextEdit* content = nullptr;
  ui::DropButton* action_button = nullptr;
  QLabel* image_count = nullptr;
  QPushButton* view_bbox = nullptr;
  QPushButton* view_page = nullptr;
  QTableWidget* property_list = nullptr;
  QLineEdit* page_no = nullptr;

  // --- What the window knows ---
  // The file analysed last (or being analysed); empty after a cancelled "Select".
  const QString& pdf_in() const { return pdf_in_; }
  // The data of the last analysis (that of a new window before any, or after
  // a file that could not be read).
  const info::PdfData& data() const { return data_; }
  // The summary as shown, lines ended by CR.
  QString contentText() const;
  // The rows of the box table, six cells each.
  QList<QStringList> propertyRows() const;

  // --- Handlers ---
  void PushButton16_Action();
  void action_button_DropObject(const QStringList& files);
  void view_bbox_Action();
  void view_page_Action();
  // Reads pdf_in into the data and shows its summary; false (after saying
  // "Unable to read " + the file's name) when the file cannot be read.
  bool analyze();
  // Writes the page size summary of the data into `content`.
  void display_pages();

 private:
  explicit pdf_info(QWidget* parent = nullptr);
  void CreateControls();
  void Event_Open();
  void setContent(const QString& text);

  QString pdf_in_;
  info::PdfData data_;
  // The summary starts centred; once a mixed summary was shown it stays left.
  Qt::Alignment content_alignment_ = Qt::AlignHCenter;
};
