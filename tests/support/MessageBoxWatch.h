#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace TestSupport {

// While it exists, every message box the calling thread shows is recorded as
// "caption|text" and closed at once with OK. One watch at a time.
class MessageBoxWatch {
public:
    MessageBoxWatch();
    ~MessageBoxWatch();
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    const std::vector<std::string>& Shown() const;
};

} // namespace TestSupport
