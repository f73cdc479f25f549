#pragma once

#include "core/stringconverter.h"

#include <QString>
#include <QVariant>

// Converts variants to text and back. The base form handles any variant with
// QVariant's own text conversion; VariantStringConverterV2<T> goes through
// StringConverter<T>.
class VariantStringConverter
{
public:
    VariantStringConverter() = default;
    virtual ~VariantStringConverter();

    virtual QString toString(const QVariant &value) const;
    virtual QVariant fromString(const QString &text) const;

    // The one base converter, created on first use.
    static VariantStringConverter *shared();

    VariantStringConverter(const VariantStringConverter &) = delete;
    VariantStringConverter &operator=(const VariantStringConverter &) = delete;
};

template<typename T>
class VariantStringConverterV2 : public VariantStringConverter
{
public:
    QString toString(const QVariant &value) const override
    {
        if (value.userType() != qMetaTypeId<T>())
            return QString();
        return StringConverter<T>::toString(value.value<T>());
    }

    QVariant fromString(const QString &text) const override
    {
        if (text.isEmpty())
            return QVariant();
        return QVariant::fromValue(StringConverter<T>::fromString(text));
    }
};
