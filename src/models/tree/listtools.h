#pragma once

#include <QList>

#include <algorithm>

namespace ListTools {

// Inserts other into list at index (appends when index is at or past the
// end; a negative index counts as 0).
template<typename T>
void insertList(QList<T> &list, int index, const QList<T> &other)
{
    if (index >= list.size()) {
        list.append(other);
        return;
    }
    index = std::max(index, 0);
    list.reserve(list.size() + other.size());
    QList<T> tail = list.mid(index);
    list.erase(list.begin() + index, list.end());
    list.append(other);
    list.append(tail);
}

} // namespace ListTools
