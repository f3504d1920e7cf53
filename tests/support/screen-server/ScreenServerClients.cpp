// Clients of the screen server, as the tests make them over a run and over many runs in one
// session. ScreenServer.sh runs each group against a server it has set up for it:
//   ManyClients.*    a server on the run's display;
//   NoDisplay.*      a server whose display cannot be opened;
//   SilentServer.*   a server that takes connections and never answers.
#include "support/XScreen.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace TestSupport;

// More than the X server's 256 clients, from several threads at once; one in ten records and
// one in twenty of those goes away in the middle of its recording.
TEST(ManyClients, FourHundredInARowAreEachAnswered)
{
    constexpr int Threads = 8, EachThread = 50;
    std::atomic<int> answered{0};
    std::vector<std::string> failures(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < EachThread && failures[t].empty(); ++i) {
                const int n = t * EachThread + i;
                try {
                    XScreen screen;
                    if (!screen.Connect()) {
                        failures[t] = "client " + std::to_string(n) + ": " + screen.Error();
                        break;
                    }
                    if (n % 10 == 3) {
                        screen.StartRecording(0, 0, 40, 30, 5);
                        Sleep(25);
                        if (n % 20 != 3) {
                            const auto frames = screen.StopRecording();
                            if (frames.empty() || frames.front().pixels.size() != 40u * 30u)
                                failures[t] = "client " + std::to_string(n) + ": an empty recording";
                        }
                    } else if (screen.Grab(5, 7, 3, 2).size() != 6u) {
                        failures[t] = "client " + std::to_string(n) + ": a grab of the wrong size";
                    }
                    ++answered;
                } catch (const ScreenServerError& e) {
                    failures[t] = "client " + std::to_string(n) + ": " + e.what();
                }
            }
        });
    for (std::thread& t : threads) t.join();
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");
    EXPECT_EQ(answered.load(), Threads * EachThread);
}

TEST(NoDisplay, TheClientFailsAtOnceWithTheServersWords)
{
    XScreen screen;
    EXPECT_FALSE(screen.Connect());
    EXPECT_NE(screen.Error().find("answered: screen-server: cannot open display"), std::string::npos)
        << screen.Error();
    // Every later call fails with the same words, and none waits for an answer.
    try {
        screen.Grab(0, 0, 1, 1);
        ADD_FAILURE() << "a grab without a display answered";
    } catch (const ScreenServerError& e) {
        EXPECT_EQ(std::string(e.what()), screen.Error());
    }
    XScreen unconnected;
    EXPECT_THROW(unconnected.MovePointer(1, 1), ScreenServerError);
    EXPECT_NE(unconnected.Error().find("cannot open display"), std::string::npos) << unconnected.Error();
}

TEST(SilentServer, AWaitForAnAnswerRunsOutWithAClearMessage)
{
    XScreen screen(1500);
    EXPECT_FALSE(screen.Connect());
    EXPECT_NE(screen.Error().find("gave no answer within 1500 ms (request \"size\")"), std::string::npos)
        << screen.Error();
    EXPECT_THROW(screen.Width(), ScreenServerError);
}

} // namespace
