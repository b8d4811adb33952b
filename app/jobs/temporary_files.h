// The temporary folders of test renders and of the compare window. Purging follows no link and never fails.
#pragma once

#include <QSet>
#include <QString>

namespace velmora {

// Holds each test render's files, their names beginning with the clip's id and a hyphen. Not created here.
// Throws as temporaryRoot() does.
QString testDir();

void purgeTests(const QSet<QString>& clipIds);
// Every test render and compare picture, and the player folders that are empty.
void purgeTemporaryFiles();

}  // namespace velmora
