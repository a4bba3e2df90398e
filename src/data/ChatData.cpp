/*
 * Construction runs init() from Data, which sets the raw data.
 */
#include "data/ChatData.h"

ChatData::ChatData()
{
    init();
}
