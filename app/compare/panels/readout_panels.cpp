/*
 * Formats the colours at the probe and at the pinned pickers, and names the sides of the scope.
 * reading does the work for both kinds of readout, and the style passed to it supplies the
 * wording. Outside a comparison ReadoutPanel::of returns a default panel, which clears the
 * readouts, whereas ScopePanel::of fills in its names regardless.
 */
#include "compare/panels/readout_panels.h"

#include <cmath>

#include "compare/state/comparison.h"

namespace velmora {
namespace {

constexpr double NOTABLE_IRE = 1;
// One colour for each possible picker. Raising MOST calls for more entries here, since the array
// would still compile with too few.
constexpr std::array<Rgb, ColourPickers::MOST> PIN_COLOURS{
    {{1.0, 0.86, 0.2}, {0.3, 0.92, 1.0}, {1.0, 0.42, 0.86}}};

// printf formats: one of red, green, blue and IRE, and one of the difference in IRE; and what an absent
// side reads.
struct ReadingStyle {
  // These go to asprintf with floating-point arguments, four for colour and one for difference, so
  // the conversions must match in number and type.
  const char *colour, *difference, *absent;
};
constexpr ReadingStyle PROBE_STYLE{"R %3.0f  G %3.0f  B %3.0f  ·  %3.0f IRE", "difference %+.1f IRE", ""};
constexpr ReadingStyle PICKER_STYLE{"R %3.0f G %3.0f B %3.0f · %5.1f IRE", "Δ %+5.1f IRE", "off screen"};

Reading reading(const std::optional<Rgb>& left, const std::optional<Rgb>& right, ReadingStyle style) {
  const auto text = [&](const std::optional<Rgb>& colour) {
    if (!colour) return QString(style.absent);
    return QString::asprintf(style.colour, colour->r * 255, colour->g * 255, colour->b * 255, ireOf(*colour));
  };
  // An absent side reads as the style's text for it. Unless both sides are there, the difference
  // stays empty.
  Reading both{.left = text(left), .right = text(right), .leftAbsent = !left, .rightAbsent = !right};
  if (left && right) {
    // Right minus left, so a plus means that the right picture is brighter. It is taken before
    // rounding: 40.4 and 41.6 show as 40 and 42 in the probe, with a difference of +1.2.
    const double apart = ireOf(*right) - ireOf(*left);
    both.difference = QString::asprintf(style.difference, apart);
    // The sign does not matter: -1.0 is as notable as +1.0.
    both.notable = std::abs(apart) >= NOTABLE_IRE;
  }
  return both;
}

}  // namespace

QColor SideColours::left() { return Scopes::COLOUR_A.toColor(); }

QColor SideColours::right() { return Scopes::COLOUR_B.toColor(); }

// at throws std::out_of_range for an index beyond the last picker.
QColor pinColour(int index) { return PIN_COLOURS.at(index).toColor(); }

ReadoutPanel ReadoutPanel::of(const Comparison& now) {
  if (!now.comparing()) return {};
  const CompareUI& ui = now.ui;
  ReadoutPanel panel{.pickersShown = ui.picking || ui.pickers.count() > 0,
                     .canMatch = now.matchReading() && !ui.match.running(),
                     .matchNote = ui.matchNote};
  // The probe reads both pictures at the same position, while each pin is looked up per side
  // through pinValue.
  if (ui.probe)
    panel.probe = reading(now.pictures.pixA.at(*ui.probe), now.pictures.pixB.at(*ui.probe), PROBE_STYLE);
  for (int index = 0; index < ui.pickers.count(); ++index) {
    panel.pickers << reading(now.pinValue(Side::Left, index), now.pinValue(Side::Right, index), PICKER_STYLE);
    // reading knows nothing of the pin's index, so colour and tip are added afterwards; the tip
    // counts from 1.
    panel.pickers.last().colour = pinColour(index);
    panel.pickers.last().removeTip = "Remove picker " + QString::number(index + 1);
  }
  return panel;
}

ScopePanel ScopePanel::of(const Comparison& now) {
  const QString left = "Left · " + (now.reference ? now.reference->name() : "original");
  const QString right = now.choices().converts() ? "Right · converted" : "Right · compressed";
  // singleName follows the scope's source: the left name for ScopeSource::Left, the right one
  // otherwise.
  return {.image = now.scope,
          .comparing = now.comparing(),
          .overlay = now.scopeOverlay,
          .leftName = left,
          .rightName = right,
          .singleName = now.options.scopeSource == ScopeSource::Left ? left : right};
}

}  // namespace velmora
