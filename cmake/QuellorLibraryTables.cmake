# What a built library exports and imports, read as the check scripts need it: the names of
# an ELF object's defined dynamic symbols, and of a DLL's exports and imported DLLs.
include(${CMAKE_CURRENT_LIST_DIR}/QuellorTextMatches.cmake)

# Sets out_var to the names of the dynamic symbols library defines.
function(quellor_elf_exports out_var library)
  execute_process(COMMAND nm -D --defined-only ${library} OUTPUT_VARIABLE symbols
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${library}")
  endif()
  # Each line ends in the symbol's name.
  quellor_rewrite_matches(names "${symbols}" "[^\n]+" "^.* " "")
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

# Reads the DLL library with objdump (the one that reads PE files) and sets, in the caller,
# ${prefix}_COUNT (entries of the export address table: names or bare ordinals),
# ${prefix}_EXPORTS (the exported names), ${prefix}_IMPORTS (the imported DLLs, in lower
# case, as Windows resolves them without regard to case) and, for each imported DLL,
# ${prefix}_FROM_<dll> (the names imported from it; <dll> in lower case).
function(quellor_pe_tables prefix library objdump)
  execute_process(COMMAND ${objdump} -p ${library} OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${objdump} failed on ${library}")
  endif()
  if(NOT headers MATCHES "Export Address Table[ \t]+([0-9a-fA-F]+)\n")
    message(FATAL_ERROR "${library} has no export table")
  endif()
  math(EXPR count "0x${CMAKE_MATCH_1}")
  string(FIND "${headers}" "[Ordinal/Name Pointer] Table" start)
  string(SUBSTRING "${headers}" ${start} -1 table)
  quellor_rewrite_matches(names "${table}" "\n\t\\[ *[0-9]+\\] [^\n]+" "^\n\t\\[ *[0-9]+\\] " "")
  quellor_rewrite_matches(dlls "${headers}" "DLL Name: [^\n]+" "^DLL Name: " "")
  string(TOLOWER "${dlls}" dlls)
  # Each DLL's block: its name, a heading, then one line a name: "\tVMA\t HINT  NAME".
  string(REGEX MATCHALL "DLL Name: [^\n]+\n[^\n]*\n(\t[0-9a-fA-F]+\t[^\n]*\n)*" blocks
    "${headers}")
  foreach(block IN LISTS blocks)
    string(REGEX MATCH "^DLL Name: ([^\n]+)" name_line "${block}")
    string(TOLOWER "${CMAKE_MATCH_1}" dll)
    quellor_rewrite_matches(imported "${block}" "\n\t[0-9a-fA-F]+\t +[0-9]+ +[^\n]+"
      "^\n\t[0-9a-fA-F]+\t +[0-9]+ +" "")
    set(${prefix}_FROM_${dll} "${imported}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_COUNT ${count} PARENT_SCOPE)
  set(${prefix}_EXPORTS "${names}" PARENT_SCOPE)
  set(${prefix}_IMPORTS "${dlls}" PARENT_SCOPE)
endfunction()
