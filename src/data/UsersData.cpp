/*
 * Completes construction by handing the raw data to the inherited init().
 */
#include "data/UsersData.h"

UsersData::UsersData(RawData rawData)
{
    init(std::move(rawData));
}
