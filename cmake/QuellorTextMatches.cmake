# Text helpers for the check scripts.

# Sets out_var to the list of every match of pattern in text, each rewritten as
# string(REGEX REPLACE rewrite replacement) rewrites it.
function(quellor_rewrite_matches out_var text pattern rewrite replacement)
  string(REGEX MATCHALL "${pattern}" matches "${text}")
  set(result "")
  foreach(match IN LISTS matches)
    string(REGEX REPLACE "${rewrite}" "${replacement}" item "${match}")
    list(APPEND result "${item}")
  endforeach()
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()
