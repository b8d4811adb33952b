// Hand-made snapshots, and a record of the actions that a view model sends.
#pragma once

#include <QJsonDocument>

#include "shell/tamber_model.h"

namespace support {

inline constexpr qint64 MB = 1'000'000, GB = 1'000 * MB;

// A 6K clip of 10 GB that is ready and selected, after `change`.
template <typename Change>
velmora::Clip clip(const QString& id, Change change) {
  velmora::ClipItem item{.selected = true,
                         .bytes = 10 * GB,
                         .frames = 1200,
                         .id = id,
                         .source = "/card/" + id + ".NEV",
                         .codec = velmora::CODEC_NRAW,
                         .width = 6048,
                         .height = 3402,
                         .fps = 25};
  change(item);
  return velmora::makeClip(std::move(item));
}

inline velmora::Clip clip(const QString& id) {
  return clip(id, [](velmora::ClipItem&) {});
}

// One idle tab whose drive has 1.2 of 2 TB free.
inline velmora::TamberState stateWith(const velmora::ClipList& items) {
  return {.tabs = {{.id = "tab", .name = "Batch 1", .count = int(items.size()), .code = "VL-MQ"}},
          .currentTab = "tab",
          .items = items,
          .destination = "/drive/Shoot",
          .preflight = {true, true, true, 1200 * GB, 2000 * GB}};
}

// Each action as its name and its payload in compact JSON with single quotes: "fit {'fit':'1t'}".
class SentActions : public QObject {
 public:
  explicit SentActions(const velmora::TamberModel& model) {
    connect(&model, &velmora::TamberModel::actionSent, this, [this](QVariantMap action) {
      QString line = action.take("action").toString();
      if (!action.isEmpty()) line += ' ' + QJsonDocument::fromVariant(action).toJson(QJsonDocument::Compact);
      lines_ << line.replace('"', '\'');
    });
  }

  // What was sent since the last call, with "; " between the actions.
  QString take() { return std::exchange(lines_, {}).join("; "); }

 private:
  QStringList lines_;
};

}  // namespace support
