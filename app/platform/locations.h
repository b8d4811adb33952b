// Where the application's things are on this system.
#pragma once

#include <QString>

namespace velmora {

// The engine, beside the application's executable.
QString engineURL();
// Holds the instance lock, the session store, reports, logs, thumbnails and LUTs. Not created here.
QString defaultStateDir();
// The Save-to folder until the user picks one. Not created here.
QString defaultDestination();

// The folder for all temporary files: created on demand, this user's alone, and no link. Throws when
// someone else has planted something under its name.
QString temporaryRoot();

}  // namespace velmora
