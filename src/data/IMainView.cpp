/*
 * Unregisters a view on destruction, unless another view has already taken its place.
 */
#include "data/IMainView.h"

#include "data/Globals.h"

IMainView::~IMainView()
{
    if (Globals::view() == this)
        Globals::setView(nullptr);
}
