// A stand-in for a graphics driver that keeps an allocation to the end of the process, as Mesa's
// driver does under Qt's Wayland plugin: the leak check tells it from the program's own leaks only
// by the module its frames lie in (tests/app/UnloadedDriverLeakTest.cpp).

#include <cstddef>
#include <cstdlib>

namespace {

constexpr std::size_t kLeakedBytes = 128;
// Through a volatile, so that the compiler keeps the allocation.
void* volatile allocated = nullptr;

}  // namespace

extern "C" void LeakOnPurpose() {
    allocated = std::realloc(nullptr, kLeakedBytes);
    // No pointer to it is left.
    allocated = nullptr;
}
