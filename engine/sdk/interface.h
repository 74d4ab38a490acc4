// The interface registry: named factories through which one module hands its interface
// objects to another. A library registers its entries at static construction; the
// library's CreateInterface looks them up by name.
#pragma once

// A factory: gives the interface registered under name, or null. When return_code is not
// null it receives 0 on success and 1 when the name is unknown.
typedef void* (*CreateInterfaceFn)(const char* name, int* return_code);
typedef void* (*InstantiateInterfaceFn)();

enum { IFACE_OK = 0, IFACE_FAILED = 1 };

class InterfaceReg {
public:
    // Links this entry at the head of the library's registry list.
    InterfaceReg(InstantiateInterfaceFn create, const char* name);

    InstantiateInterfaceFn m_CreateFn;
    const char* m_pName;
    InterfaceReg* m_pNext;

    // Head of the list: the newest entry.
    static InterfaceReg* s_pInterfaceRegs;
};
