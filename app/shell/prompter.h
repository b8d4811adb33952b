// Questions to the user. The main window shows them one at a time, and nothing blocks meanwhile.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <functional>

#include "shell/field.h"

namespace velmora {

struct Answer {
  int button = 0;
  QString text;  // of the field
};

struct Prompt {
  Q_GADGET

 public:
  FIELD(QString, title);
  FIELD(QString, text);
  FIELD(QStringList, buttons);  // Return presses the first, Escape the last; none means "OK"
  FIELD(bool, hasField);
  FIELD(QString, fieldText);
  FIELD(QString, placeholder);
  std::function<void(const Answer&)> answered;
};

class Prompter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The application owns it.")
  Q_PROPERTY(bool asking READ asking NOTIFY changed)
  Q_PROPERTY(velmora::Prompt current READ current NOTIFY changed)

 public:
  bool asking() const { return !open_.isEmpty(); }
  Prompt current() const { return open_.value(0); }

  // A question whose title is already waiting for its answer is not asked twice.
  void ask(Prompt prompt);
  Q_INVOKABLE void answer(int button, const QString& text = {});

 signals:
  void changed();

 private:
  QList<Prompt> open_;
};

}  // namespace velmora
