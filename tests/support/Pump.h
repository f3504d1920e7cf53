#pragma once

#include <functional>

namespace TestSupport {

// Dispatches the thread's messages until done() answers true or the time runs out; answers
// done() at the end. A WM_QUIT met on the way is dropped: tests outlive the windows they make.
bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs = 10000);

// Dispatches messages for the given time.
void PumpFor(unsigned ms);

} // namespace TestSupport
