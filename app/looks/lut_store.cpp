/*
 * Keeps a copy of one LUT file for each camera log, along with the name of the file it came from,
 * and hands out the tables. The constructor restores the names; a table is parsed when viewing()
 * first needs it, or during install(). Both install() and remove() end in save(), which writes the
 * names, raises the revision and emits changed().
 */
#include "looks/lut_store.h"

#include <nlohmann/json.hpp>

#include "platform/replace_file.h"

namespace velmora {
namespace {

// Maps a camera log's name to the name of the file that the user chose.
constexpr auto NAMES_FILE = "names.json";

// Empty when the file cannot be read.
QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString hintFor(CameraLog log) {
  return log == CameraLog::Log3G10
             ? "Choose RED’s IPP2 LUT for RWG / Log3G10 to Rec.709 (its file name starts “RWG_Log3G10 to "
               "REC709”)."
             : "Choose Nikon’s N-Log LUT “N-Log_BT2020_to_REC709_BT1886_size_33.cube”.";
}

}  // namespace

LUTStore::LUTStore(const QString& stateDir) : dir_(stateDir + "/LUTs") {
  // With exceptions off, a missing or broken file gives a discarded value, in which find() finds
  // nothing, so the store starts empty.
  const auto stored =
      nlohmann::json::parse(contentOf(dir_.filePath(NAMES_FILE)).toStdString(), nullptr, false);
  for (const CameraLog log : {CameraLog::Log3G10, CameraLog::NLog}) {
    const auto name = stored.find(cameraLogName(log).toStdString());
    // A name counts only while its copy exists; whether the copy parses is found out in viewing().
    if (name != stored.end() && name->is_string() && QFile::exists(copyPath(log))) {
      names_[log] = QString::fromStdString(*name);
    }
  }
}

// Judges by the file name alone, ignoring case: “RWG_Log3G10 to REC709.cube” passes for Log3G10,
// but not for N-Log, which needs “n-log”.
bool LUTStore::looksOfficial(const QString& name, CameraLog log) {
  const auto has = [&](const char* word) { return name.contains(word, Qt::CaseInsensitive); };
  return has("rec709") && (log == CameraLog::Log3G10 ? has("log3g10") && has("rwg") : has("n-log"));
}

QString LUTStore::name(CameraLog log) const { return names_.contains(log) ? names_.at(log) : QString(); }

// Although const, this may fill parsed_, so calls must not overlap on different threads. A copy
// that does not parse leaves no entry: the built-in table is returned, and the next call reads the
// file again.
CubeLUT LUTStore::viewing(CameraLog log) const {
  if (names_.contains(log) && !parsed_.contains(log)) {
    if (const auto lut = CubeLUT::parse(contentOf(copyPath(log)))) parsed_.emplace(log, *lut);
  }
  return parsed_.contains(log) ? parsed_.at(log) : CubeLUT::builtIn(log);
}

std::optional<CubeLUT> LUTStore::table(Look look, CameraLog log) const {
  return look == Look::Rec709 ? std::optional(viewing(log)) : std::nullopt;
}

std::optional<QString> LUTStore::install(const QString& path, CameraLog log) {
  const QString name = QFileInfo(path).fileName();
  if (!looksOfficial(name, log)) return hintFor(log);
  const QByteArray cube = contentOf(path);
  const std::optional<CubeLUT> lut = CubeLUT::parse(cube);
  if (!lut) return "That file isn’t a 3D .cube LUT Velmora can read.";
  dir_.mkpath(dir_.absolutePath());
  // The members change only after the copy is in place, so that a failure up to here leaves the
  // previous LUT in use.
  if (QString reason; !replaceFile(copyPath(log), cube, &reason))
    return "Velmora couldn’t copy the LUT: " + reason;

  names_[log] = name;
  // Unlike emplace, this also replaces the table of an earlier install.
  parsed_.insert_or_assign(log, *lut);
  save();
  return std::nullopt;
}

void LUTStore::remove(CameraLog log) {
  QFile::remove(copyPath(log));
  names_.erase(log);
  parsed_.erase(log);
  save();
}

QString LUTStore::copyPath(CameraLog log) const { return dir_.filePath(cameraLogName(log) + ".cube"); }

void LUTStore::save() {
  // Starts as an object so that an empty map is written as {} and not as null.
  auto stored = nlohmann::json::object();
  for (const auto& [log, name] : names_) stored[cameraLogName(log).toStdString()] = name.toStdString();
  replaceFile(dir_.filePath(NAMES_FILE), QByteArray::fromStdString(stored.dump()));
  // Raised before the signal, so that listeners read the new number.
  ++revision_;
  emit changed();
}

}  // namespace velmora
