# The game's folders stand in layers, lowest first. A file of game/ may include headers of its
# own folder and of folders in lower layers only; a folder reaches one above it through level data
# (a Ref to a component the level names, an operation called by name), as
# game/monsters/MonsterActivate.h does. The README's layout section shows the same order.
#
#   cmake -D SOURCE_DIR=... -P check_layers.cmake
#
# Fails naming every include that points upward or sideways, and every folder of game/ that has
# no layer. KNOWN lists the upward includes the game still has; one that goes away must leave the
# list too, so that it only shrinks.
cmake_minimum_required(VERSION 3.25)
set(LAYERS
  "settings performance services"
  "input"
  "menu movement"
  "flow"
  "scripting"
  "survival"
  "items"
  "monsters"
  "audio"
  "autopilot")
set(KNOWN
  "flow/Player.cpp -> items/NotesController.h"
  "flow/Player.cpp -> survival/BatteryBar.h"
  "flow/Player.cpp -> survival/Haunting.h"
  "flow/EndScreenController.cpp -> items/NotesController.h"
  "scripting/CameraEvent.cpp -> survival/BatteryBar.h"
  "scripting/ActivityEvent.cpp -> survival/Haunting.h"
  "scripting/FearAddEvent.cpp -> survival/FearBar.h"
  "survival/Flashburn.cpp -> monsters/BigMonsterController.h"
  "flow/Objectives.cpp -> scripting/Requirements.h"
  "input/GamepadManager.cpp -> movement/PlayerController.h"
  "menu/PauseMenu.cpp -> flow/Objectives.h"
  "input/ControlHints.cpp -> menu/MenuInput.h"
  "input/ControlHints.cpp -> survival/BatteryBar.h"
  "menu/PauseMenu.cpp -> items/NotesController.h"
  "menu/PointerRelease.cpp -> flow/EndScreenController.h"
  "menu/PointerRelease.cpp -> flow/Player.h"
  "menu/PointerRelease.cpp -> items/NotesController.h"
  "survival/SurvivalShortcuts.h -> items/NotesController.h")

set(rank 0)
foreach(layer ${LAYERS})
  string(REPLACE " " ";" folders "${layer}")
  foreach(folder ${folders})
    set(rank_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

set(problems "")
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/game ${SOURCE_DIR}/game/*)
foreach(folder ${folders})
  if(IS_DIRECTORY ${SOURCE_DIR}/game/${folder} AND NOT DEFINED rank_${folder})
    string(APPEND problems "  game/${folder}/ has no layer: add it to LAYERS here and in the README\n")
  endif()
endforeach()

set(seen "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/game ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp)
foreach(file ${files})
  if(NOT file MATCHES "^([^/]+)/")
    continue()
  endif()
  set(from ${CMAKE_MATCH_1})
  file(STRINGS ${SOURCE_DIR}/game/${file} includes REGEX "^#include \"game/[^/\"]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"game/(([^/\"]+)/[^\"]+)\".*" "\\1;\\2" target "${line}")
    list(GET target 0 header)
    list(GET target 1 to)
    if(to STREQUAL from OR NOT DEFINED rank_${from} OR NOT DEFINED rank_${to})
      continue()
    endif()
    if(NOT rank_${to} LESS rank_${from})
      set(include "${file} -> ${header}")
      list(APPEND seen "${include}")
      if(NOT include IN_LIST KNOWN)
        string(APPEND problems "  game/${file} includes game/${header}: ${to} is not below ${from}\n")
      endif()
    endif()
  endforeach()
endforeach()
foreach(include ${KNOWN})
  if(NOT include IN_LIST seen)
    string(APPEND problems "  \"${include}\" is gone: take it off KNOWN in tests/layers/check_layers.cmake\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "The game's folders include against their layers:\n${problems}")
endif()
