#pragma once
// The X display as the user sees it, read from outside the program, and the real pointer.
//
// Under Wine, what a program draws lands first in its window surfaces and reaches the X screen
// only when one of its threads next goes through its message functions; pixels read inside the
// program (GetPixel, BitBlt from the window or the screen DC) show the surface, not the screen.
// These read the X server's root window through the screen server the test scripts start
// (scripts/screen-server.py; its port in VIEWER_SCREEN_PORT), and move the pointer through
// XTEST, as a user's hand does. Without a window manager, screen coordinates are the X root's.
//
// Talking to the server goes through sockets only: no message function of this thread runs,
// so a test that reads the screen does not itself make Wine put a surface on it. A test thread
// that owns no window is then an onlooker, as the user is.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace TestSupport {

// A pixel as read from the screen: 0x00RRGGBB.
using ScreenPixel = std::uint32_t;
inline int RedOf(ScreenPixel p) { return (p >> 16) & 0xFF; }
inline int GreenOf(ScreenPixel p) { return (p >> 8) & 0xFF; }
inline int BlueOf(ScreenPixel p) { return p & 0xFF; }

// One sample of a recording: when it was read (ms from the start of the recording) and the
// rectangle's pixels, row by row.
struct ScreenFrame {
    double ms = 0;
    std::vector<ScreenPixel> pixels;
};

// What a screen call throws when the server answers with an error, closes the connection, or
// gives no answer in time: the test fails there, with the server's words, instead of reading
// black pixels or waiting until CTest's time limit.
class ScreenServerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XScreen {
public:
    // How long one wait for the server may take (a stop of a long recording included).
    static constexpr int DefaultAnswerTimeoutMs = 10000;

    explicit XScreen(int answerTimeoutMs = DefaultAnswerTimeoutMs) : answerTimeoutMs_(answerTimeoutMs) {}
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    // Connects to the screen server and asks it the screen's size; false, with the reason in
    // Error() (the server's own words when it answered), when that fails. Every other call
    // connects first when needed and throws ScreenServerError on any failure, also after a
    // failed Connect.
    bool Connect();
    const std::string& Error() const { return error_; }

    int Width();
    int Height();
    // The rectangle's pixels, row by row; what lies off the screen reads black.
    std::vector<ScreenPixel> Grab(int x, int y, int width, int height);
    ScreenPixel Pixel(int x, int y) { return Grab(x, y, 1, 1).front(); }
    // Moves the real pointer there; the X server has it when this returns (Wine takes it up
    // when it next reads its X events).
    void MovePointer(int x, int y);
    // Presses (down) or releases button 1, 2 or 3 where the pointer is.
    void Button(int number, bool down);
    // Samples the rectangle every intervalMs on the server's side until StopRecording, which
    // answers the samples in order.
    void StartRecording(int x, int y, int width, int height, int intervalMs);
    std::vector<ScreenFrame> StopRecording();

    // The X display's own top-level windows (mapped children of the root), as the X server
    // places them: for a Wine virtual desktop, which lies on the root where X put it.
    struct XWindow {
        unsigned long id;
        int x, y, width, height;
        std::string name;
    };
    std::vector<XWindow> Windows();

private:
    bool Open();
    void Size(int& width, int& height);
    // Sends the request and answers the server's "ok" line; anything else throws.
    std::string Request(const std::string& line);
    void ReadExactly(void* to, std::size_t count);
    std::string ReadLine();
    std::vector<ScreenPixel> ReadPixels(std::size_t bytes);
    [[noreturn]] void Fail(const std::string& why);

    const int answerTimeoutMs_;
    unsigned socket_ = ~0u;
    std::string port_;     // the server's, once connected
    std::string request_;  // the one under way, for the failure's words
    std::string error_;
};

} // namespace TestSupport

// Connects `screen` to the screen server or fails the test with the reason.
#define ASSERT_SCREEN(screen) ASSERT_TRUE((screen).Connect()) << (screen).Error()
