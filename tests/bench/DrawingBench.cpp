// Times hot loops of drawing-object calls against the same loops of direct flat-API calls,
// in one run, and prints each pair's ratio (wrapper / direct). Each loop is timed several
// times in alternation and the fastest run counts, which keeps a busy machine's noise out.
#include "drawing/Matrix.h"

#include <windows.h>

#include <cstdio>
#include <functional>

namespace {

double Seconds(const std::function<void()>& loop)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    loop();
    QueryPerformanceCounter(&end);
    return double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

void Compare(const char* name, const std::function<void()>& wrapper,
             const std::function<void()>& direct, int rounds = 5)
{
    double bestWrapper = 1e30, bestDirect = 1e30;
    for (int i = 0; i < rounds; ++i) {
        const double d = Seconds(direct);
        const double w = Seconds(wrapper);
        if (d < bestDirect) bestDirect = d;
        if (w < bestWrapper) bestWrapper = w;
    }
    std::printf("%-44s wrapper %8.2f ms  direct %8.2f ms  ratio %.3f\n", name,
                bestWrapper * 1e3, bestDirect * 1e3, bestWrapper / bestDirect);
}

const int Calls = 1000000;

void MatrixMultiply()
{
    Drawing::Matrix a, b;
    a.CreateFromElements(1, 0, 0, 1, 0, 0);
    b.CreateFromElements(1, 0, 0, 1, 0, 0);
    auto* nativeA = static_cast<Gdiplus::GpMatrix*>(a.GetHandle());
    auto* nativeB = static_cast<Gdiplus::GpMatrix*>(b.GetHandle());
    Compare("Matrix::Multiply x 1,000,000",
            [&] { for (int i = 0; i < Calls; ++i) a.Multiply(b); },
            [&] {
                for (int i = 0; i < Calls; ++i)
                    Drawing::LastStatus = Drawing::Flat::GdipMultiplyMatrix(
                        nativeA, nativeB, Gdiplus::MatrixOrderPrepend);
            });
}

} // namespace

int main()
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    MatrixMultiply();
    return 0;
}
