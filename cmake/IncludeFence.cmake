# include_fence(<name> LIBRARY <library> ALLOWED <header> WRONG <header>)
# Proves a layer's fence in ctest: a source that links <library> compiles with the ALLOWED
# include and fails on the WRONG one ("No such file"). Tests <name>_include_fence_allowed and
# <name>_include_fence_wrong build their object targets on demand (never as part of "all").
function(include_fence name)
  cmake_parse_arguments(F "" "LIBRARY;ALLOWED;WRONG" "" ${ARGN})
  set(fence_dir ${CMAKE_BINARY_DIR}/${name}_include_fence)
  file(WRITE ${fence_dir}/allowed.cpp "#include \"${F_ALLOWED}\"\n")
  file(WRITE ${fence_dir}/wrong.cpp "#include \"${F_WRONG}\"\n")
  string(REPLACE "." "\\." wrong_pattern "${F_WRONG}")
  foreach(kind allowed wrong)
    add_library(${name}_include_fence_${kind}_object OBJECT EXCLUDE_FROM_ALL ${fence_dir}/${kind}.cpp)
    target_link_libraries(${name}_include_fence_${kind}_object PRIVATE ${F_LIBRARY})
    add_test(NAME ${name}_include_fence_${kind}
      COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name}_include_fence_${kind}_object)
    # Building into the one build folder: never two at once.
    set_tests_properties(${name}_include_fence_${kind} PROPERTIES RESOURCE_LOCK engine_build_dir)
  endforeach()
  set_tests_properties(${name}_include_fence_wrong PROPERTIES
    PASS_REGULAR_EXPRESSION "${wrong_pattern}.*(No such file|not found)")
endfunction()
