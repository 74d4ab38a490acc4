// The few pieces of the C++ runtime that the Linux plug-in defines for itself.
//
// A server opens tier0 and vstdlib before any plug-in, for every later library to see, and
// both export a C++ runtime of their own compiler, unversioned. The dynamic linker looks
// there before it looks at a plug-in's own needed libraries, so no order of those keeps a
// dynamically linked libstdc++ (nor libstdc++'s own calls) away from that runtime. The
// plug-in therefore links libstdc++ and libgcc in statically and keeps every name of them
// local (cmake/quellor.map): nothing of its runtime is looked up at load.
//
// What it takes from libstdc++ that way is strings, type information and std::nothrow. The
// exception runtime stays out: its unwinder needs a far newer glibc than a server has
// (glibc 2.35), and the plug-in throws and catches nothing. So whatever would throw (an
// allocation that fails, a string beyond its maximum size) ends the server with a message,
// as an exception that nobody catches does, and the entry points of unwinding, which then
// are never reached, say so as loudly.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

[[noreturn]] void Fail(const char* what, const char* detail) {
    std::fprintf(stderr, "quellor: %s%s%s\n", what, detail ? ": " : "", detail ? detail : "");
    std::abort();
}

void* Allocate(std::size_t size) {
    if (void* block = std::malloc(size ? size : 1)) return block;
    Fail("out of memory", nullptr);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

// What the library's templates call where the standard says they throw.
namespace std {
void __throw_bad_alloc() { Fail("out of memory", nullptr); }
void __throw_bad_array_new_length() { Fail("bad array length", nullptr); }
void __throw_length_error(const char* what) { Fail("length error", what); }
void __throw_logic_error(const char* what) { Fail("logic error", what); }
void __throw_out_of_range(const char* what) { Fail("out of range", what); }
void __throw_out_of_range_fmt(const char* what, ...) { Fail("out of range", what); }
void __throw_invalid_argument(const char* what) { Fail("invalid argument", what); }
void terminate() noexcept { Fail("terminate called", nullptr); }
}  // namespace std

extern "C" {
// Named by the unwind tables of code that has cleanups; reached only while an exception
// travels, and none ever does.
void __gxx_personality_v0() { Fail("exception unwinding reached", nullptr); }
void _Unwind_Resume() { Fail("exception unwinding reached", nullptr); }
void __cxa_begin_catch() { Fail("exception caught", nullptr); }
void __cxa_end_catch() { Fail("exception caught", nullptr); }
void __cxa_rethrow() { Fail("exception rethrown", nullptr); }
void __cxa_pure_virtual() { Fail("pure virtual function called", nullptr); }
}
