// The desktop's own services. Nothing here blocks, and a desktop without them is no error.
#pragma once

#include <QString>

namespace velmora {

void postNotification(const QString& title, const QString& body);
// Selects the file or folder in the file manager, or else opens the folder that holds it.
void revealInFolder(const QString& path);

}  // namespace velmora
