// The PDF information benchmark: reading a PDF through the PDF information
// window, beside `qpdf --json --json-key=pages` on the same file.
#pragma once

#include <QString>
#include <vector>

#include "window_controls.h"

// Opens the window in the preferred unit (mm when empty), sets the controls
// in order, reads FILE through the window as a drop does and prints the
// summary it shows (CR ends its lines) or the message it gives instead: 0
// when it showed a summary, 1 when it refused the file, 2 when a control
// cannot be set.
int info_input(const QString& file, const QString& unit,
               const std::vector<ControlSetting>& settings);
// One measured reading (a child process of info_benchmark); prints seconds.
int info_measured(const QString& file);
// Generated inputs of 100 and 1000 pages, and of 20,000 and 50,000 pages
// under a chain of 999 page tree nodes, each read through the window and by
// qpdf, with seconds and peak memory.
int info_benchmark(const char* self);
