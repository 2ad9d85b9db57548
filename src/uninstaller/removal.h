// Removing the main program's files from its data folder.
//
// Only the names below are removed, and only inside the data folder: an entry
// that is a symbolic link is removed as a link, whatever it points to, and
// nothing descends into a folder (a folder goes only when it is empty).
#pragma once

#include <QString>
#include <QStringList>

namespace uninstaller {

// The data files, in the order they are removed. The main program writes the
// first two and the last; the others are names it has used before.
inline const QStringList kDataFiles = {"defaults.txt",   "pref.txt", "album_desc.txt",
                                       "plate_desc.txt", "crop.txt", "album_format.txt",
                                       "start_pdfo.pdf"};
// True for the name of a defaults file the main program could not read and
// kept beside the new one instead of overwriting it: "defaults
// (unread).txt", "defaults (unread 2).txt" and on. Such files are its data
// files too and are removed with them.
bool is_kept_defaults_file(const QString& name);
// What the main program's saves put between a data file's name and the six
// random letters or digits of their temporary file: a save of "pref.txt"
// writes ".pref.txt.trelm-tmp.a8Kz3Q" beside it and renames it over the
// file, and a kill that no handler sees (SIGKILL, a power cut) between the
// two leaves it. The main program states the same mark (kSaveTemporaryMark)
// and nothing else makes such names: the two must change together.
inline const QString kSaveTemporaryMark = ".trelm-tmp";
// The data files the main program saves, and so may leave a temporary of.
inline const QStringList kSavedDataFiles = {"defaults.txt", "pref.txt", "start_pdfo.pdf"};
// True for the name of such a temporary: "." + a saved data file's name +
// kSaveTemporaryMark + "." + six letters or digits. Only a regular file of
// that name is removed; a folder or a link under it is none of the main
// program's.
bool is_save_temporary(const QString& name);
// The folder whose entries are removed before the folder itself.
inline const QString kScriptsFolder = "scripts";

struct Removal {
  // False when there was no data folder; then nothing was touched.
  bool found = false;
  // Deletes that failed, one line each: the name inside the data folder
  // ("scripts/old", as the closing message shows names: a character that
  // does not print written out) and the reason in parentheses.
  QStringList failed;
  // Entries of the data folder that are none of ours, so the folder stays.
  QStringList kept;
  // Why the data folder itself stayed, when not for what is left in it.
  QString folder_error;
  // The data folder was a symbolic link: the link went; this is where it
  // pointed, and nothing there was touched.
  QString link_target;

  bool complete() const {
    return failed.isEmpty() && kept.isEmpty() && folder_error.isEmpty() && link_target.isEmpty();
  }
};

// Removes the data files, the entries of "scripts" and that folder, then the
// data folder itself, going on past every failure.
Removal remove_data_files(const QString& data_folder);

// At most this many entries left behind are named in the closing message.
inline constexpr qsizetype kNamedLeftovers = 10;

// The closing message: product + " installation files not found.", product +
// " Uninstalled." when everything went, else what was left and why, one line
// each (the first kNamedLeftovers entries, then "and N more"), joined by CR.
QString removal_message(const QString& product, const QString& data_folder, const Removal& removal);

}  // namespace uninstaller
