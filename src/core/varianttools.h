#pragma once

#include "core/containertools.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <type_traits>

// Reading typed values out of variants.
namespace VariantTools {

// False for an invalid variant; else whether it holds a T (T is registered
// with the meta-type system on first use).
template<typename T>
bool hasUserType(const QVariant &variant)
{
    if (!variant.isValid())
        return false;
    return variant.userType() == qMetaTypeId<T>();
}

// The value as T when the variant is valid and converts to T; else the
// default.
// (A default given as a modifiable variable goes to the form below: this one
// takes temporaries only, so that it never returns a reference.)
template<typename T, typename = std::enable_if_t<!std::is_reference_v<T>>>
T toValue(const QVariant &variant, T &&defaultValue)
{
    if (variant.isValid() && variant.canConvert<std::decay_t<T>>())
        return variant.value<std::decay_t<T>>();
    return std::forward<T>(defaultValue);
}

template<typename T>
T toValue(const QVariant &variant, const T &defaultValue)
{
    if (variant.isValid() && variant.canConvert<T>())
        return variant.value<T>();
    return defaultValue;
}

template<typename T>
QList<T> toValueList(const QVariant &variant);

// The variant as a string list when it converts to one; else empty.
template<>
inline QList<QString> toValueList<QString>(const QVariant &variant)
{
    if (variant.isValid() && variant.canConvert<QStringList>())
        return variant.toStringList();
    return QList<QString>();
}

// One variant per element, in order.
template<typename InputIt>
QList<QVariant> fromValues(InputIt begin, InputIt end)
{
    QList<QVariant> result;
    for (; begin != end; ++begin)
        result.append(QVariant::fromValue(*begin));
    return result;
}

// Turns a list of variants into a container of the element type; variants
// that do not convert to it are skipped.
template<typename Container>
struct ToValuesConverter
{
    using Value = typename Container::value_type;

    Container operator()(const QList<QVariant> &variants) const
    {
        Container result;
        ContainerToolsDetail::reserve(result, std::size_t(variants.size())); // where the container can
        transform_if(
            variants.cbegin(), variants.cend(), std::back_inserter(result),
            [](const QVariant &v) { return v.canConvert<Value>(); }, [](const QVariant &v) { return v.value<Value>(); });
        return result;
    }
};

} // namespace VariantTools
