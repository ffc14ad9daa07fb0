#pragma once

#include "tests/support/widgettest.h"
#include "ui/mainwindow.h"

#include <memory>

namespace testsupport {

// Starts the program's main window as the program does: the settings from their defaults and
// then from the given file (which may be missing), the window created, shown and active.
std::unique_ptr<MainWindow> OpenMainWindow(const TempSettings& file);

} // namespace testsupport
