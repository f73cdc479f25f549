#pragma once

#include "core/stringlisttools.h"

#include <QChar>
#include <QDir>
#include <QString>

#include <initializer_list>

// Separator styles of path texts: Default uses "/" (the form used inside the
// system), Native the platform's separator.
enum class PathType { Default = 0, Native = 1 };

template<PathType Type>
struct PathSeparator;

template<>
struct PathSeparator<PathType::Default>
{
    static const QChar value;
};

template<>
struct PathSeparator<PathType::Native>
{
    static const QChar value;
};

template<PathType Type>
class BasicPath;

template<PathType Type>
class BasicPathMethods;

template<>
class BasicPathMethods<PathType::Default>
{
public:
    BasicPath<PathType::Native> toNative() const;
};

template<>
class BasicPathMethods<PathType::Native>
{
public:
    BasicPath<PathType::Default> toDefault() const;
};

// A path text in one separator style, built from parts joined with the
// style's separator; empty parts are skipped, so an empty directory joined
// with a file name gives the file name alone.
template<PathType Type>
class BasicPath : public BasicPathMethods<Type>
{
public:
    BasicPath() = default;
    explicit BasicPath(const QString &path)
        : path(path)
    {
    }
    BasicPath(std::initializer_list<QString> parts)
        : path(StringListTools::joinList(parts, PathSeparator<Type>::value))
    {
    }

    // Appends the separator and the other path unless the other is empty.
    BasicPath &append(const BasicPath &other)
    {
        if (!other.path.isEmpty()) {
            path += PathSeparator<Type>::value;
            path += other.path;
        }
        return *this;
    }

    bool isEmpty() const { return path.isEmpty(); }
    const QString &toString() const { return path; }
    operator QString() const { return path; }

    QString path;
};

inline bool operator==(const BasicPath<PathType::Default> &a, const BasicPath<PathType::Default> &b)
{
    return a.path == b.path;
}

inline bool operator==(const BasicPath<PathType::Native> &a, const BasicPath<PathType::Native> &b)
{
    return a.path == b.path;
}

inline BasicPath<PathType::Native> BasicPathMethods<PathType::Default>::toNative() const
{
    return BasicPath<PathType::Native>(
        QDir::toNativeSeparators(static_cast<const BasicPath<PathType::Default> &>(*this).path));
}

inline BasicPath<PathType::Default> BasicPathMethods<PathType::Native>::toDefault() const
{
    return BasicPath<PathType::Default>(
        QDir::fromNativeSeparators(static_cast<const BasicPath<PathType::Native> &>(*this).path));
}

using DefaultPath = BasicPath<PathType::Default>;
using NativePath = BasicPath<PathType::Native>;
