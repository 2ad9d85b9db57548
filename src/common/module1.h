// The shared module of the main program: the application state every window
// reads and writes directly, and the small functions all windows share.
//
// Everything runs on the user-interface thread; nothing here takes a lock.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/pdf/document.h"

namespace Module1 {

// --- Product name, version and notice ---
inline QString actual_product_name;
inline QString actual_product_version;
inline QString copyright;

// --- Data-file paths (absolute paths; the names end in _folder although
// three of them name files) ---
inline QString defaults_folder;   // "defaults.txt"
inline QString pref_folder;       // "pref.txt"
inline QString start_pdf_folder;  // "start_pdfo.pdf"
inline QString scripts_folder;    // the folder "scripts"

// The 334 bytes of the start PDF as 668 upper-case hexadecimal digits.
extern const QString startpdf;

// Writes the start PDF (the bytes of startpdf, unchanged) to path as a whole:
// a failed write leaves no partial file. False when it could not be written.
bool write_start_pdf(const QString& path);

// --- Preferences and their start values ---
inline QString pref_unit;      // "mm", "in", "cm" or "pt"
inline double size_tol = 0.0;  // points
inline bool view_imposed = false;
inline QString start_units;
inline bool start_view_imposed = false;
inline bool pref_change = false;
inline QStringList unit_array;

// --- Presets and fonts (each name list runs parallel to its record list) ---
inline QStringList default_group_name;
inline QStringList default_group_val;
inline QStringList default_plate_name;
inline QStringList default_plate_val;
// The bytes each record (or font line) was read from when they were not
// UTF-8, by its text, so that a save writes an unchanged record back as it
// was read (defaults_file::Presets::other_bytes).
inline QHash<QString, QByteArray> default_other_bytes;
inline QString default_font;
inline QString default_style;
inline qint64 default_size = 0;
inline QStringList fonts;
inline QStringList font_types;

// --- Job input and the shared PDF object ---
inline QStringList files;  // absolute paths of the current job's input PDFs
inline std::unique_ptr<pdf::Document> pdfo;

// --- Open module windows: "ups", "single_copy", "centre_pin", "pdf_info", "defaults" ---
inline QStringList openwindows;

// --- Dialog exchange values ---
inline QString cmyk;
inline QString get_input_text;

// Puts every value back to its program-start value (tests start from here).
void reset_state();

// --- Units (points: 72 per inch; 25.4 mm and 2.54 cm per inch) ---
double round_decimal(double x, int n);
QString replicate(const QString& s, int n);
QString mm(double x);
QString points(double x);
QString spoints(double x);
// The same for a length in that unit instead of the preferred one.
QString points(double x, const QString& unit);
QString spoints(double x, const QString& unit);
QString pref_units_string(double x);
QString convert_units(const QString& s);
QString convert_unitsd(const QString& s, int n);

// --- Questions, dates, lines, flags ---
bool confirm(const QString& question);
bool clarification(const QString& question);
QString current_date_string(const QDate& today = QDate::currentDate());
QString linefeed(const QString& s);
QStringList split_line(const QString& s);
bool true_false(const QVariant& value);
QString one_zero(bool flag);

// Reads the defaults file at defaults_folder into the preset lists and the
// default font, style and size.
void scan_defaults();

// Turns the coordinates of pdfo's current page so that a page of w by h
// placed at the origin lands turned counterclockwise by angle (90, 180 or
// 270; anything else does nothing) in its cell; calls add up.
void page_rotate(int angle, double w, double h);
// The same on another document.
void page_rotate(pdf::Document& doc, int angle, double w, double h);

}  // namespace Module1
