/*
 * Copies a batch's originals and the other files of its folders, and reports what was not copied.
 * BatchCopier::start() hands the work to its worker, where withoutFinishedCards() trims the
 * request and copyBatch() runs it. BatchCopy lists the other files before it copies anything, then
 * passes each file through attempt(), which turns a failure into an entry in problems_. report()
 * words the result by that list, and a result without an error adds the request's originals to
 * secured_ for later requests.
 */
#include "intake/batch_copier.h"

#include <QDir>
#include <algorithm>
#include <cerrno>

#include "intake/checked_copy.h"
#include "intake/folder_walk.h"
#include "intake/problem_list.h"
#include "model/formats.h"
#include "platform/paths.h"

namespace velmora {
namespace {

const QString ORIGINALS_FOLDER = "Original RAW";

QString reasonFor(const BackendError& error) {
  switch (error.osError()) {
    case ECANCELED: return "Stopped before the copy was checked";
    case ENOSPC:
    case EDQUOT: return "The output drive ran out of space";
    case ENOENT:
    case ENODEV: return "The file is gone, or its drive was disconnected";
    default: return error.message();
  }
}

QString shownName(const QString& subdir, const QString& path) {
  return subdir.isEmpty() ? nameOf(path) : pathIn(subdir, nameOf(path));
}

using Original = CopyRequest::Original;

// Two cards may be mounted at one place in turn, so a path alone does not name a file.
QString versionOf(const Original& original) {
  // Size and time come first, so spaces in the path cannot blur where they end.
  return QString("%1 %2 ").arg(original.bytes).arg(original.mtimeNs) + original.source;
}

bool isAsAdded(const Original& original) {
  const std::optional<FileKey> key = fileKey(original.source);
  return key && key->size == original.bytes && key->mtimeNs == original.mtimeNs;
}

QList<Original> originalsIn(const CopyRequest& request, const QString& root) {
  QList<Original> originals = request.originals;
  originals.removeIf([&](const Original& original) { return !liesInside(original.source, root); });
  return originals;
}

// The same original is still to be copied for another Save-to folder or other options.
QString securedKey(const CopyRequest& request, const Original& original) {
  // A null character cannot occur in a path, so the destination cannot run into what follows it.
  return QString("%1%2").arg(request.backupRaw).arg(request.copyOthers) + request.destination + QChar::Null +
         versionOf(original);
}

CopyRequest withoutFinishedCards(const CopyRequest& request, const QSet<QString>& secured) {
  const auto finished = [&](const Original& original) {
    // An original that is still there unchanged stays in the request even when secured. One that
    // is gone or has changed is dropped only when secured, so a card pulled out too early stays
    // in.
    return secured.contains(securedKey(request, original)) && !isAsAdded(original);
  };
  CopyRequest rest = request;
  rest.originals.removeIf(finished);
  rest.roots.removeIf([&](const QString& root) {
    // A root goes only if it is no folder now, had originals in the request and has none left. A
    // missing root without originals stays, as nothing shows that it was dealt with.
    return !isFolder(root) && !originalsIn(request, root).isEmpty() && originalsIn(rest, root).isEmpty();
  });
  return rest;
}

class BatchCopy {
 public:
  BatchCopy(const CopyRequest& request, const CancelFlag& cancelled)
      : request_(request), destination_(resolvedPath(request.destination)), cancelled_(cancelled) {}

  CopyReport run() {
    // Looked at first, so that no walk can meet this run's own copies.
    const QList<FoundFile> others = request_.copyOthers ? listOthers() : QList<FoundFile>();
    if (!request_.copyOthers) nameClipsLeftBehind();
    if (!request_.backupRaw) nameMissingCards();

    if (request_.backupRaw) copyOriginals();
    for (const FoundFile& file : others) {
      othersCopied_ += attempt(file.subdir, file.path, [&] { copy(file.path, file.subdir); });
    }
    return report();
  }

 private:
  // The files in `roots` that are not among the originals, without the folders that `wanted` rejects.
  QList<FoundFile> filesBesideOriginals(QStringList roots, bool (*wanted)(const QString& folder)) {
    QSet<QString> originals;
    for (const Original& original : request_.originals) originals << resolvedPath(original.source);

    QList<FoundFile> files;
    const auto take = [&](const FoundFile& file) {
      if (!originals.contains(resolvedPath(file.path))) files << file;
      return true;
    };
    const auto isOutput = [&](const QString& folder) { return resolvedPath(folder) == destination_; };
    const auto enter = [&](const QString& folder) { return wanted(folder) && !isOutput(folder); };
    const auto report = [&](const QString& path, const BackendError& error) {
      problems_.add(nameOf(path), reasonFor(error));
    };
    // A folder that is itself the Save-to folder has its other files in place already.
    roots.removeIf(isOutput);
    FolderWalk({take, enter, report}, cancelled_).run(roots);
    return files;
  }

  QList<FoundFile> listOthers() {
    const QList<FoundFile> others = filesBesideOriginals(request_.roots, [](const QString&) { return true; });
    // A cancelled walk gives a partial list, and without this entry the files that it did not
    // reach would go unmentioned.
    if (cancelled_) problems_.add("The other files", reasonFor(BackendError::fromErrno(ECANCELED)));
    return others;
  }

  // A clip that could not be added, or was removed, would go when the card is wiped.
  void nameClipsLeftBehind() {
    QStringList cards = request_.roots;
    // Folders that hold none of the batch's originals are not searched.
    cards.removeIf([&](const QString& root) { return originalsIn(request_, root).isEmpty(); });
    for (const FoundFile& file : filesBesideOriginals(cards, mayHoldFootage)) {
      if (isRawClipName(file.path)) problems_.add(shownName(file.subdir, file.path), "Not in this batch");
    }
  }

  // A card that is taken out may leave an empty folder, which only its clips tell from a card.
  void nameMissingCards() {
    for (const QString& root : request_.roots) {
      // all_of is true for an empty list, so a folder without originals is not named. With
      // backupRaw this check is left out, as copyOriginals() tests each original itself.
      if (isFolder(root) && !std::ranges::all_of(originalsIn(request_, root), isAsAdded)) {
        problems_.add(nameOf(root), "It has changed since it was added, or its drive was disconnected");
      }
    }
  }

  void copyOriginals() {
    QSet<QString> seen;
    for (const Original& original : request_.originals) {
      // A clip that is in the batch at several levels is copied once, but the same path with
      // another size or time counts as a second original.
      if (seen.contains(versionOf(original))) continue;
      seen << versionOf(original);
      originalsCopied_ += attempt(original.subdir, original.source, [&] {
        // errno must be read straight after fileKey(), before another call can change it.
        if (!fileKey(original.source)) throw BackendError::fromErrno(errno);
        if (!isAsAdded(original)) throw BackendError("The file has changed since it was added");
        copy(original.source, ORIGINALS_FOLDER + '/' + original.subdir);
      });
    }
  }

  void copy(const QString& source, const QString& subdir) {
    // cleanPath() resolves dots before the test below: with the destination /out, the subfolder
    // ../x becomes /x and is refused, while an empty one becomes /out itself.
    const QString folder = QDir::cleanPath(destination_ + '/' + subdir);
    if (folder != destination_ && !liesInside(folder, destination_)) {
      throw BackendError("Its folder lies outside the output folder");
    }
    // Once a run, as the copies of a run that was cut short may have left a part of one in any folder.
    if (!swept_.contains(folder)) {
      removeAbandonedCopies(folder);
      swept_ << folder;
    }
    checkedCopy(source, folder, cancelled_);
  }

  template <typename Work>
  bool attempt(const QString& subdir, const QString& source, Work work) {
    try {
      // After a cancel the files still in line come through here all the same, so that each gets
      // its own entry in the report.
      if (cancelled_) throw BackendError::fromErrno(ECANCELED);
      work();
      return true;
    } catch (const BackendError& error) {
      problems_.add(shownName(subdir, source), reasonFor(error));
      return false;
    }
  }

  QString caution() const {
    // Given even when everything was copied, since erasing that folder would erase the copies too.
    // Only the first such folder is named.
    for (const QString& root : request_.roots) {
      if (destination_ == root || liesInside(destination_, root)) {
        return " The Save to folder lies in “" + nameOf(root) + "”: don’t erase that.";
      }
    }
    return {};
  }

  CopyReport report() const {
    QStringList kinds;
    if (request_.backupRaw) kinds << counted(originalsCopied_, "original") + " to “" + ORIGINALS_FOLDER + "”";
    if (request_.copyOthers) kinds << counted(othersCopied_, "other file");
    const QString copied = kinds.join(" and ");
    // The error field left empty here is how start() knows that the request was met in full.
    if (problems_.count() == 0) return {"Copied " + copied + ". Every copy was checked." + caution()};
    return {"Copied only " + copied + ". Some files were not copied: don’t erase the source.",
            "Not copied, so don’t erase the source. " + problems_.text()};
  }

  const CopyRequest& request_;
  const QString destination_;
  const CancelFlag& cancelled_;
  ProblemList problems_;
  QSet<QString> swept_;  // folders
  int originalsCopied_ = 0, othersCopied_ = 0;
};

}  // namespace

CopyReport copyBatch(const CopyRequest& request, const CancelFlag& cancelled) {
  return BatchCopy(request, cancelled).run();
}

void BatchCopier::start(const CopyRequest& request) {
  const auto copy = [this, request](const CancelFlag& cancelled) {
    const CopyReport report = copyBatch(withoutFinishedCards(request, secured_), cancelled);
    if (report.error.isEmpty()) {
      // Takes the full request, not the trimmed one: the originals left out there were secured
      // already. This runs on the worker, one request at a time, so secured_ needs no lock.
      for (const Original& original : request.originals) secured_ << securedKey(request, original);
    }
    return report;
  };
  worker_.run(copy, std::bind_front(&BatchCopier::finished, this));
}

}  // namespace velmora
