#include "data/Game.h"

Game::Game()
{
    init();
}
