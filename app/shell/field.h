// For the plain structs that tell QML what to show.
#pragma once

#include <QObject>

// A member of a Q_GADGET that QML can read.
#define FIELD(Type, name)                    \
  Q_PROPERTY(Type name MEMBER name CONSTANT) \
  Type name {}
