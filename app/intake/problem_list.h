// The files that a scan or the copies could not deal with, as one text for the user.
#pragma once

#include <QList>
#include <QStringList>

namespace velmora {

class ProblemList {
 public:
  void add(const QString& name, const QString& reason);
  int count() const { return count_; }
  // "A001.NEV, A002.NEV: Reason. notes.txt: Another reason." Empty without problems.
  QString text() const;

 private:
  struct Group {
    QString reason;
    QStringList names;
  };

  QList<Group> groups_;
  int count_ = 0;
};

}  // namespace velmora
