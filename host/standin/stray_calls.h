// Slots of the engine's interfaces that the plug-in has no business calling. The stand-in's
// objects fill them with overrides that report the call as an engine fault naming the
// interface, the slot and the method, so that a plug-in whose idea of a table differs from
// the engine's fails every test instead of running the wrong function.
#pragma once

#include "host/standin/slots.h"

namespace standin {

// Reported to the stand-in engine of the moment.
void ReportStrayCall(const char* interface_name, int slot, const char* method);

}  // namespace standin

// An override of a slot declared with no parameters.
#define QL_STRAY_SLOT(Interface, Method)                                                        \
    void Method() override {                                                                    \
        ::standin::ReportStrayCall(#Interface, ::standin::SlotOf(&Interface::Method), #Method); \
    }

// Overrides of the destructor's slots (see QL_DESTRUCTOR_SLOTS).
#if defined(_WIN32)
#define QL_STRAY_DESTRUCTOR_SLOTS(Interface)                              \
    void* DeletingDestructorSlot(unsigned int) override {                 \
        ::standin::ReportStrayCall(#Interface, 0, "deleting destructor"); \
        return this;                                                      \
    }
#else
#define QL_STRAY_DESTRUCTOR_SLOTS(Interface)                              \
    void CompleteDestructorSlot() override {                              \
        ::standin::ReportStrayCall(#Interface, 0, "destructor");          \
    }                                                                     \
    void DeletingDestructorSlot() override {                              \
        ::standin::ReportStrayCall(#Interface, 1, "deleting destructor"); \
    }
#endif

// A slot of the engine's that the stand-in does not model, with its real signature: the call
// is reported as an engine fault and answered with value, a neutral value of its type.
#define QL_FAULT_SLOT(Interface, Return, Method, Params, Qualifiers, value)                     \
    Return Method Params Qualifiers override {                                                  \
        ::standin::ReportStrayCall(#Interface, ::standin::SlotOf(&Interface::Method), #Method); \
        return value;                                                                           \
    }
#define QL_FAULT_VOID_SLOT(Interface, Method, Params)                                           \
    void Method Params override {                                                               \
        ::standin::ReportStrayCall(#Interface, ::standin::SlotOf(&Interface::Method), #Method); \
    }
