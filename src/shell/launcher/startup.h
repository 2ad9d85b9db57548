// The pieces of the launcher's start-up that need no window.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace startup {

// The product name; also the name of the data folder.
inline const QString kProductName = "TRELM RIVIVO";

// "1.0.0": major, minor and revision numbers joined by ".".
QString version_text(int major, int minor, int revision);
// The launcher's title: product + " Utilities - Version : " + version for a
// final release (stage code 3), " Utilities - Beta Version : " otherwise.
QString window_title(const QString& product, const QString& version, int stage);
// The data folder: the product's folder in the per-user data folder
// (XDG_DATA_HOME); the uninstaller uses the same path. Empty when the
// platform names no per-user data folder.
QString data_folder_path();
// Makes sure the data folder exists; false when it cannot be created (or a
// file stands in its place).
bool ensure_data_folder(const QString& path);
// The installed family fontconfig draws a name in as that name (the family
// itself, or a metric twin such as "Nimbus Sans" for "Helvetica"); empty
// when the name is not installed.
using FontFinder = std::function<QString(const QString& name)>;

// The default font when the defaults file named none: "Helvetica", else
// "Arial", else "Courier", whichever is installed first in that order, else
// the first installed font (empty when there is none). A name that is not
// in the list itself counts as installed when `found_as` gives a family of
// the list for it; that family is chosen.
QString choose_default_font(const QStringList& installed, const FontFinder& found_as = {});

// The families the PDF layer embeds as themselves, under the names it finds
// them by: what the user may choose and what prints as chosen.
QStringList embeddable_fonts();
// choose_default_font over that list, with fontconfig's substitutes
// ("Nimbus Sans" for "Helvetica") counting as installed.
QString choose_embeddable_default_font(const QStringList& fonts);

}  // namespace startup
