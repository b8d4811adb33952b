// What the batch report and the verification text have in common.
#pragma once

#include <QByteArray>
#include <QString>

#include "model/clip_item.h"

namespace velmora {

// How much of every frame a verification mode decodes again: "1 part in 8". Empty for an unknown mode.
QString checkedShare(const QString& verifyMode);
// The level's code, and the resolution and file type where they change: "VL-MQ · 4K · R3D".
QString settingsText(const ClipItem& clip);
// "49.2% smaller"
QString savingText(qint64 sourceBytes, qint64 outputBytes);

// Replaces `path` only once all of `content` is written, and never when it is a RAW clip. Throws.
void saveReport(const QString& path, const QByteArray& content);

}  // namespace velmora
