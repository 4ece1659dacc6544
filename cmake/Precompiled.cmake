# One precompiled header for the heavy third-party and standard headers that most files include
# (GLOAM_PCH, on by default): it is compiled once, in gloam_pch, and every gloam target in the
# tree reuses it, so no file parses the JSON library or glm itself. Files still include what
# they use; the precompiled header only makes those includes cheap.
if(NOT GLOAM_PCH)
  return()
endif()
set(GLOAM_PCH_HEADERS
  <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>
  <algorithm> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <string>
  <string_view> <vector>)
add_library(gloam_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp)
target_link_libraries(gloam_pch PRIVATE gloam_options nlohmann_json::nlohmann_json glm::glm)
target_precompile_headers(gloam_pch PRIVATE ${GLOAM_PCH_HEADERS})

# The test files' own, compiled with their settings (`testing`, the helpers' library, carries
# them) and with GoogleTest besides.
function(gloam_test_precompiled_header testing)
  add_library(gloam_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
  # Not linked with the helpers, which reuse this header themselves.
  target_link_libraries(gloam_test_pch PRIVATE gloam_options GTest::gtest GTest::gmock
    nlohmann_json::nlohmann_json glm::glm)
  target_compile_definitions(gloam_test_pch PRIVATE
    $<TARGET_PROPERTY:${testing},INTERFACE_COMPILE_DEFINITIONS>)
  target_compile_options(gloam_test_pch PRIVATE
    $<TARGET_PROPERTY:${testing},INTERFACE_COMPILE_OPTIONS>)
  target_precompile_headers(gloam_test_pch PRIVATE ${GLOAM_PCH_HEADERS} <gtest/gtest.h>
    <gmock/gmock.h>)
endfunction()

# Called once every target exists: gives each compiled target of the tree (not third_party/)
# the precompiled header. Every one of them links gloam_options, so their flags match.
function(gloam_reuse_precompiled_header dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target MATCHES "^gloam_(test_)?pch$" OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(TARGET gloam_test_pch AND target MATCHES "^(test_.*|gloam_testing)$")
      target_precompile_headers(${target} REUSE_FROM gloam_test_pch)
    elseif(NOT "gloam_testing" IN_LIST links)
      # (other tools built with the test helpers' settings, without GoogleTest, parse their own)
      target_precompile_headers(${target} REUSE_FROM gloam_pch)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    if(NOT sub MATCHES "/third_party/")
      gloam_reuse_precompiled_header(${sub})
    endif()
  endforeach()
endfunction()
