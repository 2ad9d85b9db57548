// Where the main program keeps its data: the uninstaller finds the folder on
// its own, the same way the main program does, since the two programs share
// no code.
#pragma once

#include <QString>

namespace uninstaller {

// The product name; also the name of the data folder.
inline const QString kProductName = "TRELM RIVIVO";

// The product's folder in the per-user data folder (XDG_DATA_HOME, else
// ~/.local/share). Empty when the platform names no per-user data folder.
QString data_folder_path(const QString& product);

}  // namespace uninstaller
