// The library's one export: the engine's way to the plug-in object.
#include <cstring>

#include "engine/platform.h"
#include "engine/sdk/interface.h"

extern "C" QL_DLL_EXPORT void* CreateInterface(const char* name, int* return_code) {
    for (InterfaceReg* entry = InterfaceReg::s_pInterfaceRegs; entry; entry = entry->m_pNext) {
        if (name && std::strcmp(entry->m_pName, name) == 0) {
            if (return_code) *return_code = IFACE_OK;
            return entry->m_CreateFn();
        }
    }
    if (return_code) *return_code = IFACE_FAILED;
    return nullptr;
}
