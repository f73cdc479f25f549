#pragma once

#include <QMetaType>
#include <QObject>

#include <cstddef>

// Holds a number of things (rows, items, widgets) and signals every change
// of it. Only the class family emits countChanged. Lives in the GUI thread.
class AbstractCountTracker : public QObject
{
    Q_OBJECT

public:
    // The tag of the family's signals: only the family can make one.
    class InternalSignal
    {
    public:
        InternalSignal(const InternalSignal &) = default;
        InternalSignal &operator=(const InternalSignal &) = default;

    private:
        InternalSignal() = default;
        friend class AbstractCountTracker;
        template<typename T, bool Accepted>
        friend struct QtMetaTypePrivate::QMetaTypeFunctionHelper;
    };

    explicit AbstractCountTracker(QObject *parent = nullptr);
    ~AbstractCountTracker() override;

    virtual std::size_t count() const = 0;

signals:
    void countChanged(std::size_t count, std::size_t previousCount, AbstractCountTracker::InternalSignal);

protected:
    static InternalSignal internalSignal() { return InternalSignal(); }
};

Q_DECLARE_METATYPE(AbstractCountTracker::InternalSignal)
