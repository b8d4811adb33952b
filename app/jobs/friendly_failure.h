// Turns the engine's and the system's error texts into the sentences that the user reads.
#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// Decides the sentence for an error that is not recognised.
enum class FailedStep { Intake, Compression };

// `paths` are the files that the run was given: words in their names say nothing about the error.
QString friendlyFailure(const QString& errorText, FailedStep step, const QStringList& paths = {});

}  // namespace velmora
