#pragma once

#include <QMetaType>
#include <QObject>

// Whether a feature or item may be used now; availability objects gate
// actions and pages. Lives in the GUI thread.
class AbstractObjectAvailability : public QObject
{
    Q_OBJECT

public:
    // The tag of availableChanged: only the class family can make one, so
    // only it can emit the signal, while anyone can connect.
    class InternalSignal
    {
    public:
        InternalSignal(const InternalSignal &) = default;
        InternalSignal &operator=(const InternalSignal &) = default;

    private:
        InternalSignal() = default;
        friend class AbstractObjectAvailability;
        template<typename T, bool Accepted>
        friend struct QtMetaTypePrivate::QMetaTypeFunctionHelper;
    };

    explicit AbstractObjectAvailability(QObject *parent = nullptr);
    ~AbstractObjectAvailability() override;

    virtual bool isAvailable() const = 0;

signals:
    void availableChanged(bool available, AbstractObjectAvailability::InternalSignal);

protected:
    static InternalSignal internalSignal() { return InternalSignal(); }
};

Q_DECLARE_METATYPE(AbstractObjectAvailability::InternalSignal)
