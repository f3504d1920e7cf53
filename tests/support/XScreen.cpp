/*
 * Speaks a line protocol with the screen server over one loopback TCP connection. A request is a
 * line of text; the answer is a line starting with "ok", which for some requests is followed by
 * further lines or raw pixel bytes. Each public call goes through Request, which connects when
 * needed, and then reads exactly what the answer announced, so that the stream stands at the start
 * of the next answer. Any failure after connecting ends in Fail, which closes the socket and
 * throws.
 */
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
    // A failure is final for this object: once error_ is set no new connection is tried, and later
    // requests throw the same words again.
    if (!error_.empty() || !Open()) return false;
    try {
        // Request calls Connect in turn, but socket_ is set by now, so that inner call returns
        // true at once. The question shows that a server really answers behind the port.
        Request("size");
        return true;
    } catch (const ScreenServerError&) {
        return false;
    }
}

bool XScreen::Open()
{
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
    // Requests are short lines that each wait for an answer, so they are sent without being held
    // back to be merged.
    BOOL noDelay = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    // Every wait for the server is bounded: a server that took the connection and never
    // answers fails the call instead of holding the test until CTest's time limit.
    const DWORD timeout = static_cast<DWORD>(answerTimeoutMs_);
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    // Set only once the connection stands; until then the failure paths close the local handle
    // themselves.
    socket_ = static_cast<unsigned>(s);
    port_ = port;
    return true;
}

void XScreen::Fail(const std::string& why)
{
    error_ = "the screen server on port " + port_ + " " + why + " (request \"" + request_ + "\")";
    // Closing drops whatever is left of a half-read answer, so it cannot be taken for the answer
    // to a later request.
    if (socket_ != ~0u) closesocket(socket_);
    socket_ = ~0u;
    throw ScreenServerError(error_);
}

// TCP may deliver an answer in pieces, so recv is repeated until count bytes are in. The time-out
// applies to each recv, not to the whole read.
void XScreen::ReadExactly(void* to, std::size_t count)
{
    char* at = static_cast<char*>(to);
    while (count > 0) {
        const int got = recv(socket_, at, static_cast<int>(count), 0);
        if (got == 0) Fail("closed the connection");
        if (got < 0) {
            const int error = WSAGetLastError();
            if (error == WSAETIMEDOUT)
                Fail("gave no answer within " + std::to_string(answerTimeoutMs_) + " ms");
            if (error == WSAECONNRESET) Fail("reset the connection");
            Fail("could not be read from (error " + std::to_string(error) + ")");
        }
        at += got;
        count -= static_cast<std::size_t>(got);
    }
}

std::string XScreen::ReadLine()
{
    std::string line;
    char c;
    // Reads byte by byte because pixel data may follow the newline directly; a larger read would
    // swallow its start. The newline itself is not part of the result.
    for (ReadExactly(&c, 1); c != '\n'; ReadExactly(&c, 1)) line += c;
    return line;
}

std::string XScreen::Request(const std::string& line)
{
    if (!Connect()) throw ScreenServerError(error_);
    request_ = line;
    const std::string sent = line + "\n";
    if (send(socket_, sent.data(), static_cast<int>(sent.size()), 0) != static_cast<int>(sent.size()))
        Fail("could not be written to (error " + std::to_string(WSAGetLastError()) + ")");
    std::string answer = ReadLine();
    if (answer.compare(0, 3, "ok ") == 0 || answer == "ok") return answer;
    if (answer.compare(0, 6, "error ") == 0) Fail("answered: " + answer.substr(6));
    // Fail does not return, so no path leaves this function without an answer.
    Fail("answered what is no answer: \"" + answer + "\"");
}

std::vector<ScreenPixel> XScreen::ReadPixels(std::size_t bytes)
{
    std::vector<unsigned char> raw(bytes);
    if (bytes) ReadExactly(raw.data(), bytes);
    std::vector<ScreenPixel> pixels(raw.size() / 3);
    // Three bytes make a pixel, red first: 0x12, 0x34, 0x56 become 0x00123456.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (ScreenPixel(raw[3 * i]) << 16) | (ScreenPixel(raw[3 * i + 1]) << 8) | raw[3 * i + 2];
    return pixels;
}

void XScreen::Size(int& width, int& height)
{
    if (std::sscanf(Request("size").c_str(), "ok %d %d", &width, &height) != 2) Fail("gave no size");
}

int XScreen::Width()
{
    int w, h;
    Size(w, h);
    return w;
}

int XScreen::Height()
{
    int w, h;
    Size(w, h);
    return h;
}

std::vector<ScreenPixel> XScreen::Grab(int x, int y, int width, int height)
{
    std::ostringstream line;
    line << "grab " << x << ' ' << y << ' ' << width << ' ' << height;
    unsigned long bytes = 0;
    if (std::sscanf(Request(line.str()).c_str(), "ok %lu", &bytes) != 1) Fail("gave no byte count");
    std::vector<ScreenPixel> pixels = ReadPixels(bytes);
    // Checked against the requested area, so that callers can index by row and width: a 4 by 2
    // grab must bring 24 bytes, which are 8 pixels.
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        Fail("answered " + std::to_string(pixels.size()) + " pixels");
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
    if (std::sscanf(Request("stop").c_str(), "ok %lu %lu", &count, &bytes) != 2) Fail("gave no frame count");
    // Each frame is a line with its time followed by its pixels. The byte count from the "ok" line
    // is that of a single frame and holds for all of them.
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
    if (std::sscanf(Request("windows").c_str(), "ok %lu", &count) != 1) Fail("gave no window count");
    for (unsigned long i = 0; i < count; ++i) {
        const std::string line = ReadLine();
        XWindow w = {};
        int used = 0;
        // %n stores the offset where the name begins and is not counted in the result, hence 5.
        // For "12 0 0 800 600 My desk" used is 15, and the name keeps its space. A line that does
        // not fit is left out of the list, but has been read, so the next one is still found.
        if (std::sscanf(line.c_str(), "%lu %d %d %d %d %n", &w.id, &w.x, &w.y, &w.width, &w.height, &used) >= 5) {
            w.name = line.substr(static_cast<std::size_t>(used));
            windows.push_back(w);
        }
    }
    return windows;
}

} // namespace TestSupport
