/*
 * Rebuilds every panel from a Comparison and signals just those whose value differs from before.
 */
#include "compare/panels/compare_panels.h"

#include <utility>

namespace velmora {

void ComparePanels::show(const Comparison& now) {
  const auto remake = [&]<typename Panel>(Panel& panel, void (ComparePanels::*changed)()) {
    // The new value is in place before its signal, so a binding that reads it back gets the new
    // one. Later panels still hold their old values then.
    const Panel before = std::exchange(panel, Panel::of(now));
    if (before != panel) (this->*changed)();
  };
  remake(header, &ComparePanels::headerChanged);
  remake(viewer, &ComparePanels::viewerChanged);
  remake(player, &ComparePanels::playerChanged);
  remake(transport, &ComparePanels::transportChanged);
  remake(options, &ComparePanels::optionsChanged);
  remake(readouts, &ComparePanels::readoutsChanged);
  remake(scope, &ComparePanels::scopeChanged);
  remake(notes, &ComparePanels::notesChanged);
}

}  // namespace velmora
