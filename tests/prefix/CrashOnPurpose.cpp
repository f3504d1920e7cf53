// Crashes on purpose: a write to an address no process ever has mapped (Windows keeps the
// first 64 KB free), so that the report names an address of its own.
#include <cstdint>
#include <cstdio>

int main()
{
    std::puts("writing to 0x0000dead");
    std::fflush(stdout);
    *reinterpret_cast<volatile std::uint32_t*>(std::uintptr_t{0xDEAD}) = 1;
    std::puts("still running");
    return 0;
}
