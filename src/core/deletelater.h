#pragma once

class QObject;

// The deleter of smart pointers to QObjects: deletes from the event loop, or
// at once once the application is about to quit (no event loop will run
// the deferred deletion then). Null is ignored.
struct DeleteLater
{
    void operator()(QObject *object) const;
};
