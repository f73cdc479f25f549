#include "core/workspace.h"

#include "core/linuxworkspace.h"

Workspace::~Workspace() = default;

std::unique_ptr<Workspace> Workspace::createNative()
{
    return std::make_unique<LinuxWorkspace>();
}
