/*
 * Makes ids from random UUIDs, written without braces or hyphens.
 */
#include "model/ids.h"

#include <QUuid>

namespace velmora {

QString newId() { return QUuid::createUuid().toString(QUuid::Id128); }

}  // namespace velmora
