#pragma once

class ReadyObject;

// Wraps a change of content in a change of ready state: a change that ends
// "not ready" is announced before the content changes (at construction),
// one that ends "ready" after it (at destruction, also when the scope is
// left by an exception).
class ReadyObjectChange
{
public:
    ReadyObjectChange(ReadyObject *object, bool ready);
    ~ReadyObjectChange();

    ReadyObjectChange(const ReadyObjectChange &) = delete;
    ReadyObjectChange &operator=(const ReadyObjectChange &) = delete;

    bool ready;
    ReadyObject *object;
};
