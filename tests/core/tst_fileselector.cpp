#include "core/filecachedselector.h"
#include "core/fileproxyselector.h"
#include "core/filestandardselector.h"

#include "support/testmain.h"

#include <QTemporaryDir>

using Policy = FileStandardSelector::SelectionPolicy;
Q_DECLARE_METATYPE(Policy)

class tst_FileSelector : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void searchOrder_data();
    void searchOrder();
    void missingSelectorFolderIsSkipped();
    void noSelectors();
    void fallbacks();
    void relativePath();
    void policyChange();
    void cacheAsksOnce();
    void cacheClearedBySelectorsAndSource();
    void proxyWithoutSource();
    void sharedSelector();

private:
    void touch(const QString &relative);
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    QScopedPointer<QTemporaryDir> m_dir;
};

namespace {

// Counts the questions it is asked and answers from a fixed map.
class CountingSelector : public FileSelector
{
public:
    explicit CountingSelector(int *asked, QHash<QString, QString> answers = {})
        : asked(asked)
        , answers(answers)
    {
    }
    QStringList selectors() const override { return list; }
    void setSelectors(const QStringList &selectors) override { list = selectors; }
    QString select(const QString &path, std::optional<QString> fallback) const override
    {
        ++*asked;
        const QString answer = answers.value(path);
        if (!answer.isEmpty())
            return answer;
        return fallback ? *fallback : path;
    }
    int *asked;
    QHash<QString, QString> answers;
    QStringList list;
};

} // namespace

void tst_FileSelector::touch(const QString &relative)
{
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void tst_FileSelector::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_FileSelector::cleanup()
{
    m_dir.reset();
}

void tst_FileSelector::searchOrder_data()
{
    // Files present, removed one by one in the order the policy prefers them.
    QTest::addColumn<Policy>("policy");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("shrinking recursive")
        << Policy(FileStandardSelector::Shrinking | FileStandardSelector::Recursive)
        << QStringList{"dir/a/b/name", "dir/a/name", "dir/b/name", "dir/name"};
    QTest::newRow("growing recursive") << Policy(FileStandardSelector::Recursive)
                                       << QStringList{"dir/name", "dir/a/name", "dir/a/b/name", "dir/b/name"};
    QTest::newRow("shrinking exact") << Policy(FileStandardSelector::Shrinking)
                                     << QStringList{"dir/a/name", "dir/b/name", "dir/name"};
    QTest::newRow("growing exact") << Policy() << QStringList{"dir/name", "dir/a/name", "dir/b/name"};
}

void tst_FileSelector::searchOrder()
{
    QFETCH(Policy, policy);
    QFETCH(QStringList, order);
    for (const char *file : {"dir/a/b/name", "dir/a/name", "dir/b/name", "dir/name"})
        touch(file);
    FileStandardSelector selector({"a", "b"}, policy);
    QCOMPARE(selector.selectionPolicy(), policy);
    for (const QString &expected : order) {
        QCOMPARE(selector.select(path("dir/name")), path(expected));
        QVERIFY(QFile::remove(path(expected)));
    }
    // Nothing left: the path itself, or the fallback.
    QCOMPARE(selector.select(path("dir/name")), path("dir/name"));
    QCOMPARE(selector.select(path("dir/name"), QStringLiteral("fb")), QStringLiteral("fb"));
}

void tst_FileSelector::missingSelectorFolderIsSkipped()
{
    touch("dir/b/name");
    touch("dir/name");
    FileStandardSelector shrinking({"a", "b"}, FileStandardSelector::Shrinking | FileStandardSelector::Recursive);
    QCOMPARE(shrinking.select(path("dir/name")), path("dir/b/name"));

    // A file under another folder named like a selector is not a variant.
    touch("other/a/name");
    QCOMPARE(shrinking.select(path("dir/name")), path("dir/b/name"));
    // A selector folder that is a file is not descended into.
    touch("dir/a");
    QCOMPARE(shrinking.select(path("dir/name")), path("dir/b/name"));
}

void tst_FileSelector::noSelectors()
{
    touch("dir/a/name");
    FileStandardSelector selector(FileStandardSelector::Shrinking | FileStandardSelector::Recursive);
    QCOMPARE(selector.selectors(), QStringList());
    QCOMPARE(selector.select(path("dir/name")), path("dir/name")); // missing, no fallback
    QCOMPARE(selector.select(path("dir/name"), QStringLiteral("fb")), QStringLiteral("fb"));
    touch("dir/name");
    QCOMPARE(selector.select(path("dir/name"), QStringLiteral("fb")), path("dir/name"));
}

void tst_FileSelector::fallbacks()
{
    FileStandardSelector selector({"a"}, FileStandardSelector::Shrinking);
    QCOMPARE(selector.select(QString()), QString());
    QCOMPARE(selector.select(QString(), QStringLiteral("fb")), QStringLiteral("fb"));
    QCOMPARE(selector.select(path("nowhere/x.svg"), QStringLiteral("fb")), QStringLiteral("fb"));
    QCOMPARE(selector.select(path("nowhere/x.svg")), path("nowhere/x.svg"));
}

void tst_FileSelector::relativePath()
{
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    touch("dark/icon.svg");
    FileStandardSelector selector({"dark"}, FileStandardSelector::Shrinking | FileStandardSelector::Recursive);
    const QString selected = selector.select("icon.svg");
    QDir::setCurrent(previous);
    QCOMPARE(selected, QStringLiteral("./dark/icon.svg"));
}

void tst_FileSelector::policyChange()
{
    touch("dir/a/name");
    touch("dir/name");
    FileStandardSelector selector({"a"}, FileStandardSelector::Shrinking);
    QCOMPARE(selector.select(path("dir/name")), path("dir/a/name"));
    selector.setSelectionPolicy(Policy());
    QCOMPARE(selector.selectionPolicy(), Policy());
    QCOMPARE(selector.select(path("dir/name")), path("dir/name"));
    selector.setSelectors({"zzz"});
    QCOMPARE(selector.selectors(), QStringList({"zzz"}));
    QVERIFY(QFile::remove(path("dir/name")));
    QCOMPARE(selector.select(path("dir/name")), path("dir/name"));
}

void tst_FileSelector::cacheAsksOnce()
{
    int asked = 0;
    FileCachedSelector cached(new CountingSelector(&asked, {{"has", "has-variant"}}));
    QCOMPARE(cached.select("plain"), QStringLiteral("plain"));
    QCOMPARE(cached.select("plain"), QStringLiteral("plain"));
    QCOMPARE(asked, 1);
    QCOMPARE(cached.select("plain", QStringLiteral("fb")), QStringLiteral("fb"));
    QCOMPARE(asked, 1);
    QCOMPARE(cached.select("has"), QStringLiteral("has-variant"));
    QCOMPARE(cached.select("has", QStringLiteral("fb")), QStringLiteral("has-variant"));
    QCOMPARE(asked, 2);
    QCOMPARE(cached.select(QString(), QStringLiteral("fb")), QStringLiteral("fb"));
    QCOMPARE(asked, 2);
}

void tst_FileSelector::cacheClearedBySelectorsAndSource()
{
    int asked = 0;
    auto *source = new CountingSelector(&asked);
    FileCachedSelector cached(source);
    cached.select("x");
    cached.setSelectors({"dark"});
    QCOMPARE(source->list, QStringList({"dark"}));
    QCOMPARE(cached.selectors(), QStringList({"dark"}));
    cached.select("x");
    QCOMPARE(asked, 2);

    int askedNew = 0;
    cached.setSourceSelector(new CountingSelector(&askedNew, {{"x", "x2"}}));
    QCOMPARE(cached.select("x"), QStringLiteral("x2"));
    QCOMPARE(askedNew, 1);
    QCOMPARE(asked, 2);
}

void tst_FileSelector::proxyWithoutSource()
{
    FileProxySelector proxy;
    QCOMPARE(proxy.selectors(), QStringList());
    proxy.setSelectors({"a"});
    QCOMPARE(proxy.select("p"), QStringLiteral("p"));
    QCOMPARE(proxy.select("p", QStringLiteral("fb")), QStringLiteral("fb"));
    FileCachedSelector cached;
    QCOMPARE(cached.select("p"), QStringLiteral("p"));
    QCOMPARE(cached.select("p", QStringLiteral("fb")), QStringLiteral("fb"));
}

void tst_FileSelector::sharedSelector()
{
    FileSelector *shared = FileSelector::shared();
    QVERIFY(shared);
    QCOMPARE(FileSelector::shared(), shared);
    QCOMPARE(shared->selectors(), QStringList());
    touch("icons/dark/call.svg");
    touch("icons/call.svg");
    QCOMPARE(shared->select(path("icons/call.svg")), path("icons/call.svg"));
    shared->setSelectors({"dark"}); // a theme change
    QCOMPARE(shared->select(path("icons/call.svg")), path("icons/dark/call.svg"));
    shared->setSelectors({"light"});
    QCOMPARE(shared->select(path("icons/call.svg")), path("icons/call.svg"));
    shared->setSelectors({});
}

VESTO_TEST_GUILESS_MAIN(tst_FileSelector)
#include "tst_fileselector.moc"
