# Which layer a source file belongs to, by its path below src/ (tests/ mirrors src/,
# so test files are sorted the same way). Lowest layer first:
#   engine - the rules and the computer opponent, plain C++ only
#   core   - model, events, network, controllers, the game object (Qt Core/Network/Xml)
#   ui     - widgets and the board view (Qt Widgets)
# Engine data classes that live in data/ are listed by name in TCC_ENGINE_DATA.
set(TCC_ENGINE_DIRS_REGEX "^(game/dataStructures/|game/pieces/|game/Piece\\.|AI/)")
set(TCC_UI_DIRS_REGEX "^(game/display/|preloaders/|primitives/|panels/|controls/|components/|renderers/|popups/|skins/|ui/|MainView\\.|MobileClient\\.|utils/MoveMarkerPool\\.)")
set(TCC_ENGINE_DATA
  data/PieceType
  data/PlayerPosition
  data/StartingPositions
  data/PiecesPosition
  data/Player
)

# tcc_layer_of(<relative path> <out var>)
function(tcc_layer_of rel out)
  string(REGEX REPLACE "\\.[^./]+$" "" stem "${rel}")
  string(REGEX REPLACE "Test$" "" stem "${stem}")
  if(rel MATCHES "${TCC_ENGINE_DIRS_REGEX}")
    set(${out} engine PARENT_SCOPE)
  elseif(stem IN_LIST TCC_ENGINE_DATA)
    set(${out} engine PARENT_SCOPE)
  elseif(rel MATCHES "${TCC_UI_DIRS_REGEX}" OR "${stem}." MATCHES "${TCC_UI_DIRS_REGEX}")
    set(${out} ui PARENT_SCOPE)
  elseif(rel STREQUAL "main.cpp")
    set(${out} app PARENT_SCOPE)
  else()
    set(${out} core PARENT_SCOPE)
  endif()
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
