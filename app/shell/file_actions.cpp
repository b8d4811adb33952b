/*
 * Carries out the user's actions on files: adding footage, choosing folders, saving reports and
 * revealing results. Methods that need a dialog describe it in a FileQuestion and pass a callback
 * to askForFiles, so nothing reaches the model until the user accepts. addChosen, sendChosen and
 * saveReport hold the steps that several actions share. Reports are written by writer_, and their
 * outcome is announced through the model's signals.
 */
#include "shell/file_actions.h"

#include <QDir>

#include "intake/batch_report.h"
#include "intake/verification_text.h"
#include "platform/desktop.h"
#include "platform/locations.h"
#include "platform/volumes.h"

namespace velmora {
namespace {

// The folder itself, or the nearest one above it that exists.
QString nearestFolder(QString path) {
  // The loop climbs one parent at a time: if only /media exists, /media/card/DCIM becomes
  // /media/card, then /media. It stops where a path is its own parent, as the root is, so it ends
  // even if no folder is found.
  if (path.isEmpty()) path = defaultDestination();
  while (!QFileInfo(path).isDir() && path != QFileInfo(path).path()) path = QFileInfo(path).path();
  return path;
}

}  // namespace

FileActions::FileActions(TamberModel& model, CardWatcher& cards)
    : model_(model), cards_(cards), excerpts_(model), clipFolder_(QDir::homePath()) {
  connect(&cards, &CardWatcher::cardChanged, this, &FileActions::cardChanged);
}

QString FileActions::cardOffer() const {
  // The last part of the card's path serves as its name: /media/A001 is offered as “A001”. Without
  // a card the name is empty, and so is the offer.
  const QString name = QFileInfo(cards_.card()).fileName();
  return name.isEmpty() ? QString() : "The camera card “" + name + "” is connected.";
}

void FileActions::offloadCard() {
  // Works without a detected card too; the dialog then begins where removable drives are mounted.
  const QString start = cards_.card().isEmpty() ? removableVolumesFolder() : cards_.card();
  askForFiles({.kind = FileQuestion::Folder,
               .title = "Offload a camera card",
               .start = nearestFolder(start),
               .verb = "Offload"},
              this, [this](const QStringList& card) {
                // Both settings are sent ahead of the card's files. The offer is dismissed here,
                // after the user accepts, so Cancel leaves it standing.
                model_.send("backup_raw", {{"enabled", true}});
                model_.send("copy_others", {{"enabled", true}});
                model_.add(card);
                cards_.dismiss();
              });
}

void FileActions::chooseFiles() {
  addChosen({.kind = FileQuestion::Files,
             .title = "Add Nikon RAW footage",
             .filter = "RAW footage (*.r3d *.nev *.R3D *.NEV)"});
}

void FileActions::chooseFolders() {
  addChosen({.kind = FileQuestion::Folders, .title = "Add a folder of Nikon RAW footage"});
}

void FileActions::addDropped(const QList<QUrl>& urls) {
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) model_.add({url.toLocalFile()});
  }
}

void FileActions::chooseOutput() {
  sendChosen({.kind = FileQuestion::Folder,
              .title = "Choose where compressed RAW files are saved",
              .start = nearestFolder(model_.state().destination),
              .message = "Originals are never changed. New files get a level suffix such as _VL-MQ."},
             "destination", "path");
}

void FileActions::chooseWatch() {
  // Begins at the clips' folder but leaves clipFolder_ as it is; addChosen is what updates it.
  sendChosen({.kind = FileQuestion::Folder, .title = "Choose a RAW input watch folder", .start = clipFolder_},
             "watch_add", "path");
}

void FileActions::chooseWatchOutput() {
  sendChosen({.kind = FileQuestion::Folder,
              .title = "Choose where watch-folder footage is saved",
              .start = nearestFolder(model_.state().watchPreset.destination),
              .message = "Choose a folder outside your watch folders. Originals are never changed."},
             "watch_preset", "destination");
}

void FileActions::saveBatchReport() {
  // The callback below captures a copy of this state, as it runs later and off the main thread.
  // The report therefore shows the batch as it was when the dialog opened.
  const TamberState& state = model_.state();
  // Null if no tab has the current id; the proposed name then begins with "Batch".
  const BatchTab* tab = findById(state.tabs, state.currentTab);
  saveReport({.title = "Save batch report",
              .start = (tab ? tab->name : "Batch") + " – Velmora report.pdf",
              .filter = "PDF (*.pdf)"},
             [state](const QString& path) { writeBatchReport(state, path); });
}

void FileActions::saveProofReport(const QString& clipId) {
  const Clip clip = model_.clip(clipId);
  if (!clip) return;
  saveReport({.title = "Save verification report",
              .start = clip->name() + " – verification.txt",
              .filter = "Text (*.txt)"},
             [clip](const QString& path) { writeVerificationText(*clip, path); });
}

void FileActions::makeExcerpt(const QString& clipId) {
  if (const Clip clip = model_.clip(clipId)) excerpts_.make(*clip);
}

void FileActions::reveal(const QString& path) {
  if (!path.isEmpty()) revealInFolder(path);
}

void FileActions::addChosen(FileQuestion question) {
  question.start = clipFolder_;
  askForFiles(question, this, [this](const QStringList& paths) {
    // Keeps the parent of the first choice: /clips/A001/a.NEV gives /clips/A001, while the folder
    // /clips/A001 gives /clips. askForFiles promises at least one path, so first() needs no check.
    clipFolder_ = QFileInfo(paths.first()).path();
    model_.add(paths);
  });
}

void FileActions::sendChosen(const FileQuestion& question, const QString& action, const QString& key) {
  // Copies action and key, because the caller's strings are gone by the time the user answers.
  askForFiles(question, this, [=, this](const QStringList& paths) {
    model_.send(action, {{key, paths.first()}});
  });
}

void FileActions::saveReport(FileQuestion question, std::function<void(const QString&)> write) {
  // Callers put a bare file name in start, and it leaves here as a full path. A batch called "Day
  // 1/2" proposes "Day 1-2 – Velmora report.pdf" in the destination folder.
  question.kind = FileQuestion::NewFile;
  // The name holds what the user typed, which must not pick the folder.
  question.start = nearestFolder(model_.state().destination) + '/' + question.start.replace('/', '-');
  askForFiles(question, this, [this, write](const QStringList& paths) {
    const QString path = paths.first();
    // Runs off the main thread, so it captures copies and touches no member. An exception becomes
    // a text to hand back; nullopt means that the file was written.
    const auto failureOfWriting = [write, path](const CancelFlag&) -> std::optional<QString> {
      try {
        write(path);
        return std::nullopt;
      } catch (const std::exception& failure) {
        return failure.what();
      }
    };
    writer_.run(failureOfWriting, [this, path](const std::optional<QString>& failure) {
      // Ends here on failure, so that no message or file manager points to a report that was not
      // written.
      if (failure) return emit model_.errorSent(*failure);
      emit model_.messageSent("Report saved: " + QFileInfo(path).fileName());
      reveal(path);
    });
  });
}

}  // namespace velmora
