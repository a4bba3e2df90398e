#pragma once

#include "net/CommandProxyBase.h"

// The command proxy the application creates once and the controllers hold.
class CommandProxy : public CommandProxyBase
{
public:
    using CommandProxyBase::CommandProxyBase;
};
