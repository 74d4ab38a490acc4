// The slot a virtual member function occupies in its class's table, as the compiler laid the
// table out. Every compiler we build with follows the Itanium C++ rules for member pointers:
// a pointer to a virtual member holds 1 + the slot's byte offset in its first word.
#pragma once

#include <cstdint>
#include <cstring>

namespace standin {

template <typename Method>
int SlotOf(Method method) {
    static_assert(sizeof(Method) == 2 * sizeof(std::uintptr_t), "an Itanium member pointer");
    std::uintptr_t words[2];
    std::memcpy(words, &method, sizeof(words));
    return static_cast<int>((words[0] - 1) / sizeof(void*));
}

}  // namespace standin
