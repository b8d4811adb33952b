// The process-wide request to stop, made by SIGINT and SIGTERM.
#pragma once

namespace vl {

// From now on the two signals set the flag instead of ending the process.
void catch_cancel_signals();
bool cancel_requested();

}  // namespace vl
