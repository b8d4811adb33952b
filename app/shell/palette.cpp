/*
 * Picks theme colours by level id or step number, with accent for unlisted values, and fades
 * colours.
 */
#include "shell/palette.h"

#include <utility>

namespace velmora {

QColor PrintPalette::level(const QString& id) {
  static constexpr std::pair<QStringView, QColor> LEVELS[] = {
      {u"original", silver}, {u"fine", sky},  {u"detail", mint}, {u"balanced", gold},
      {u"compact", amber},   {u"max", coral}, {u"small", cyan}};
  for (const auto& [level, color] : LEVELS) {
    if (id == level) return color;
  }
  return accent;
}

QColor PrintPalette::step(int number) {
  switch (number) {
    case 2: return mint;
    case 3: return violet;
    case 4: return sky;
    default: return accent;
  }
}

QColor PrintPalette::alpha(QColor color, float opacity) {
  // Multiplies the alpha a colour already has: half of line's 26 is about 13.
  color.setAlphaF(color.alphaF() * opacity);
  return color;
}

}  // namespace velmora
