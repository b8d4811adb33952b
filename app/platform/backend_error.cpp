/*
 * Turns an errno code into an error that carries both text and number.
 */
#include "platform/backend_error.h"

#include <clocale>
#include <cstring>

namespace velmora {

BackendError BackendError::fromErrno(int code) {
  // Created once and kept; the message does not follow the user's language.
  static const locale_t C_LOCALE = ::newlocale(LC_ALL_MASK, "C", nullptr);
  return BackendError(QString("%1 (os error %2)").arg(::strerror_l(code, C_LOCALE)).arg(code), code);
}

}  // namespace velmora
