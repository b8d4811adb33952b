/*
 * Builds a name pattern from the source, level and label, then tries its numbers in turn against a
 * listing of the folder and against the marker files. Creating a marker that must not exist yet
 * decides between two jobs that want one name. The Reservation owns that marker, and its
 * destructor gives it back through releaseMarker(), which compares the token first.
 */
#include "store/reservation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "model/catalogues.h"
#include "model/ids.h"
#include "platform/backend_error.h"
#include "platform/paths.h"

namespace velmora {
namespace {

constexpr const char* ARTIFACT_SUFFIXES[] = {"", ".json", ".worker.log", ".incomplete"};
constexpr int LAST_NUMBER = 9999;
constexpr qsizetype LONGEST_NAME_BYTES = 255;

struct NamePattern {
  QString base, extension;

  // Two digits are the least, not the most: 1 gives no counter, 2 gives "_02" and 100 gives
  // "_100".
  QString numbered(int number) const {
    const QString counter = number > 1 ? QString("_%1").arg(number, 2, 10, QChar('0')) : QString();
    return base + counter + '.' + extension;
  }
};

NamePattern patternFor(const OutputName& name) {
  const ProfileSpec* level = findById(PROFILE_SPECS, name.profile);
  if (!level || !hasRawExtension(name.source)) throw BackendError("Unknown RAW quality or input extension");

  const QFileInfo source(name.source);
  NamePattern pattern{source.completeBaseName(), name.extension.value_or(source.suffix().toUpper())};
  if (!name.keepName) {
    pattern.base += '_' + level->code;
    if (!name.label.isEmpty()) pattern.base += '_' + name.label;
  }
  // Measures the longest name the search can reach, in bytes, since one letter may take several in
  // UTF-8. With a three-letter extension, 20 bytes go to "_9999", the extension and ".worker.log",
  // which leaves 235 for the base.
  if ((pattern.numbered(LAST_NUMBER) + ".worker.log").toUtf8().size() > LONGEST_NAME_BYTES) {
    throw BackendError("Source filename is too long to keep with the Velmora suffix");
  }
  return pattern;
}

QDir markerFolderIn(const QDir& destination) {
  const QString folder = destination.filePath(RESERVATION_FOLDER);
  if (QFileInfo(folder).isSymLink()) throw BackendError("Reservation folder must not be a symbolic link");
  destination.mkdir(folder);
  return folder;
}

QSet<QString> lowerCaseNamesIn(const QDir& folder) {
  QSet<QString> names;
  for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::NoSort)) {
    names << name.toLower();
  }
  return names;
}

// The empty suffix stands for the output itself, so a leftover "a.nev.json" alone rules out
// "a.nev".
template <typename Exists>
bool anyArtifact(const QString& name, Exists exists) {
  return std::ranges::any_of(ARTIFACT_SUFFIXES, [&](const char* suffix) { return exists(name + suffix); });
}

bool createMarker(const QString& path, const QByteArray& token) {
  QFile marker(path);
  if (!marker.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
    return false;
  }
  marker.write(token);
  return true;
}

}  // namespace

Reservation::~Reservation() {
  if (!marker_.isEmpty()) releaseMarker(marker_, token_);
}

// An empty token would equal the content of an empty file. Reading one byte more than the token
// keeps a longer file that begins with it from matching.
void releaseMarker(const QString& marker, const QByteArray& token) {
  if (token.isEmpty()) return;
  QFile file(marker);
  if (file.open(QIODevice::ReadOnly) && file.read(token.size() + 1) == token) file.remove();
}

Reservation reserveOutput(const QString& destination, const OutputName& name) {
  const NamePattern pattern = patternFor(name);
  makeFolder(destination);
  const QDir folder(destination);
  const QDir markers = markerFolderIn(folder);
  const QSet<QString> taken = lowerCaseNamesIn(folder);

  for (int number = 1; number <= LAST_NUMBER; ++number) {
    const QString fileName = pattern.numbered(number);
    const QString lowerCase = fileName.toLower();
    if (anyArtifact(lowerCase, [&](const QString& artifact) { return taken.contains(artifact); })) continue;

    // Hashing the lower-case name gives spellings that differ only in case the same marker, with a
    // file name of fixed length.
    const QString marker =
        markers.filePath(QCryptographicHash::hash(lowerCase.toUtf8(), QCryptographicHash::Sha256).toHex());
    const QByteArray token = newId().toLatin1();
    if (!createMarker(marker, token)) continue;

    // When the check below finds a file, this object's destructor removes the marker before the
    // next number is tried.
    Reservation reservation(destination + '/' + fileName, marker, token);
    // A file may have appeared since the folder was listed.
    if (!anyArtifact(reservation.output(), entryExists)) return reservation;
  }
  throw BackendError("No free export name in this folder; choose another folder");
}

}  // namespace velmora
