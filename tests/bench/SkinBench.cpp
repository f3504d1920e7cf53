// Times the skin's text helpers on the window title, per call, against the bare GDI+ call
// they are built round (a font and format made once), and prints each pair's ratio. The
// difference is what a call makes and releases for itself: font, format, context, glow
// bitmap, path and blur. Each loop is timed several times and the fastest run counts.
// Then times the engine's start-up as the program meets it, once per process: this program
// started anew for each run, from no background cache (cold) and from the cache of an
// earlier start (warm), and prints the medians and where the time goes.
#include "app/StartWindow.h"
#include "drawing/Brush.h"
#include "drawing/Font.h"
#include "drawing/Graphics.h"
#include "drawing/Image.h"
#include "drawing/StringFormat.h"
#include "skin/Engine.h"
#include "skin/core/Background.h"
#include "skin/core/Cache.h"
#include "skin/core/GlowText.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"

#include "BenchClock.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The viewer's own caption.
const Drawing::Text Title = StartWindowCaption;
// As the title bar asks for it: size 12, bold, centred across the line.
const Skin::TextOptions TitleOptions{12, true, {}, {}, {}, {}, Gdiplus::StringAlignmentCenter};
constexpr Skin::ColorRef White = 0x00FFFFFF;
constexpr Skin::ColorRef Black = 0x00000000;

double SecondsPerCall(int calls, const std::function<void()>& call)
{
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        const double start = Bench::Milliseconds();
        for (int i = 0; i < calls; ++i) call();
        const double seconds = (Bench::Milliseconds() - start) / 1e3 / calls;
        if (seconds < best) best = seconds;
    }
    return best;
}

void Report(const char* name, int calls, const std::function<void()>& helper, const std::function<void()>& bare)
{
    const double h = SecondsPerCall(calls, helper);
    const double b = SecondsPerCall(calls, bare);
    std::printf("%-34s %9.1f us a call   bare GDI+ %9.1f us   ratio %.2f\n", name, h * 1e6, b * 1e6, h / b);
}

// A font and format as the text set-up makes them, kept for the whole loop.
struct PreparedText {
    PreparedText()
    {
        Skin::SetUpText(TitleOptions, TitleOptions.Style(), font, format);
    }
    Drawing::Font font;
    Drawing::StringFormat format;
};

void MeasureTitle()
{
    PreparedText prepared;
    HDC screen = GetDC(nullptr);
    Drawing::Graphics graphics;
    graphics.FromHDC(screen);
    Drawing::RectF box;
    Report("MeasureText (title)", 200, [] { Skin::MeasureText(Title, TitleOptions); },
           [&] { graphics.MeasureString(Title.c_str(), prepared.font, Drawing::RectF{}, &prepared.format, box); });
    graphics.Delete();
    ReleaseDC(nullptr, screen);
}

void DrawGlowingTitle()
{
    // The title-bar image of an 845-pixel window.
    Drawing::Bitmap titleBar;
    titleBar.Create(845, 30);
    const Drawing::Rect rect = Skin::MakeRect(30, 0, 800, 30);

    PreparedText prepared;
    Drawing::Graphics graphics;
    graphics.FromImage(titleBar);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Drawing::SolidBrush brush;
    brush.Create(Skin::ConvertColorRefToArgb(White, 230));
    const Drawing::RectF layout{31, 0, static_cast<float>(Skin::LayoutWidth(rect.Width)), 30};
    const auto bare = [&] { graphics.DrawString(Title.c_str(), prepared.font, brush, layout, &prepared.format); };

    for (int glow : {1, 0}) {
        Skin::TextGlowEnabled = glow;
        Report(glow ? "DrawGlowTextEx (title, halo)" : "DrawGlowTextEx (title, no halo)", 50,
               [&] { Skin::DrawGlowTextEx(titleBar, rect, Title, White, Black, TitleOptions); }, bare);
    }
}

// The engine's start-up, run once in this process (a fresh one, started by StartUp below),
// as the program entry runs it: the globals first, then StartSkinEngine. "whole" times the
// call itself; "steps" times its steps one by one, in its order, and the font choice in two:
// the process's first device context (Wine starts its display driver for it, which any
// drawing would pay) and the rest. Writes "name milliseconds" lines to the results file.
int RunOneStart(const char* mode, const char* resultsFile)
{
    Skin::CreateGlobals();
    std::vector<std::pair<const char*, double>> timings;
    double mark = Bench::Milliseconds();
    const auto lap = [&](const char* name) {
        const double now = Bench::Milliseconds();
        timings.emplace_back(name, now - mark);
        mark = now;
    };
    if (std::strcmp(mode, "whole") == 0) {
        Skin::StartSkinEngine();
        lap("whole");
    } else {
        Skin::StartGdiPlus();
        lap("gdiplus");
        Skin::CacheFilesEnabled = 1;
        Skin::TextGlowEnabled = 1;
        Skin::DefaultFontName = "宋体";
        DeleteDC(CreateCompatibleDC(nullptr));
        lap("display");
        Skin::TrySetDefaultFont("微软雅黑");
        lap("font");
        // SetSkinColour: the colours, then the background (no window is skinned yet).
        Skin::LoadSkinColours(Drawing::ByteArray(), 0x00C06000);
        lap("colours");
        Skin::BuildColourBackground(*Skin::BackgroundImage, 0x00C06000, true);
        lap("background");
    }
    Skin::DestroyGlobals();
    std::FILE* results = std::fopen(resultsFile, "w");
    if (!results) return 1;
    for (const auto& timing : timings) std::fprintf(results, "%s %.3f\n", timing.first, timing.second);
    std::fclose(results);
    return 0;
}

using Timings = std::map<std::string, double>;

// Starts this program anew for one start in `mode` and answers its timings, with "process" for
// the time from CreateProcess to the program's end; empty when it did not run.
Timings StartInNewProcess(const char* mode)
{
    char self[MAX_PATH], temp[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    GetTempPathA(MAX_PATH, temp);
    const std::string resultsFile = std::string(temp) + "skin-bench-start.txt";
    DeleteFileA(resultsFile.c_str());
    std::string command = "\"" + std::string(self) + "\" " + mode + " \"" + resultsFile + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const double start = Bench::Milliseconds();
    if (!CreateProcessA(self, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return {};
    WaitForSingleObject(process.hProcess, INFINITE);
    const double ended = Bench::Milliseconds();
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    Timings timings;
    std::ifstream results(resultsFile);
    std::string name;
    double milliseconds;
    while (results >> name >> milliseconds) timings[name] = milliseconds;
    results.close();
    DeleteFileA(resultsFile.c_str());
    if (exitCode != 0 || timings.empty()) return {};
    timings["process"] = ended - start;
    return timings;
}

using Bench::Median;

// "median (lowest-highest)" of a non-empty set of timings.
std::string MedianAndRange(const std::vector<double>& values)
{
    char text[40];
    std::snprintf(text, sizeof text, "%7.1f (%4.0f-%4.0f)", Median(values),
                  *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
    return text;
}

// The engine's start-up in fresh processes, each kind of run several times in alternation:
// cold (the background cache removed first: the gradient is drawn and saved as a JPEG) and
// warm (the cache of the start before: the JPEG is loaded), timed whole and step by step.
void StartUp()
{
    const Drawing::Text key = "90afea1eeb37be7a93471c36152ab43a";  // the digest of the theme colour
    const Drawing::Text folder = Skin::CacheFolder(key);
    if (folder.empty()) {
        std::printf("start-up: no application-data folder, nothing cached\n");
        return;
    }
    const Drawing::Text jpeg = folder + key + ".jpg";
    const Drawing::Text side = jpeg + ".data";
    const int runs = 7;
    std::map<std::string, std::vector<double>> cold, warm;
    int rebuiltWarm = 0;
    for (int run = 0; run < runs; ++run) {
        for (const char* mode : {"whole", "steps"}) {
            DeleteFileA(jpeg.c_str());
            DeleteFileA(side.c_str());
            for (const auto& timing : StartInNewProcess(mode)) cold[timing.first].push_back(timing.second);
            // The cold start left the cache; the warm start must only read it.
            WIN32_FILE_ATTRIBUTE_DATA before = {}, after = {};
            GetFileAttributesExA(jpeg.c_str(), GetFileExInfoStandard, &before);
            for (const auto& timing : StartInNewProcess(mode)) warm[timing.first].push_back(timing.second);
            GetFileAttributesExA(jpeg.c_str(), GetFileExInfoStandard, &after);
            if (CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime) != 0) ++rebuiltWarm;
        }
    }
    if (cold["whole"].size() != runs || warm["whole"].size() != runs || cold["background"].size() != runs ||
        warm["background"].size() != runs) {
        std::printf("start-up: a start in a new process failed\n");
        return;
    }
    if (rebuiltWarm) std::printf("start-up: warning: %d warm starts rewrote the cache\n", rebuiltWarm);

    // The font choice as the start meets it: the first device context and the lookup.
    for (auto* timings : {&cold, &warm}) {
        std::vector<double>& choice = (*timings)["choice"];
        for (size_t i = 0; i < (*timings)["font"].size(); ++i)
            choice.push_back((*timings)["display"][i] + (*timings)["font"][i]);
    }

    std::printf("StartSkinEngine %dx%d, fresh processes, median (range) of %d:\n", GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN), runs);
    std::printf("  %-40s %21s %21s\n", "", "cold cache, ms", "warm cache, ms");
    const auto row = [&](const char* label, const char* name) {
        std::printf("  %-40s %21s %21s", label, MedianAndRange(cold[name]).c_str(), MedianAndRange(warm[name]).c_str());
    };
    row("whole start", "whole");
    std::printf("   warm/cold %.2f\n", Median(warm["whole"]) / Median(cold["whole"]));
    const struct {
        const char* label;
        const char* name;
    } steps[] = {
        {"  GDI+ start", "gdiplus"},
        {"  UI font choice", "choice"},
        {"    first device context (display)", "display"},
        {"    font family lookup", "font"},
        {"  theme colours", "colours"},
        {"  background (cold: build, warm: load)", "background"},
        {"process, start to end", "process"},
    };
    for (const auto& step : steps) {
        row(step.label, step.name);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3) return RunOneStart(argv[1], argv[2]);
    if (!Skin::StartGdiPlus()) {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    Skin::DefaultFontName = "宋体";
    std::printf("window title: %u bytes\n", static_cast<unsigned>(Title.size()));
    MeasureTitle();
    DrawGlowingTitle();
    StartUp();
    return 0;
}
