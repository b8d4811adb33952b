// The clips of the current tab as the tiles of the compare window's film strip.
#pragma once

#include <QAbstractListModel>

#include "compare/panels/panel.h"
#include "model/tamber_state.h"

namespace velmora {

struct StripTile {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(QString, id);
  FIELD(QString, source);
  FIELD(QString, thumb);
  FIELD(QString, thumbLog);
  FIELD(QString, name);
  FIELD(QString, tip);
  FIELD(QString, code);
  FIELD(QColor, levelColour);
  FIELD(QString, format);
  FIELD(QColor, formatColour);
  FIELD(QString, conversion);  // empty when the clip keeps its file type
  FIELD(QColor, conversionColour);

  // The badge of its test render: a spinner while it runs, else an icon, or neither.
  FIELD(bool, running);
  FIELD(QString, badgeIcon);
  FIELD(QColor, badgeColour);
};

class FilmStrip : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The view owns it.")
  Q_PROPERTY(int count READ rowCount NOTIFY changed)
  Q_PROPERTY(int currentRow MEMBER currentRow_ NOTIFY changed)
  Q_PROPERTY(int testing MEMBER testing_ NOTIFY changed)
  Q_PROPERTY(QString summary READ summary NOTIFY changed)
  // While tests wait or run: how many are left.
  Q_PROPERTY(QString progress READ progress NOTIFY changed)

 public:
  // Only the tiles of clips that have changed are redrawn.
  void update(const TamberState& state, const QString& currentId);

  int rowCount(const QModelIndex& = {}) const override { return int(clips_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "tile"}}; }

  QString summary() const;
  QString progress() const;

 signals:
  void changed();

 private:
  ClipList clips_;
  QList<QualityChoice> profiles_;
  int currentRow_ = -1;
  int testing_ = 0;  // clips whose test render waits or runs
};

}  // namespace velmora
