#include "core/filestandardselector.h"

#include "core/basicpath.h"

#include <QFileInfo>

namespace {

bool exists(const QString &path)
{
    return QFileInfo::exists(path);
}

class SelectionEngine
{
public:
    virtual ~SelectionEngine() = default;
    // Empty when nothing is found.
    virtual QString select(const DefaultPath &directory, const QString &fileName, QStringList::const_iterator begin,
                           QStringList::const_iterator end) const = 0;
};

class SelectionProxyEngine : public SelectionEngine
{
public:
    ~SelectionProxyEngine() override { delete source; }

    QString select(const DefaultPath &directory, const QString &fileName, QStringList::const_iterator begin,
                   QStringList::const_iterator end) const override
    {
        return source ? source->select(directory, fileName, begin, end) : QString();
    }

    // Takes ownership of the new source and destroys the previous one.
    virtual void setSourceEngine(SelectionEngine *engine)
    {
        if (engine == source)
            return;
        delete source;
        source = engine;
    }

protected:
    SelectionEngine *source = nullptr; // Owned.
};

// The most specific variant wins; the plain file is the last resort.
class ShrinkingSelectionEngine : public SelectionProxyEngine
{
public:
    QString select(const DefaultPath &directory, const QString &fileName, QStringList::const_iterator begin,
                   QStringList::const_iterator end) const override
    {
        const QString found = SelectionProxyEngine::select(directory, fileName, begin, end);
        if (!found.isEmpty())
            return found;
        const QString plain = DefaultPath{directory.path, fileName};
        return exists(plain) ? plain : QString();
    }
};

// The plain file wins; variants are looked for only without it.
class GrowingSelectionEngine : public SelectionProxyEngine
{
public:
    QString select(const DefaultPath &directory, const QString &fileName, QStringList::const_iterator begin,
                   QStringList::const_iterator end) const override
    {
        const QString plain = DefaultPath{directory.path, fileName};
        if (exists(plain))
            return plain;
        return SelectionProxyEngine::select(directory, fileName, begin, end);
    }
};

// Descends into each existing selector sub-directory and asks the outer
// engine there with the selectors that follow.
class RecursiveSelectionEngine : public SelectionEngine
{
public:
    explicit RecursiveSelectionEngine(const SelectionEngine *outer)
        : outer(outer)
    {
    }

    QString select(const DefaultPath &directory, const QString &fileName, QStringList::const_iterator begin,
                   QStringList::const_iterator end) const override
    {
        for (auto it = begin; it != end; ++it) {
            const DefaultPath sub = it->isEmpty() ? directory : DefaultPath{directory.path, *it};
            if (!QFileInfo(sub.path).isDir())
                continue;
            const QString found = outer->select(sub, fileName, std::next(it), end);
            if (!found.isEmpty())
                return found;
        }
        return QString();
    }

private:
    const SelectionEngine *outer; // Not owned: the proxy engine that owns this one.
};

// Each selector once, in order.
class ExactSelectionEngine : public SelectionEngine
{
public:
    QString select(const DefaultPath &directory, const QString &fileName, QStringList::const_iterator begin,
                   QStringList::const_iterator end) const override
    {
        for (auto it = begin; it != end; ++it) {
            const QString candidate = DefaultPath{directory.path, *it, fileName};
            if (exists(candidate))
                return candidate;
        }
        return QString();
    }
};

} // namespace

class FileStandardSelectorPrivate
{
public:
    void initialize(FileStandardSelector::SelectionPolicy newPolicy, const QStringList &newSelectors)
    {
        policy = newPolicy;
        selectors = newSelectors;
        selectionEngineReset();
    }

    void selectionEngineReset()
    {
        std::unique_ptr<SelectionProxyEngine> outer;
        if (policy & FileStandardSelector::Shrinking)
            outer = std::make_unique<ShrinkingSelectionEngine>();
        else
            outer = std::make_unique<GrowingSelectionEngine>();
        if (policy & FileStandardSelector::Recursive)
            outer->setSourceEngine(new RecursiveSelectionEngine(outer.get()));
        else
            outer->setSourceEngine(new ExactSelectionEngine);
        engine = std::move(outer);
    }

    FileStandardSelector::SelectionPolicy policy;
    QStringList selectors;
    std::unique_ptr<SelectionProxyEngine> engine;
};

FileStandardSelector::FileStandardSelector(SelectionPolicy policy)
    : FileStandardSelector(QStringList(), policy)
{
}

FileStandardSelector::FileStandardSelector(const QStringList &selectors, SelectionPolicy policy)
    : d(std::make_unique<FileStandardSelectorPrivate>())
{
    d->initialize(policy, selectors);
}

FileStandardSelector::~FileStandardSelector() = default;

FileStandardSelector::SelectionPolicy FileStandardSelector::selectionPolicy() const
{
    return d->policy;
}

void FileStandardSelector::setSelectionPolicy(SelectionPolicy policy)
{
    if (policy == d->policy)
        return;
    d->policy = policy;
    d->selectionEngineReset();
}

QStringList FileStandardSelector::selectors() const
{
    return d->selectors;
}

void FileStandardSelector::setSelectors(const QStringList &selectors)
{
    d->selectors = selectors;
}

QString FileStandardSelector::select(const QString &path, std::optional<QString> fallback) const
{
    if (path.isEmpty())
        return fallback ? *fallback : path;
    if (d->selectors.isEmpty()) {
        if (!exists(path) && fallback)
            return *fallback;
        return path;
    }
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const DefaultPath directory(slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash));
    const QString fileName = path.mid(slash + 1);
    const QString found =
        d->engine->select(directory, fileName, d->selectors.constBegin(), d->selectors.constEnd());
    if (!found.isEmpty())
        return found;
    return fallback ? *fallback : path;
}
