#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// A loopback HTTP server on a free port: answers every GET with a small HTML page and keeps
// the path of every request it received, in order.
class HttpServer {
public:
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool Started() const { return socket_ != ~0u; }
    unsigned short Port() const { return port_; }
    std::string Host() const;                 // "127.0.0.1:port"

    std::vector<std::string> Requests() const;
    bool Received(const std::string& path) const;
    // Pumps the calling thread's messages until the path has been requested.
    bool WaitFor(const std::string& path, unsigned timeoutMs = 10000) const;

private:
    void Serve();

    unsigned socket_ = ~0u;
    unsigned short port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

} // namespace TestSupport
