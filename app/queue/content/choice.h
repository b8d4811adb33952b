// The structs of this folder hold what one part of the main window shows, in its final wording, and the
// functions beside them fill them in from a snapshot. An empty text is not shown.
#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include "queue/queue_facts.h"
#include "shell/field.h"

namespace velmora {

// An entry of a menu, a segmented control or a radio group.
struct Choice {
  Q_GADGET

 public:
  FIELD(QString, id);
  FIELD(QString, title);
  FIELD(QString, detail);
};

// What `make` gives for each of the rows, as QML takes lists.
template <typename Rows, typename Make>
QVariantList listOf(const Rows& rows, Make make) {
  QVariantList list;
  for (const auto& row : rows) list << QVariant::fromValue(make(row));
  return list;
}

template <typename Rows>
QVariantList choicesOf(const Rows& rows) {
  return listOf(rows, [](const auto& row) { return Choice{row.id, row.title}; });
}

// "VL-MQ Studio".
inline QString levelLabel(const QualityChoice& level) { return level.code + ' ' + level.title; }

inline bool offersResolutions(const TamberState& state) { return state.resolutions.size() > 1; }

}  // namespace velmora
