# The web build (`make web`, the `web` preset): Debian's emscripten, whose downloadable ports do
# not work offline. So SDL2 and Bullet build here from Debian's sources, which
# scripts/install-web-deps.sh unpacks in build/web-deps/, and Recast/Detour from third_party/.
# Emscripten hides /usr/include; the header-only libraries (GLM, nlohmann-json, stb, tinygltf) come in
# through a folder of links to their Debian headers. The targets get the names the native
# build's packages give them, so engine/CMakeLists.txt is the same for both.
set(GLOAM_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps)
file(GLOB GLOAM_SDL_DIR LIST_DIRECTORIES true ${GLOAM_WEB_DEPS}/libsdl2-2*)
file(GLOB GLOAM_BULLET_DIR LIST_DIRECTORIES true ${GLOAM_WEB_DEPS}/bullet-3*)
file(GLOB GLOAM_ZLIB_DIR LIST_DIRECTORIES true ${GLOAM_WEB_DEPS}/zlib-1*)
if(NOT GLOAM_SDL_DIR OR NOT GLOAM_BULLET_DIR OR NOT GLOAM_ZLIB_DIR)
  message(FATAL_ERROR "SDL2's, Bullet's and zlib's sources are not in ${GLOAM_WEB_DEPS}: run scripts/install-web-deps.sh")
endif()
set(web_flags -fexceptions)
add_compile_options(${web_flags})
add_link_options(${web_flags})
find_package(Threads REQUIRED)

# Header-only libraries from Debian, through links.
set(GLOAM_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${GLOAM_WEB_INCLUDE})
foreach(dir glm nlohmann stb tiny_gltf.h)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${GLOAM_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()
add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${GLOAM_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS web_headers)
add_library(glm::glm ALIAS web_headers)
# stb: its headers are included both as <stb/x.h> and as <x.h>; Debian's libstb holds the
# implementations, here they are compiled once.
add_library(web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/stb_implementation.c)
target_include_directories(web_stb SYSTEM PUBLIC ${GLOAM_WEB_INCLUDE} ${GLOAM_WEB_INCLUDE}/stb)
add_library(PkgConfig::STB ALIAS web_stb)
# tinygltf: Debian's libtinygltf is the compiled form of its header, compiled here the same way.
add_library(web_tinygltf STATIC ${PROJECT_SOURCE_DIR}/cmake/web/tinygltf_implementation.cpp)
target_link_libraries(web_tinygltf PUBLIC web_stb)
target_compile_options(web_tinygltf PRIVATE -w)
add_library(TinyGLTF::TinyGLTF ALIAS web_tinygltf)

# OpenGL ES 3 (WebGL 2) and OpenAL (Web Audio) are emscripten's own.
add_library(web_gl INTERFACE)
target_compile_definitions(web_gl INTERFACE GLOAM_GLES=1)
target_link_options(web_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(OpenGL::OpenGL ALIAS web_gl)
add_library(OpenGL::EGL ALIAS web_gl)
add_library(PkgConfig::EPOXY ALIAS web_gl)
add_library(web_openal INTERFACE)
target_link_options(web_openal INTERFACE -lopenal)
add_library(OpenAL::OpenAL ALIAS web_openal)

# SDL2 from its own files, configured by its SDL_config_emscripten.h.
set(sdl ${GLOAM_SDL_DIR}/src)
file(GLOB sdl_sources
  ${sdl}/*.c ${sdl}/atomic/*.c ${sdl}/audio/*.c ${sdl}/audio/disk/*.c ${sdl}/audio/dummy/*.c
  ${sdl}/audio/emscripten/*.c ${sdl}/cpuinfo/*.c ${sdl}/dynapi/*.c ${sdl}/events/*.c
  ${sdl}/file/*.c ${sdl}/filesystem/emscripten/*.c ${sdl}/haptic/*.c ${sdl}/haptic/dummy/*.c
  ${sdl}/joystick/*.c ${sdl}/joystick/emscripten/*.c ${sdl}/loadso/dlopen/*.c ${sdl}/locale/*.c
  ${sdl}/locale/emscripten/*.c ${sdl}/misc/*.c ${sdl}/misc/emscripten/*.c ${sdl}/power/*.c
  ${sdl}/power/emscripten/*.c ${sdl}/render/*.c ${sdl}/render/opengles2/*.c
  ${sdl}/render/software/*.c ${sdl}/sensor/*.c ${sdl}/sensor/dummy/*.c ${sdl}/stdlib/*.c
  ${sdl}/thread/*.c ${sdl}/thread/generic/*.c ${sdl}/timer/*.c ${sdl}/timer/unix/*.c
  ${sdl}/video/*.c ${sdl}/video/emscripten/*.c ${sdl}/video/yuv2rgb/*.c ${sdl}/libm/*.c)
add_library(web_sdl2 STATIC ${sdl_sources})
# Before emscripten's own (older) SDL headers, which it puts on the system search path.
target_include_directories(web_sdl2 BEFORE PUBLIC ${GLOAM_SDL_DIR}/include)
target_compile_options(web_sdl2 PRIVATE -w)
add_library(SDL2::SDL2 ALIAS web_sdl2)

# Bullet: the collision, dynamics and linear-math libraries the engine uses.
set(bullet ${GLOAM_BULLET_DIR}/src)
file(GLOB_RECURSE bullet_sources ${bullet}/LinearMath/*.cpp ${bullet}/BulletCollision/*.cpp
  ${bullet}/BulletDynamics/*.cpp)
add_library(web_bullet STATIC ${bullet_sources})
target_include_directories(web_bullet SYSTEM PUBLIC ${bullet})
target_compile_options(web_bullet PRIVATE -w)
add_library(PkgConfig::BULLET ALIAS web_bullet)

# zlib, for the PNG writer.
file(GLOB zlib_sources ${GLOAM_ZLIB_DIR}/*.c)
list(FILTER zlib_sources EXCLUDE REGEX "/(example|minigzip)[^/]*\\.c$")
add_library(web_zlib STATIC ${zlib_sources})
target_include_directories(web_zlib SYSTEM PUBLIC ${GLOAM_ZLIB_DIR})
target_compile_options(web_zlib PRIVATE -w)
add_library(ZLIB::ZLIB ALIAS web_zlib)

# Recast/Detour, vendored.
set(recast ${PROJECT_SOURCE_DIR}/third_party/recastnavigation)
foreach(lib Recast Detour DetourCrowd)
  file(GLOB sources ${recast}/${lib}/Source/*.cpp)
  add_library(web_${lib} STATIC ${sources})
  target_include_directories(web_${lib} SYSTEM PUBLIC ${recast}/${lib}/Include)
  target_compile_options(web_${lib} PRIVATE -w)
  add_library(Recast::${lib} ALIAS web_${lib})
endforeach()
target_link_libraries(web_DetourCrowd PUBLIC web_Detour)
