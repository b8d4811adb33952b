/*
 * Paints the reference lines and labels that make a scope's trace readable. A change of kind asks
 * for a repaint, and paint() then builds a Scale on the item's current size and calls the drawing
 * methods that suit the kind. Scale prepares the font and antialiasing once in its constructor,
 * and its methods share the painter and the area. Levels and colour targets are placed by the same
 * formulas as the trace, so the two have to change together.
 */
#include "compare/scopes/graticule.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr float GRID_OPACITY = 0.18f, LABEL_OPACITY = 0.55f;
constexpr QColor LABEL_SHADE{0, 0, 0, 150};  // keeps a label legible on a bright trace

QPen whitePen(float opacity, double width) {
  return QPen(QColor::fromRgbF(1, 1, 1, opacity), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// Draws in points on an area `w` by `h`.
class Scale {
 public:
  Scale(QPainter& painter, QSizeF area) : painter_(painter), w_(area.width()), h_(area.height()) {
    // Set before anything is drawn, because labels are measured with the painter's current font.
    QFont font("monospace");
    font.setPixelSize(8);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing);
  }

  // Percent of full signal, 0 at the bottom.
  void drawLevels() {
    for (int level = 0; level <= 100; level += 10) {
      // The same mapping as the trace's rows: in an area 201 high, level 100 lies at 0, level 50
      // at 100 and level 0 at 200.
      const double y = (h_ - 1) * (1 - level / 100.0);
      const bool major = level % 50 == 0;
      painter_.setPen(major ? whitePen(1.6f * GRID_OPACITY, 1) : whitePen(GRID_OPACITY, 0.5));
      painter_.drawLine(QLineF(0, pixelCentre(y), w_, pixelCentre(y)));
      // Labels sit slightly above their line but stay within the area: at level 100 the position
      // would be -5 and is raised to 6.
      if (major || level == 10 || level == 90)
        label(QString::number(level), {3, std::max(std::min(y - 5, h_ - 6), 6.0)});
    }
  }

  void drawChannelThirds() {
    for (int third = 0; third < 3; ++third) {
      // Two dividers for three channels: at a width of 300 they stand at 100 and 200, with the
      // letters centred at 50, 150 and 250.
      if (third > 0) upright(w_ * third / 3, whitePen(0.35f, 1));
      label(QChar("RGB"[third]), {w_ * (third + 0.5) / 3, 8}, Qt::AlignHCenter);
    }
  }

  // Half and full saturation, the skin-tone line, and the targets of 75 % colour bars.
  void drawColourWheel() {
    constexpr double SKIN_TONE_DEGREES = 123, BAR = 0.75, TARGET_SIZE = 10;
    constexpr std::array<std::pair<const char*, Rgb>, 6> TARGETS{{{"R", {BAR, 0, 0}},
                                                                  {"Yl", {BAR, BAR, 0}},
                                                                  {"G", {0, BAR, 0}},
                                                                  {"Cy", {0, BAR, BAR}},
                                                                  {"B", {0, 0, BAR}},
                                                                  {"Mg", {BAR, 0, BAR}}}};
    // Taken from the width alone, so the wheel fits the trace only on a square item. A width of
    // 512 gives a scale of 2, the centre at 256 and a radius of 240.
    const double scale = w_ / Scopes::size(ScopeKind::Vectorscope).width();
    const QPointF centre = Scopes::VECTOR_CENTRE * scale;
    const double radius = Scopes::VECTOR_RADIUS * scale;

    painter_.setPen(whitePen(GRID_OPACITY, 0.7));
    for (const double ring : {radius / 2, radius}) painter_.drawEllipse(centre, ring, ring);
    painter_.setPen(whitePen(GRID_OPACITY, 0.5));
    for (const QPointF arm : {QPointF(radius, 0), QPointF(0, radius)})
      painter_.drawLine(centre - arm, centre + arm);

    QPen skinTone(QColor::fromRgbF(1, 0.8f, 0.6f, 0.55f), 1, Qt::SolidLine, Qt::FlatCap);
    // Dash lengths count in pen widths, here 3 points on and 3 off.
    skinTone.setDashPattern({3, 3});
    painter_.setPen(skinTone);
    // Qt measures the angle anticlockwise from three o'clock, so this points up and to the left.
    // The polar line starts at the origin and has to be moved to the centre.
    painter_.drawLine(QLineF::fromPolar(radius, SKIN_TONE_DEGREES).translated(centre));

    for (const auto& [name, colour] : TARGETS) {
      const QPointF place = Scopes::vector(colour) * scale;
      QRectF target(0, 0, TARGET_SIZE, TARGET_SIZE);
      target.moveCenter(place);
      // Set anew for every target, since label() leaves its own pen behind.
      painter_.setPen(whitePen(0.45f, 0.8));
      painter_.drawRect(target);
      label(name, place + QPointF(8, 0));
    }
  }

  // Percent of the code range, 0 at the left.
  void drawCodeRange() {
    for (int percent = 0; percent <= 100; percent += 25) {
      const double x = w_ * percent / 100;
      const QString text = QString::number(percent) + '%';
      // The line for 100 % would fall just outside the right edge, so it is pulled in by one
      // point. Its label likewise ends 3 points before the edge.
      upright(std::min(x, w_ - 1), whitePen(GRID_OPACITY, 0.5));
      label(text, {std::min(x + 2, w_ - 3 - painter_.fontMetrics().horizontalAdvance(text)), 7});
    }
  }

 private:
  // Thin lines are crisp only there.
  static double pixelCentre(double position) { return std::round(position) + 0.5; }

  void upright(double x, const QPen& pen) {
    painter_.setPen(pen);
    painter_.drawLine(QLineF(pixelCentre(x), 0, pixelCentre(x), h_));
  }

  void label(const QString& text, QPointF anchor, Qt::Alignment alignment = Qt::AlignLeft) {
    // The anchor is a rectangle without size, so the alignment decides which way the text grows
    // from it: to the right or to both sides, and vertically centred.
    const QRectF box = painter_.boundingRect(QRectF(anchor, anchor), int(alignment | Qt::AlignVCenter), text);
    painter_.fillRect(box.adjusted(0, 1, 0, -1), LABEL_SHADE);
    painter_.setPen(whitePen(LABEL_OPACITY, 1));
    painter_.drawText(box, Qt::TextDontClip, text);
  }

  QPainter& painter_;
  double w_, h_;
};

}  // namespace

Graticule::Graticule(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &Graticule::kindChanged, this, [this] { update(); });
}

void Graticule::paint(QPainter* painter) {
  Scale scale(*painter, size());
  switch (kind()) {
    case ScopeKind::Waveform:
    case ScopeKind::RgbWaveform: return scale.drawLevels();
    // The parade has the levels of a waveform and its three channels side by side, hence both
    // drawings.
    case ScopeKind::Parade: scale.drawLevels(); return scale.drawChannelThirds();
    case ScopeKind::Vectorscope: return scale.drawColourWheel();
    case ScopeKind::Histogram: return scale.drawCodeRange();
  }
}

}  // namespace velmora
