// Picks the name of an output and holds it against every other job, of this process or another.
#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace velmora {

struct OutputName {
  QString source;
  QString profile;                   // the level's id
  QString label;                     // such as "4K"; may be empty
  std::optional<QString> extension;  // else the source's, in capitals
  bool keepName = false;             // the camera's name, without level and label
};

// The name is held by a marker file in a hidden folder of the destination, until this is destroyed.
class Reservation {
 public:
  Reservation(Reservation&& other) noexcept
      : output_(std::move(other.output_)),
        marker_(std::exchange(other.marker_, {})),
        token_(std::move(other.token_)) {}
  ~Reservation();

  const QString& output() const { return output_; }
  // What a run that crashes leaves behind, for the next one to give back (releaseMarker()).
  const QString& marker() const { return marker_; }
  const QByteArray& token() const { return token_; }
  // Keeps the name held beyond this object, for a job whose end this run will not see.
  void leaveHeld() { marker_.clear(); }

 private:
  friend Reservation reserveOutput(const QString& destination, const OutputName& name);

  Reservation(QString output, QString marker, QByteArray token)
      : output_(std::move(output)), marker_(std::move(marker)), token_(std::move(token)) {}

  QString output_, marker_;
  QByteArray token_;  // the marker's content: only its owner removes it
};

// Removes the marker unless another owner has taken its name since. Nothing here fails.
void releaseMarker(const QString& marker, const QByteArray& token);

// The first of NAME, NAME_02, NAME_03… that is free in any letter case, together with the names of the files
// that go with an output. Creates `destination`, changes no existing file, and throws BackendError.
Reservation reserveOutput(const QString& destination, const OutputName& name);

}  // namespace velmora
