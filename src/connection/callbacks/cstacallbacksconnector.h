#pragma once

struct _CSTACallbacks;

// An object that wants PBX events writes its own handlers into its members
// of a callback table. Each member has at most one writer in the whole
// program; a connector touches no other member and keeps no reference to the
// table it was given. Called on the GUI thread, each time the owner of the
// table rebuilds it.
class CSTACallbacksConnector
{
public:
    virtual ~CSTACallbacksConnector() = default;

    virtual void connectCallbacks(_CSTACallbacks &callbacks) = 0;
};
