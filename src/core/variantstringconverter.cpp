#include "core/variantstringconverter.h"

VariantStringConverter::~VariantStringConverter() = default;

QString VariantStringConverter::toString(const QVariant &value) const
{
    return value.toString();
}

QVariant VariantStringConverter::fromString(const QString &text) const
{
    return QVariant(text);
}

VariantStringConverter *VariantStringConverter::shared()
{
    static VariantStringConverter converter;
    return &converter;
}
