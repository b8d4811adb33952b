// Lists the files below added folders, for scans, copies and cards alike.
#pragma once

#include <QString>
#include <functional>
#include <set>
#include <utility>

#include "platform/backend_error.h"
#include "platform/cancel_flag.h"
#include "platform/file.h"

namespace velmora {

struct FoundFile {
  QString path;
  // The file's folder relative to the folder that was added; empty at the top.
  QString subdir;
  FileKey key;
};

QString nameOf(const QString& path);
// False for the files and folders that operating systems keep to themselves, such as "._" companions.
bool mayHoldFootage(const QString& path);
bool isRawClipName(const QString& path);

// Follows links, but enters each folder only once however many ways lead to it.
class FolderWalk {
 public:
  struct Visitor {
    // Returns false to end the walk.
    std::function<bool(const FoundFile&)> file;
    // Whether to go into a folder below the one that was added.
    std::function<bool(const QString& folder)> enter;
    std::function<void(const QString& path, const BackendError&)> unreadable;
  };

  FolderWalk(Visitor visitor, const CancelFlag& cancelled)
      : visitor_(std::move(visitor)), cancelled_(cancelled) {}

  // Each of `paths` is a file or a folder. Files come in name order, a folder's own before its sub-folders'.
  void run(const QStringList& paths);

 private:
  bool stopped() const { return ended_ || cancelled_; }
  void walk(const QString& folder, const QString& subdir);
  // Reports a regular file to the visitor. True for a folder that has not been entered yet. `given` is true
  // for each of the paths that `run` was given.
  bool examine(const QString& path, const QString& subdir, bool given = false);

  Visitor visitor_;
  const CancelFlag& cancelled_;
  std::set<std::pair<qint64, qint64>> entered_;  // device and inode
  bool ended_ = false;
};

}  // namespace velmora
