// The colour theme, for C++ (PrintPalette::ink) and for QML (PrintPalette.ink).
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>

namespace velmora {

class PrintPalette : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor paper MEMBER paper CONSTANT)
  Q_PROPERTY(QColor panel MEMBER panel CONSTANT)
  Q_PROPERTY(QColor raised MEMBER raised CONSTANT)
  Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
  Q_PROPERTY(QColor dim MEMBER dim CONSTANT)
  Q_PROPERTY(QColor faint MEMBER faint CONSTANT)
  Q_PROPERTY(QColor line MEMBER line CONSTANT)
  Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
  Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
  Q_PROPERTY(QColor blue MEMBER blue CONSTANT)
  Q_PROPERTY(QColor silver MEMBER silver CONSTANT)
  Q_PROPERTY(QColor sky MEMBER sky CONSTANT)
  Q_PROPERTY(QColor mint MEMBER mint CONSTANT)
  Q_PROPERTY(QColor gold MEMBER gold CONSTANT)
  Q_PROPERTY(QColor amber MEMBER amber CONSTANT)
  Q_PROPERTY(QColor coral MEMBER coral CONSTANT)
  Q_PROPERTY(QColor cyan MEMBER cyan CONSTANT)
  Q_PROPERTY(QColor violet MEMBER violet CONSTANT)
  Q_PROPERTY(QString serif MEMBER serif CONSTANT)
  Q_PROPERTY(QString mono MEMBER mono CONSTANT)

 public:
  static constexpr QColor paper{0x14, 0x15, 0x1B};  // window background
  static constexpr QColor panel{0x1B, 0x1C, 0x23};
  static constexpr QColor raised{0x23, 0x24, 0x2D};    // buttons, placeholders
  static constexpr QColor ink{0xF2, 0xEF, 0xE9};       // primary text
  static constexpr QColor dim{0xA8, 0xA4, 0x9E};       // secondary text
  static constexpr QColor faint{0x6F, 0x6C, 0x69};     // tertiary text
  static constexpr QColor line{0xF2, 0xEF, 0xE9, 26};  // hairlines: a tenth of ink
  static constexpr QColor accent{0xFF, 0xBC, 0x78};
  static constexpr QColor warning{0xFF, 0xA4, 0x7E};
  static constexpr QColor blue{0x91, 0xC9, 0xC4};
  static constexpr QColor silver{0xC9, 0xC4, 0xBD};
  static constexpr QColor sky{0x8F, 0xB8, 0xFF};
  static constexpr QColor mint{0x7F, 0xD6, 0xA2};
  static constexpr QColor gold{0xE6, 0xD3, 0x6B};
  static constexpr QColor amber{0xFF, 0xC6, 0x6B};
  static constexpr QColor coral{0xFF, 0x8F, 0x7A};
  static constexpr QColor cyan{0x6F, 0xD3, 0xE0};
  static constexpr QColor violet{0xB9, 0xA2, 0xFF};

  // Font families besides the application's own.
  static inline const QString serif = QStringLiteral("Caladea");
  static inline const QString mono = QStringLiteral("monospace");

  // The colour of a quality level, by its id.
  Q_INVOKABLE static QColor level(const QString& id);
  // The colour of one of the main window's numbered steps.
  Q_INVOKABLE static QColor step(int number);
  Q_INVOKABLE static QColor alpha(QColor color, float opacity);
};

}  // namespace velmora
