/*
 * Runs a small web server on the loopback address and records the path of the requests it gets, so
 * a test can check what a client asked for. The constructor binds and listens before starting a
 * thread, which takes one connection at a time and answers with the same fixed page whatever the
 * path. That thread and the query methods share the request list under a mutex.
 */
#include "HttpServer.h"
#include "Pump.h"

#include <winsock2.h>
#include <windows.h>

#include <algorithm>

namespace TestSupport {

HttpServer::HttpServer()
{
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname reads back the choice for Host().
    address.sin_port = 0;
    int length = sizeof address;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(s, 16) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closesocket(s);
        return;
    }
    socket_ = static_cast<unsigned>(s);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

HttpServer::~HttpServer()
{
    stopping_ = true;
    // Closing the listener makes the blocked accept fail and Serve() return; joining first could
    // wait forever.
    if (Started()) closesocket(static_cast<SOCKET>(socket_));
    if (thread_.joinable()) thread_.join();
    WSACleanup();
}

std::string HttpServer::Host() const
{
    return "127.0.0.1:" + std::to_string(port_);
}

void HttpServer::Serve()
{
    static const char reply[] =
        "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
        "<html><body>test page</body></html>";
    while (!stopping_) {
        SOCKET client = accept(static_cast<SOCKET>(socket_), nullptr, nullptr);
        if (client == INVALID_SOCKET) break;
        std::string head;
        char buffer[2048];
        // The head may arrive in pieces, so read up to the blank line, a size limit or the
        // client's close.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            const int n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, n);
        }
        // "GET /path HTTP/1.1": keep the path.
        const size_t first = head.find(' ');
        const size_t second = first == std::string::npos ? first : head.find(' ', first + 1);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, giving "/a". Recording before replying
        // means a client holding the reply will find its path listed.
        if (second != std::string::npos) {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(head.substr(first + 1, second - first - 1));
        }
        send(client, reply, sizeof reply - 1, 0);
        shutdown(client, SD_BOTH);
        closesocket(client);
    }
}

std::vector<std::string> HttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool HttpServer::Received(const std::string& path) const
{
    const auto requests = Requests();
    return std::find(requests.begin(), requests.end(), path) != requests.end();
}

bool HttpServer::WaitFor(const std::string& path, unsigned timeoutMs) const
{
    return PumpUntil([&] { return Received(path); }, timeoutMs);
}

} // namespace TestSupport
