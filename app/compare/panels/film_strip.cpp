/*
 * Serves the queue's clips to the view as a list model and builds each tile afresh when data is
 * asked for it. update takes in a new state, chooses between refreshing single rows and resetting
 * the model, then works out the current row and the test count. It emits changed last, so the
 * properties that depend on it are read from finished values.
 */
#include "compare/panels/film_strip.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>

#include "compare/state/test_choices.h"
#include "model/job_rules.h"
#include "shell/palette.h"

namespace velmora {
namespace {

// A running test sets only the flag and leaves the icon empty. A finished test that has gone stale
// gets no icon either. The colour set first serves as the default, which a failed or a fresh test
// replaces.
void stripStatus(const ClipItem& clip, StripTile& tile) {
  tile.badgeColour = PrintPalette::alpha(Qt::black, 0.55F);
  tile.running = clip.test.state == TestState::Running;
  if (clip.test.state == TestState::Queued) {
    tile.badgeIcon = "clock";
  } else if (clip.test.state == TestState::Failed) {
    tile.badgeIcon = "exclamation-lg";
    tile.badgeColour = PrintPalette::warning;
  } else if (clip.test.state == TestState::Ready && !testIsStale(clip)) {
    tile.badgeIcon = "check-lg";
    tile.badgeColour = PrintPalette::level(clip.test.profile.value_or(clip.profile));
  }
}

// level may be null when the clip's profile is not in the list; the tip is then just the name and
// the code stays empty.
StripTile stripItem(const ClipItem& clip, const QualityChoice* level) {
  const QString conversion = formatChange(clip);
  StripTile tile{.id = clip.id,
                 .source = clip.source,
                 .thumb = clip.thumb.value_or(""),
                 .thumbLog = cameraLogName(cameraLog(clip)),
                 .name = QFileInfo(clip.source).completeBaseName(),
                 .tip = level ? clip.name() + " · " + level->code + ' ' + level->title : clip.name(),
                 .code = level ? level->code : QString(),
                 .levelColour = PrintPalette::level(clip.profile),
                 .format = sourceFormat(clip).toUpper(),
                 .formatColour = formatColor(sourceFormat(clip)),
                 .conversion = conversion.isEmpty() ? QString() : "→" + conversion.toUpper(),
                 .conversionColour = formatColor(conversion)};
  stripStatus(clip, tile);
  return tile;
}

}  // namespace

void FilmStrip::update(const TamberState& state, const QString& currentId) {
  ClipList clips = state.items;
  // Rows count only the clips that remain, so a row is not an index into state.items.
  clips.removeIf([](const Clip& clip) { return clip->proxyOf.has_value(); });
  profiles_ = state.profiles;

  // The same ids in the same order mean that the rows still stand for the same clips. An added,
  // removed or moved clip takes the reset below.
  if (std::ranges::equal(clips, clips_, {}, &ClipItem::id, &ClipItem::id)) {
    // After the swap clips_ holds the new list and clips the old one, so a view that answers
    // dataChanged by calling data gets the new tile.
    clips_.swap(clips);
    for (int row = 0; row < rowCount(); ++row) {
      if (clips_[row] != clips[row]) emit dataChanged(index(row), index(row));
    }
  } else {
    beginResetModel();
    clips_ = clips;
    endResetModel();
  }

  const auto current = std::ranges::find(clips_, currentId, &ClipItem::id);
  // -1 when the current clip has no tile, as for a proxy.
  currentRow_ = current == clips_.end() ? -1 : int(current - clips_.begin());
  testing_ = int(std::ranges::count_if(clips_, [](const Clip& clip) { return beingTested(*clip); }));
  emit changed();
}

QString FilmStrip::summary() const { return QLocale().toString(rowCount()) + " clips · click one to switch"; }

QString FilmStrip::progress() const {
  return testing_ > 0 ? "Testing, " + QLocale().toString(testing_) + " to go" : QString();
}

// The role is ignored, since a tile carries everything in one value. The index must be a valid
// row.
QVariant FilmStrip::data(const QModelIndex& index, int) const {
  const ClipItem& clip = *clips_.at(index.row());
  return QVariant::fromValue(stripItem(clip, findById(profiles_, clip.profile)));
}

}  // namespace velmora
