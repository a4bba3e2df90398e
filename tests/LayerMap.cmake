# Pins which layer cmake/Layers.cmake gives sample paths below src/ (and their tests).
#   cmake -P tests/LayerMap.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/Layers.cmake")

set(cases
  # the rules engine: its folders at any depth, Piece and the data classes it uses
  game/dataStructures/Board.cpp            engine
  game/dataStructures/BoardTest.cpp        engine
  game/pieces/King.h                       engine
  AI/AIAgent.cpp                           engine
  AI/search/Deep.h                         engine
  game/Piece.h                             engine
  game/Piece.cpp                           engine
  data/PieceType.h                         engine
  data/PieceTypeTest.cpp                   engine
  data/Player.cpp                          engine
  data/PlayerPosition.h                    engine
  data/StartingPositions.cpp               engine
  data/PiecesPosition.h                    engine
  # names that only start like an engine entry stay in core
  data/Players.h                           core
  data/PlayerData.cpp                      core
  game/Pieces.h                            core
  AIUser.cpp                               core
  data/AIUser.h                            core
  # core: everything not listed
  data/User.cpp                            core
  data/IMainView.h                         core
  game/FrameTicker.cpp                     core
  game/IBoardView.h                        core
  net/commands/CommandsHandler.cpp         core
  utils/StringUtil.h                       core
  ui.cpp                                   core
  net/MainView.cpp                         core
  MainView/Part.cpp                        core
  game/displays/Other.h                    core
  # ui: the board view, the marker pool, the shell's folders and top-level window files
  game/display/BoardView.cpp               ui
  game/display/markers/MarkerViews.h       ui
  game/display/BoardViewTest.cpp           ui
  utils/MoveMarkerPool.cpp                 ui
  utils/MoveMarkerPoolTest.cpp             ui
  preloaders/Spinner.cpp                   ui
  primitives/Button.h                      ui
  panels/LobbyPanel.cpp                    ui
  controls/Slider.h                        ui
  components/Avatar.cpp                    ui
  renderers/ListRenderer.h                 ui
  popups/AlertPopup.cpp                    ui
  skins/DefaultSkin.h                      ui
  ui/Theme.cpp                             ui
  ui/dialogs/LoginDialog.h                 ui
  MainView.cpp                             ui
  MainView.h                               ui
  MainViewTest.cpp                         ui
  MainViewSkin.cpp                         ui
  MobileClient.h                           ui
  MobileClientTest.cpp                     ui
  # the entry point
  main.cpp                                 app
)

set(failures 0)
list(LENGTH cases n)
set(i 0)
while(i LESS n)
  list(GET cases ${i} path)
  math(EXPR i "${i} + 1")
  list(GET cases ${i} expected)
  math(EXPR i "${i} + 1")
  tcc_layer_of("${path}" layer)
  if(NOT layer STREQUAL expected)
    message(SEND_ERROR "${path}: ${layer}, expected ${expected}")
    math(EXPR failures "${failures} + 1")
  endif()
endwhile()
if(failures)
  message(FATAL_ERROR "${failures} paths in the wrong layer")
endif()
