# Compile settings shared by every gloam target.
add_library(gloam_options INTERFACE)
target_compile_options(gloam_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wno-missing-field-initializers)
target_compile_definitions(gloam_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_include_directories(gloam_options INTERFACE ${PROJECT_SOURCE_DIR})
if(GLOAM_WERROR)
  target_compile_options(gloam_options INTERFACE -Werror)
endif()
if(GLOAM_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(gloam_options INTERFACE ${_san})
  target_link_options(gloam_options INTERFACE ${_san})
endif()

# Classes register their reflection tables and systems from static initialisers, which a static
# archive would drop when nothing names them; so modules are object libraries, and every
# executable links the objects of all of them (gloam_link_all).

# gloam_module(NAME [DEPS ...]): the objects of engine/NAME/*.cpp.
function(gloam_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${name}/*.cpp)
  add_library(gloam_${name} OBJECT ${sources})
  target_link_libraries(gloam_${name} PUBLIC gloam_options ${M_DEPS})
endfunction()

function(gloam_link_all target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
