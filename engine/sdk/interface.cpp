// The registry list of this module.
#include "engine/sdk/interface.h"

InterfaceReg* InterfaceReg::s_pInterfaceRegs = nullptr;

InterfaceReg::InterfaceReg(InstantiateInterfaceFn create, const char* name)
    : m_CreateFn(create), m_pName(name), m_pNext(s_pInterfaceRegs) {
    s_pInterfaceRegs = this;
}
