# Compile settings shared by every gloam target.
add_library(gloam_options INTERFACE)
target_compile_options(gloam_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wno-missing-field-initializers)
target_compile_definitions(gloam_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_include_directories(gloam_options INTERFACE ${PROJECT_SOURCE_DIR})
if(GLOAM_WERROR)
  target_compile_options(gloam_options INTERFACE -Werror)
endif()
if(GLOAM_FUZZ)
  # Every finding aborts, so that the fuzzer stops on it and reports it (undefined behaviour would
  # otherwise print and carry on).
  set(_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(gloam_options INTERFACE ${_fuzz})
  target_link_options(gloam_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(GLOAM_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(gloam_options INTERFACE ${_san})
  target_link_options(gloam_options INTERFACE ${_san})
endif()

# Classes register their reflection tables and systems from static initialisers, which a static
# archive would drop when nothing names them; so modules are object libraries, and an executable
# lists every module whose objects it needs (object libraries do not pass objects on).

# gloam_module(NAME [DEPS modules...] [LIBS third-party targets...]): the objects of
# engine/NAME/*.cpp, as the target gloam_NAME. GLOAM_MODULE_<NAME> holds NAME and everything it
# needs, in link order, for executables to link.
function(gloam_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${name}/*.cpp)
  add_library(gloam_${name} OBJECT ${sources})
  set(closure gloam_${name})
  foreach(dep ${M_DEPS})
    target_link_libraries(gloam_${name} PUBLIC gloam_${dep})
    list(APPEND closure ${GLOAM_MODULE_${dep}})
  endforeach()
  target_link_libraries(gloam_${name} PUBLIC gloam_options ${M_LIBS})
  list(REMOVE_DUPLICATES closure)
  set(GLOAM_MODULE_${name} ${closure} CACHE INTERNAL "")
endfunction()

# gloam_test_suite(DIR MODULES...): one test executable from tests/DIR/*.cpp, linked with the
# objects of the listed modules and their dependencies.
function(gloam_test_suite dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${dir})
  set(objects)
  foreach(m ${ARGN})
    if(m MATCHES "^gloam_")
      list(APPEND objects ${m})
    else()
      list(APPEND objects ${GLOAM_MODULE_${m}})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES objects)
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main
    gloam_testing ${objects})
  # One CTest entry per gtest suite, listed once the executable is linked (cmake/ListSuites.cmake).
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_suites.cmake)
  add_custom_command(TARGET test_${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:test_${name}> -D OUTPUT=${listing}
            -D WORKING_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/ListSuites.cmake
    BYPRODUCTS ${listing} VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_include.cmake)
  file(WRITE ${include} "if(EXISTS [==[${listing}]==])\n  include([==[${listing}]==])\n"
    "else()\n  add_test(test_${name}_NOT_BUILT test_${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
