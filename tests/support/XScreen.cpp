#include "support/XScreen.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace TestSupport {

XScreen::~XScreen()
{
    if (socket_ != ~0u) closesocket(socket_);
}

bool XScreen::Connect()
{
    if (socket_ != ~0u) return true;
    const char* port = std::getenv("VIEWER_SCREEN_PORT");
    if (!port || !*port) {
        error_ = "no screen server: VIEWER_SCREEN_PORT is not set (scripts/test.sh starts one, "
                 "scripts/screen-server.py)";
        return false;
    }
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(std::atoi(port)));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s == INVALID_SOCKET || connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        error_ = "the screen server on port " + std::string(port) + " does not answer";
        if (s != INVALID_SOCKET) closesocket(s);
        return false;
    }
    BOOL noDelay = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    socket_ = static_cast<unsigned>(s);
    return true;
}

bool XScreen::ReadExactly(void* to, std::size_t count)
{
    char* at = static_cast<char*>(to);
    while (count > 0) {
        const int got = recv(socket_, at, static_cast<int>(count), 0);
        if (got <= 0) return false;
        at += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

std::string XScreen::ReadLine()
{
    std::string line;
    char c;
    while (ReadExactly(&c, 1) && c != '\n') line += c;
    return line;
}

std::string XScreen::Request(const std::string& line)
{
    if (!Connect()) return "";
    const std::string sent = line + "\n";
    send(socket_, sent.data(), static_cast<int>(sent.size()), 0);
    return ReadLine();
}

std::vector<ScreenPixel> XScreen::ReadPixels(std::size_t bytes)
{
    std::vector<unsigned char> raw(bytes);
    if (bytes && !ReadExactly(raw.data(), bytes)) raw.clear();
    std::vector<ScreenPixel> pixels(raw.size() / 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (ScreenPixel(raw[3 * i]) << 16) | (ScreenPixel(raw[3 * i + 1]) << 8) | raw[3 * i + 2];
    return pixels;
}

int XScreen::Width()
{
    int w = 0, h = 0;
    std::sscanf(Request("size").c_str(), "ok %d %d", &w, &h);
    return w;
}

int XScreen::Height()
{
    int w = 0, h = 0;
    std::sscanf(Request("size").c_str(), "ok %d %d", &w, &h);
    return h;
}

std::vector<ScreenPixel> XScreen::Grab(int x, int y, int width, int height)
{
    std::ostringstream line;
    line << "grab " << x << ' ' << y << ' ' << width << ' ' << height;
    unsigned long bytes = 0;
    std::vector<ScreenPixel> pixels;
    if (std::sscanf(Request(line.str()).c_str(), "ok %lu", &bytes) == 1) pixels = ReadPixels(bytes);
    pixels.resize(static_cast<std::size_t>(width > 0 && height > 0 ? width * height : 0));
    return pixels;
}

void XScreen::MovePointer(int x, int y)
{
    Request("move " + std::to_string(x) + " " + std::to_string(y));
}

void XScreen::Button(int number, bool down)
{
    Request("button " + std::to_string(number) + (down ? " 1" : " 0"));
}

void XScreen::StartRecording(int x, int y, int width, int height, int intervalMs)
{
    std::ostringstream line;
    line << "record " << x << ' ' << y << ' ' << width << ' ' << height << ' ' << intervalMs;
    Request(line.str());
}

std::vector<ScreenFrame> XScreen::StopRecording()
{
    unsigned long count = 0, bytes = 0;
    std::vector<ScreenFrame> frames;
    if (std::sscanf(Request("stop").c_str(), "ok %lu %lu", &count, &bytes) != 2) return frames;
    for (unsigned long i = 0; i < count; ++i) {
        ScreenFrame frame;
        frame.ms = std::atof(ReadLine().c_str());
        frame.pixels = ReadPixels(bytes);
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<XScreen::XWindow> XScreen::Windows()
{
    unsigned long count = 0;
    std::vector<XWindow> windows;
    if (std::sscanf(Request("windows").c_str(), "ok %lu", &count) != 1) return windows;
    for (unsigned long i = 0; i < count; ++i) {
        const std::string line = ReadLine();
        XWindow w = {};
        int used = 0;
        if (std::sscanf(line.c_str(), "%lu %d %d %d %d %n", &w.id, &w.x, &w.y, &w.width, &w.height, &used) >= 5) {
            w.name = line.substr(static_cast<std::size_t>(used));
            windows.push_back(w);
        }
    }
    return windows;
}

} // namespace TestSupport
