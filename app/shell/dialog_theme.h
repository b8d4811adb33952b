// Makes Qt's own file dialog, which is all that a bare desktop has, look like the rest of the application.
#pragma once

#include <QFileDialog>

namespace velmora {

void themeOwnDialog(QFileDialog& dialog);

}  // namespace velmora
