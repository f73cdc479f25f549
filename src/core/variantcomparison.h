#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <type_traits>

enum VariantComparisonFlag : qint32 {
    DefaultComparison = 0,
    NullsLast = 1,
};

// The process-wide registry of how to order two variants and how to tell
// that one contains the other, per meta type. Filled on the GUI thread at
// start-up (core types first, then each area) and only read afterwards; not
// locked. A later registration for a type replaces the earlier one.
class VariantComparison
{
public:
    using Comparator = std::function<int(const QVariant &, const QVariant &, Qt::CaseSensitivity)>;
    using ContainsComparator = std::function<bool(const QVariant &, const QVariant &, Qt::CaseSensitivity)>;

    // An ordering under the meta type of T, taking T out of both variants
    // with getter (a QVariant member function returning T). Strings compare
    // with QString::compare and the asked case sensitivity; other types answer
    // 0, -1 or 1 from T's equality and less-than.
    template<typename T, typename Getter>
    static void registerComparator(Getter getter)
    {
        if constexpr (std::is_same_v<T, QString>) {
            _comparators.insert(qMetaTypeId<T>(),
                                [getter](const QVariant &left, const QVariant &right, Qt::CaseSensitivity cs) {
                                    return QString::compare((left.*getter)(), (right.*getter)(), cs);
                                });
        } else {
            _comparators.insert(qMetaTypeId<T>(), [getter](const QVariant &left, const QVariant &right, Qt::CaseSensitivity) {
                const T l = (left.*getter)();
                const T r = (right.*getter)();
                if (l == r)
                    return 0;
                return l < r ? -1 : 1;
            });
        }
    }

    // A containment test under the meta type of T. Strings: the left string
    // contains the right one. Other types: equality.
    template<typename T, typename Getter>
    static void registerContainsComparator(Getter getter)
    {
        _containsComparators.insert(qMetaTypeId<T>(),
                                    [getter](const QVariant &value, const QVariant &part, Qt::CaseSensitivity cs) {
                                        if constexpr (std::is_same_v<T, QString>)
                                            return (value.*getter)().indexOf((part.*getter)(), 0, cs) >= 0;
                                        else
                                            return (value.*getter)() == (part.*getter)();
                                    });
    }

    // An ordering of its own under a meta type, for types whose order is not
    // that of their values (a presence orders by its weight).
    static void registerComparator(int metaTypeId, Comparator comparator)
    {
        _comparators.insert(metaTypeId, std::move(comparator));
    }

    template<typename T, typename Getter>
    static void registerComparators(Getter getter)
    {
        registerComparator<T>(getter);
        registerContainsComparator<T>(getter);
    }

    // Through the ordering registered for the common type, else the
    // variants' own ordering. Negative, 0 or positive.
    static int compare(const QVariant &left, const QVariant &right, Qt::CaseSensitivity caseSensitivity);
    // With NullsLast, null values order after every other value.
    static int compare(const QVariant &left, const QVariant &right, Qt::CaseSensitivity caseSensitivity,
                       VariantComparisonFlag flag);
    // Through the test registered for the common type, else equality.
    static bool contains(const QVariant &value, const QVariant &part, Qt::CaseSensitivity caseSensitivity);

    static bool hasComparator(int metaTypeId);
    static bool hasContainsComparator(int metaTypeId);

private:
    static QHash<int, Comparator> _comparators;
    static QHash<int, ContainsComparator> _containsComparators;
};
