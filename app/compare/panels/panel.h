// A panel is a plain value that holds exactly what one part of the window shows. It is made from the
// Comparison, and QML only binds to its fields.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>

#include "shell/field.h"

namespace velmora {

struct Comparison;

// The colour that marks a file type.
QColor formatColor(const QString& format);

// An entry of a pull-down.
struct MenuRow {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(QString, id);
  FIELD(QString, title);

  bool operator==(const MenuRow&) const = default;
};

}  // namespace velmora
