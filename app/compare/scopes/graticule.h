// The scale that is drawn over a scope's trace.
#pragma once

#include <QQuickPaintedItem>

#include "compare/scopes/scopes.h"

namespace velmora {

class Graticule : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // The raw value of a ScopeKind.
  Q_PROPERTY(QString kind MEMBER kindName_ NOTIFY kindChanged)
  // Whether the scope is only true on a square.
  Q_PROPERTY(bool square READ square NOTIFY kindChanged)

 public:
  explicit Graticule(QQuickItem* parent = nullptr);

  bool square() const { return kind() == ScopeKind::Vectorscope; }
  void paint(QPainter* painter) override;

 signals:
  void kindChanged();

 private:
  ScopeKind kind() const { return scopeKindFrom(kindName_).value_or(ScopeKind::Waveform); }

  QString kindName_;
};

}  // namespace velmora
