// All the picture work of the thumbnails and the compare window, as on a machine with a single core: one
// thread in Qt's global pool and one for picture work, while a window of thumbnails keeps drawing with Qt's
// software rasteriser, which fans its fills out over the global pool and waits for them.
#include <QQmlEngine>
#include <QSettings>
#include <QThread>
#include <QThreadPool>

#include "app/compare/engine/engine_clients.h"
#include "app/support/window.h"
#include "compare/engine/compare_runner.h"
#include "compare/engine/frame_player.h"
#include "compare/scopes/scope_model.h"
#include "jobs/camera_preview.h"
#include "looks/clip_preview.h"
#include "looks/looks.h"
#include "model/catalogues.h"
#include "shell/view_engine.h"

namespace velmora {
namespace {

using namespace support;
using namespace testing;

constexpr int CLIPS = 6;

constexpr auto THUMBNAILS = R"(
  import QtQuick
  import Velmora.Looks

  Window {
      id: window
      required property Looks looks
      required property var bases
      width: 660; height: 260; color: "white"

      Flow {
          anchors.fill: parent; anchors.margins: 10; spacing: 10
          Repeater {
              model: window.bases
              ClipThumb {
                  required property string modelData
                  required property int index
                  objectName: "thumb" + index
                  width: 200
                  looks: window.looks; base: modelData; log: "nlog"; source: "/clip" + index
              }
          }
      }
  })";

class OneThread : public EngineClient {
 protected:
  void SetUp() override {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    pictureThreads().setMaxThreadCount(1);
  }

  void TearDown() override {
    runner.shutdown();
    player.close();
    QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
    pictureThreads().setMaxThreadCount(QThread::idealThreadCount());
    EngineClient::TearDown();
  }

  // The camera's previews of a new clip, as the queue extracts them: 320 and up to 1280 pixels wide.
  QString previewsOf(int clip, const camera::Clip& recorded = {.frames = 1}) {
    const QString movie = film("clip" + std::to_string(clip) + ".NEV", recorded);
    const QString base = qpath(folder / "Thumbnails" / std::to_string(clip));
    EXPECT_EQ(extractThumbnails(movie, CODEC_NRAW, base), CameraLog::NLog);
    return base;
  }

  // Of the thumbnail `thumbN` in the window.
  ClipPreview& previewIn(int clip) const {
    return *user->item("thumb" + QString::number(clip)).findChild<ClipPreview*>();
  }

  QImage developedHere(const QString& base, bool large, const Adjustment& adjustment) const {
    return ThumbRecipe{.base = base,
                       .large = large,
                       .log = CameraLog::NLog,
                       .adjustment = adjustment,
                       .lut = looks.luts.table(Look::Rec709, CameraLog::NLog),
                       .lutRevision = looks.luts.revision()}
        .develop();
  }

  QSettings settings{qpath(folder / "settings.ini"), QSettings::IniFormat};
  Looks looks{qpath(folder / "state"), settings};
  CompareRunner runner{luts, settings};
  FramePlayer player{luts};
  ScopeModel scopes;
  ViewEngine engine;
  std::unique_ptr<QQuickWindow> window;
  std::unique_ptr<WindowDriver> user;
};

TEST_F(OneThread, ThumbnailsComparePicturesAndScopesArriveWhileTheWindowDraws) {
  QStringList bases;
  for (int clip = 0; clip < CLIPS; ++clip) {
    bases << (clip == 1 ? previewsOf(clip, {.width = 1280, .height = 720, .frames = 1}) : previewsOf(clip));
  }
  const Adjustment brighter{.stops = 1, .temp = 20};
  looks.adjust.set("/clip1", brighter);

  // Picture work of every kind at once, none of it on the rasteriser's pool.
  std::optional<bool> onTheGlobalPool;
  LatestJob<bool> probe;
  probe.submit([] { return QThreadPool::globalInstance()->contains(QThread::currentThread()); },
               [&](bool held, bool) { onTheGlobalPool = held; });

  ClipPreview enlarged;
  enlarged.setLooks(&looks);
  enlarged.setProperty("base", bases[1]);
  enlarged.setProperty("log", "nlog");
  enlarged.setProperty("large", true);
  enlarged.setProperty("source", "/clip1");
  enlarged.componentComplete();

  runner.setLook(Look::Rec709);
  runner.load({.original = film("a.NEV", {.width = 512, .height = 288}),
               .compressed = film("b.NEV", {.width = 256, .height = 144}),
               .outWidth = 512});
  QObject::connect(&runner, &CompareRunner::pairShown,
                   [&] { scopes.update(ScopeKind::Parade, runner.pictures().pixA, runner.pictures().pixB); });

  player.setLook(Look::Rec709);
  player.setWidth(256);
  player.open(film("played.NEV", {.frames = 4}), 4, 25);
  player.show(2);

  window = windowFrom(engine, THUMBNAILS, {{"looks", QVariant::fromValue(&looks)}, {"bases", bases}});
  user = std::make_unique<WindowDriver>(*window);

  int frames = 0;
  const auto allArrived = [&] {
    ++frames;
    user->draw();
    for (int clip = 0; clip < CLIPS; ++clip) {
      if (!previewIn(clip).hasImage()) return false;
    }
    return onTheGlobalPool && enlarged.hasImage() && !runner.busy() && !scopes.image().isNull() &&
           player.frame() == 2 && !player.image().isNull();
  };
  ASSERT_TRUE(waitUntil(allArrived));
  EXPECT_GT(frames, 1);
  EXPECT_FALSE(*onTheGlobalPool);

  // The same pictures, to the byte, as when developed on the main thread.
  for (int clip = 0; clip < CLIPS; ++clip) {
    EXPECT_EQ(previewIn(clip).image(), developedHere(bases[clip], false, clip == 1 ? brighter : Adjustment{}))
        << clip;
  }
  EXPECT_EQ(enlarged.image(), developedHere(bases[1], true, brighter));
  EXPECT_EQ(enlarged.image().width(), 1280);
  EXPECT_EQ(runner.problem(), "");
  EXPECT_EQ(runner.pictures().before.size(), QSize(512, 288));
  EXPECT_FALSE(runner.pictures().diffImage.isNull());
}

}  // namespace
}  // namespace velmora
