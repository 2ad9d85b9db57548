// The PDF information window ("PDF INFO"): page count, page sizes and
// rotations of one PDF as a summary, and its page boxes as a table. It reads
// the file through the shared PDF document object and writes nothing.
//
// The window's model is the page analysis of the file read last
// (info::PdfData, pdf_info/page_analysis.h). Two places turn it into what the
// controls show: display_pages writes the summary into `content`, and the
// "Bounding Box" handler fills `property_list`.
//
// The controls live in the window's private form (pdf_info/pdf_info_form.h),
// built from the design table; outside the window they are reached by their
// names, as the user knows them.
#pragma once

#include <QString>
#include <QStringList>

#include "pdf_info/page_analysis.h"
#include "pdf_info/pdf_info_form.h"
#include "window_kit/module_window.h"

// At most one is open (get(), existing()); a closed window deletes itself.
class pdf_info : public ModuleWindow, public OneWindow<pdf_info>, private info::PdfInfoForm {
  Q_OBJECT
  friend OneWindow<pdf_info>;

 public:
  // The file analysed last (or being analysed); empty after a cancelled "Select".
  const QString& pdf_in() const { return pdf_in_; }
  // The data of the last analysis (that of a new window before any, or after
  // a file that could not be read).
  const info::PdfData& data() const { return data_; }

 private:
  explicit pdf_info(QWidget* parent = nullptr);

  // --- Handlers, connected as the window is built ---
  void help_button_Action();
  void PushButton16_Action();
  void action_button_DropObject(const QStringList& files);
  void view_bbox_Action();
  void view_page_Action();

  // --- Methods ---
  // Reads pdf_in into the data and shows its summary; false (after saying
  // "Unable to read " + the file's name, or which page cannot be read and
  // why) when the file cannot be read. A page whose /Rotate is no multiple
  // of 90 is named once after the summary.
  bool analyze();
  // Writes the page size summary of the data into `content`.
  void display_pages();

  void CreateControls();
  void wire_handlers();
  void set_focus_order();
  void Event_Open();
  // Shows the summary area in place of the box table, emptied at once.
  void clear_summary();
  void setContent(const QString& text);

  QString pdf_in_;
  info::PdfData data_;
  // The summary starts centred; once a mixed summary was shown it stays left.
  Qt::Alignment content_alignment_ = Qt::AlignHCenter;
};
