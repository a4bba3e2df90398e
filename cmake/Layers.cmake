# Which layer a source file belongs to, by its path below src/ (tests/ mirrors src/, so test
# files are sorted the same way; "<Name>Test.cpp" goes with "<Name>"). Lowest layer first:
#   engine - the rules and the computer opponent, plain C++ only
#   core   - model, events, network, controllers, the game object (Qt Core/Network/Xml)
#   ui     - widgets and the board view (Qt Widgets)
#   app    - the program's entry point
# A file takes the layer of its entry in TCC_LAYER_FILES, else of the folder in TCC_LAYER_FOLDERS
# it lies in (at any depth), else of the name start in TCC_LAYER_TOP_FILES when it lies directly
# in src/; anything else is core. tests/LayerMap.cmake pins the result for sample paths.

# Folders: every file below them.
set(TCC_LAYER_FOLDERS
  game/dataStructures   engine
  game/pieces           engine
  AI                    engine
  game/display          ui
  preloaders            ui
  primitives            ui
  panels                ui
  controls              ui
  components            ui
  renderers             ui
  popups                ui
  skins                 ui
  ui                    ui
)
# Single classes, by path without the extension: the engine's data classes that live in data/,
# the pool of the board's move markers and the program's entry point.
set(TCC_LAYER_FILES
  game/Piece            engine
  data/PieceType        engine
  data/PlayerPosition   engine
  data/StartingPositions engine
  data/PiecesPosition   engine
  data/Player           engine
  utils/MoveMarkerPool  ui
  main                  app
)
# Files directly in src/ whose name starts so: the application window and its parts.
set(TCC_LAYER_TOP_FILES
  MainView              ui
  MobileClient          ui
)

# _tcc_layer_lookup(<table> <how> <key> <out var>): the layer of the first entry of the table
# that the key matches, or nothing. how: NAME (the entry is the key), FOLDER (the key lies in
# the entry's folder), START (the key starts with the entry).
function(_tcc_layer_lookup table how key out)
  list(LENGTH ${table} n)
  math(EXPR odd "${n} % 2")
  if(odd)
    message(FATAL_ERROR "${table}: an entry without its layer")
  endif()
  set(${out} "" PARENT_SCOPE)
  set(i 0)
  while(i LESS n)
    list(GET ${table} ${i} entry)
    math(EXPR i "${i} + 1")
    list(GET ${table} ${i} layer)
    math(EXPR i "${i} + 1")
    if(NOT layer MATCHES "^(engine|core|ui|app)$")
      message(FATAL_ERROR "${table}: unknown layer '${layer}' for ${entry}")
    endif()
    if(how STREQUAL "FOLDER")
      string(FIND "${key}" "${entry}/" pos)
    elseif(how STREQUAL "START")
      string(FIND "${key}" "${entry}" pos)
    elseif(key STREQUAL entry)
      set(pos 0)
    else()
      set(pos -1)
    endif()
    if(pos EQUAL 0)
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endwhile()
endfunction()

# tcc_layer_of(<relative path> <out var>)
function(tcc_layer_of rel out)
  # The class a file belongs to: its path without the extension and without a "Test" ending.
  string(REGEX REPLACE "\\.[^./]+$" "" stem "${rel}")
  string(REGEX REPLACE "Test$" "" stem "${stem}")
  _tcc_layer_lookup(TCC_LAYER_FILES NAME "${stem}" layer)
  if(NOT layer)
    _tcc_layer_lookup(TCC_LAYER_FOLDERS FOLDER "${rel}" layer)
  endif()
  if(NOT layer AND NOT rel MATCHES "/")
    _tcc_layer_lookup(TCC_LAYER_TOP_FILES START "${rel}" layer)
  endif()
  if(NOT layer)
    set(layer core)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# tcc_sort_sources(<base dir> <prefix>): sets <prefix>_engine, <prefix>_core, <prefix>_ui, <prefix>_app
function(tcc_sort_sources base prefix)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${base}" "${base}/*.cpp" "${base}/*.h")
  set(engine "") 
  set(core "")
  set(ui "")
  set(app "")
  foreach(f IN LISTS files)
    if(f MATCHES "^(support|main)/")
      continue()
    endif()
    tcc_layer_of("${f}" layer)
    list(APPEND ${layer} "${base}/${f}")
  endforeach()
  set(${prefix}_engine "${engine}" PARENT_SCOPE)
  set(${prefix}_core "${core}" PARENT_SCOPE)
  set(${prefix}_ui "${ui}" PARENT_SCOPE)
  set(${prefix}_app "${app}" PARENT_SCOPE)
endfunction()
