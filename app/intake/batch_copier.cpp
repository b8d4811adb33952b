#include "intake/batch_copier.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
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

class BatchCopy {
 public:
  BatchCopy(const CopyRequest& request, const CancelFlag& cancelled)
      : request_(request), destination_(resolvedPath(request.destination)), cancelled_(cancelled) {}

  CopyReport run() {
    // Listed first, so that the walk cannot meet this run's own copies.
    const QList<FoundFile> others = request_.copyOthers ? listOthers() : QList<FoundFile>();
    if (request_.backupRaw) copyOriginals();
    for (const FoundFile& file : others) {
      if (attempt(file.subdir, file.path, [&] { copy(file.path, file.subdir); })) ++othersCopied_;
    }
    return report();
  }

 private:
  QList<FoundFile> listOthers() {
    QSet<QString> originals;
    for (const auto& original : request_.originals) originals << resolvedPath(original.source);

    QList<FoundFile> others;
    const auto take = [&](const FoundFile& file) {
      if (!originals.contains(resolvedPath(file.path))) others << file;
      return true;
    };
    const auto notOutput = [&](const QString& folder) { return resolvedPath(folder) != destination_; };
    const auto report = [&](const QString& path, const BackendError& error) {
      problems_.add(QFileInfo(path).fileName(), reasonFor(error));
    };
    // A folder that is itself the Save-to folder has its other files in place already.
    QStringList roots = request_.roots;
    roots.removeIf([&](const QString& root) { return !notOutput(root); });
    FolderWalk({take, notOutput, report}, cancelled_).run(roots);
    if (cancelled_) problems_.add("The other files", reasonFor(BackendError::fromErrno(ECANCELED)));
    return others;
  }

  void copyOriginals() {
    QSet<QString> seen;
    for (const CopyRequest::Original& original : request_.originals) {
      if (seen.contains(original.source)) continue;
      seen << original.source;
      originalsCopied_ += attempt(original.subdir, original.source, [&] {
        const FileKey key = File::open(original.source).key();
        if (key.size != original.bytes || key.mtimeNs != original.mtimeNs) {
          throw BackendError("The file has changed since it was added");
        }
        copy(original.source, ORIGINALS_FOLDER + '/' + original.subdir);
      });
    }
  }

  void copy(const QString& source, const QString& subdir) {
    const QString folder = QDir::cleanPath(destination_ + '/' + subdir);
    if (folder != destination_ && !liesInside(folder, destination_)) {
      throw BackendError("Its folder lies outside the output folder");
    }
    checkedCopy(source, folder, cancelled_);
  }

  template <typename Work>
  bool attempt(const QString& subdir, const QString& source, Work work) {
    try {
      if (cancelled_) throw BackendError::fromErrno(ECANCELED);
      work();
      return true;
    } catch (const BackendError& error) {
      const QString name = QFileInfo(source).fileName();
      problems_.add(subdir.isEmpty() ? name : subdir + '/' + name, reasonFor(error));
      return false;
    }
  }

  CopyReport report() const {
    QStringList kinds;
    if (request_.backupRaw) kinds << counted(originalsCopied_, "original") + " to “" + ORIGINALS_FOLDER + "”";
    if (request_.copyOthers) kinds << counted(othersCopied_, "other file");
    const QString copied = kinds.join(" and ");
    if (problems_.count() == 0) return {"Copied " + copied + ". Every copy was checked."};
    return {"Copied only " + copied + ". Some files were not copied: don’t erase the source.",
            "Not copied, so don’t erase the source. " + problems_.text()};
  }

  const CopyRequest& request_;
  const QString destination_;
  const CancelFlag& cancelled_;
  ProblemList problems_;
  int originalsCopied_ = 0, othersCopied_ = 0;
};

}  // namespace

CopyReport copyBatch(const CopyRequest& request, const CancelFlag& cancelled) {
  return BatchCopy(request, cancelled).run();
}

void BatchCopier::start(const CopyRequest& request) {
  worker_.run(std::bind_front(copyBatch, request), std::bind_front(&BatchCopier::finished, this));
}

}  // namespace velmora
