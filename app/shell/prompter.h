// Questions to the user. The main window shows them one at a time, and nothing blocks meanwhile.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <functional>

namespace velmora {

struct Answer {
  int button = 0;
  QString text;  // of the field
};

struct Prompt {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString text MEMBER text CONSTANT)
  Q_PROPERTY(QStringList buttons MEMBER buttons CONSTANT)
  Q_PROPERTY(bool hasField MEMBER hasField CONSTANT)
  Q_PROPERTY(QString fieldText MEMBER fieldText CONSTANT)
  Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)

 public:
  QString title, text;
  QStringList buttons{"OK"};  // Return presses the first, Escape the last
  bool hasField = false;
  QString fieldText, placeholder;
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
