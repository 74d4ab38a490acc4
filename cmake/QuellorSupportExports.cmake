# The names of the server's support libraries that the stand-ins leave out on purpose: the
# SDK's tier1 code, which every SDK-built plug-in carries itself (console variables and
# commands, interface registration, module loading, the small containers of char and char*,
# the memory pool). On Linux the first library to export a name wins, so a stand-in that
# exported them would put its code in place of each plug-in's own; the server's 2006 copies
# are the same code of its day.
set(QUELLOR_TIER1_NAMES_REGEX
  "ConVar|ConCommand|InterfaceReg|Sys_|GetModuleHandle|DefaultCompletionFunc|AllocString|CMemoryPool|CUtlMemoryIcE|CUtlMemoryIPcE|CUtlVectorIc10|CUtlVectorIPc10")
