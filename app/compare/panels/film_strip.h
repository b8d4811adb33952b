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
  PANEL_FIELD(QString, id);
  PANEL_FIELD(QString, source);
  PANEL_FIELD(QString, thumb);
  PANEL_FIELD(QString, thumbLog);
  PANEL_FIELD(QString, name);
  PANEL_FIELD(QString, tip);
  PANEL_FIELD(QString, code);
  PANEL_FIELD(QColor, levelColour);
  PANEL_FIELD(QString, format);
  PANEL_FIELD(QColor, formatColour);
  PANEL_FIELD(QString, conversion);  // empty when the clip keeps its file type
  PANEL_FIELD(QColor, conversionColour);

  // The badge of its test render: a spinner while it runs, else an icon, or neither.
  PANEL_FIELD(bool, running);
  PANEL_FIELD(QString, badgeIcon);
  PANEL_FIELD(QColor, badgeColour);
};

class FilmStrip : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ rowCount NOTIFY changed)
  Q_PROPERTY(int currentRow MEMBER currentRow_ NOTIFY changed)
  Q_PROPERTY(int testing MEMBER testing_ NOTIFY changed)

 public:
  // Only the tiles of clips that have changed are redrawn.
  void update(const TamberState& state, const QString& currentId);

  int rowCount(const QModelIndex& = {}) const override { return int(clips_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "tile"}}; }

 signals:
  void changed();

 private:
  ClipList clips_;
  QList<QualityChoice> profiles_;
  int currentRow_ = -1;
  int testing_ = 0;  // clips whose test render waits or runs
};

}  // namespace velmora
