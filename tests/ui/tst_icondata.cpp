#include "support/testmain.h"

#include "ui/core/images/icondata.h"
#include "ui/core/images/icontools.h"
#include "ui/core/uiresources.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtConcurrent>

using Files = QMap<int, QString>;
Q_DECLARE_METATYPE(Files)

namespace {

enum class TestAction { Mute };

} // namespace

template<>
QString getActionName<TestAction>(TestAction)
{
    return QStringLiteral("Mute");
}
template<>
TextData getActionTextData<TestAction>(TestAction)
{
    return TextData(QStringLiteral("Mute"), QStringLiteral("Unmute"));
}
template<>
IconDataV2 getActionIconDataV2<TestAction>(TestAction)
{
    return IconDataV2(QStringLiteral(":/Call/mute.svg"), IconState::Checked);
}

class TestIconData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initToolkitResources(); }
    void cleanup() { IconCache::clear(); }

    // Every file an icon description of the interface derives is in the
    // icon set, for each theme the interface uses it with.
    void derivedFilesExist_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("states");
        QTest::addColumn<int>("theme");
        for (const char *name : {"play", "pause", "stop", "replay", "record"}) {
            const QString file = QStringLiteral(":/media/images/%1.svg").arg(QLatin1String(name));
            QTest::addRow("%s", name) << file << 7 << 0;
            QTest::addRow("%s alt", name) << file << 7 << 1;
        }
        QTest::newRow("public groups") << ":/UIStyle/group_blue.svg" << 5 << 0;
        QTest::newRow("round close") << ":/UIStyle/close_rounded.svg" << 1 << 0;
        QTest::newRow("pin tab") << ":/UIStyle/pin.svg" << 8 << 0;
    }
    void derivedFilesExist()
    {
        QFETCH(QString, fileName);
        QFETCH(int, states);
        QFETCH(int, theme);
        const IconData data = IconDataV2(fileName, IconStates(states)).toData(IconTheme(theme));
        QCOMPARE(data.files.size(), 1 + qPopulationCount(quint32(states)));
        for (const QString &file : data.files)
            QVERIFY2(QFile::exists(file), qPrintable(file));
    }

    void variantFiles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("states");
        QTest::addColumn<int>("theme");
        QTest::addColumn<Files>("expected");

        QTest::newRow("empty name") << QString() << 15 << 0 << Files();
        QTest::newRow("empty name alt") << QString() << 0 << 1 << Files();
        QTest::newRow("no states alt") << ":/View/info.svg" << 0 << 1 << Files{{0, ":/View/info_alt.svg"}};
        QTest::newRow("disabled checked")
            << ":/View/expand.svg" << 12 << 0
            << Files{{0, ":/View/expand.svg"},
                     {4, ":/View/expand_disabled.svg"},
                     {8, ":/View/expand_checked.svg"},
                     {12, ":/View/expand_checked_disabled.svg"}};
        QTest::newRow("disabled checked alt")
            << ":/View/expand.svg" << 12 << 1
            << Files{{0, ":/View/expand_alt.svg"},
                     {4, ":/View/expand_alt_disabled.svg"},
                     {8, ":/View/expand_alt_checked.svg"},
                     {12, ":/View/expand_alt_checked_disabled.svg"}};
        QTest::newRow("hover pressed disabled, no combinations")
            << ":/Call/call.svg" << 7 << 0
            << Files{{0, ":/Call/call.svg"},
                     {1, ":/Call/call_hover.svg"},
                     {2, ":/Call/call_pressed.svg"},
                     {4, ":/Call/call_disabled.svg"}};
        QTest::newRow("hover checked")
            << ":/View/buddy.svg" << 9 << 0
            << Files{{0, ":/View/buddy.svg"},
                     {1, ":/View/buddy_hover.svg"},
                     {8, ":/View/buddy_checked.svg"},
                     {9, ":/View/buddy_checked_hover.svg"}};
        QTest::newRow("no dot") << "plain" << 1 << 0 << Files{{0, "plain"}, {1, "plain_hover"}};
        QTest::newRow("unknown flag only") << ":/a.svg" << 16 << 0 << Files{{0, ":/a.svg"}};
        QTest::newRow("unknown flag with hover") << ":/a.svg" << 17 << 0 << Files{{0, ":/a.svg"}, {1, ":/a_hover.svg"}};
    }

    void variantFiles()
    {
        QFETCH(QString, fileName);
        QFETCH(int, states);
        QFETCH(int, theme);
        QFETCH(Files, expected);
        const IconData data = IconDataV2(fileName, IconStates(states)).toData(IconTheme(theme));
        QCOMPARE(data.files, expected);
        if (expected.isEmpty())
            QVERIFY(data.toIcon().isNull());
    }

    void stateTexts_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("hover") << 1 << "hover";
        QTest::newRow("pressed") << 2 << "pressed";
        QTest::newRow("disabled") << 4 << "disabled";
        QTest::newRow("checked") << 8 << "checked";
        QTest::newRow("combination") << 3 << "";
        QTest::newRow("zero") << 0 << "";
        QTest::newRow("other bit") << 16 << "";
    }

    void stateTexts()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        QCOMPARE(StringConverter<IconState>::toString(IconState(state)), text);
        if (!text.isEmpty()) {
            QCOMPARE(int(StringConverter<IconState>::fromString(text)), state);
            QCOMPARE(int(StringConverter<IconState>::fromString(text.toUpper())), 0);
        }
    }

    void modes()
    {
        QCOMPARE(toQIconMode(IconState::Hover | IconState::Pressed), QIcon::Active);
        QCOMPARE(toQIconMode(IconState::Pressed | IconState::Disabled), QIcon::Selected);
        QCOMPARE(toQIconMode(IconState::Disabled | IconState::Checked), QIcon::Disabled);
        QCOMPARE(toQIconMode(IconState::Checked), QIcon::Normal);
        QCOMPARE(toString(IconTheme::Alternative), QStringLiteral("alt"));
        QCOMPARE(toString(IconTheme(5)), QString());
    }

    void iconEntriesByModeAndState()
    {
        QTemporaryDir dir;
        const QString normal = writePng(dir, "n.png", Qt::red);
        const QString checked = writePng(dir, "c.png", Qt::green);
        const QString checkedDisabled = writePng(dir, "cd.png", Qt::blue);
        IconData data;
        data.files = {{0, normal}, {8, checked}, {12, checkedDisabled}};
        const QIcon icon = data.toIcon();
        QCOMPARE(colourOf(icon, QIcon::Normal, QIcon::Off), QColor(Qt::red));
        QCOMPARE(colourOf(icon, QIcon::Normal, QIcon::On), QColor(Qt::green));
        QCOMPARE(colourOf(icon, QIcon::Disabled, QIcon::On), QColor(Qt::blue));
    }

    void actionFromEnumeration()
    {
        const ActionData action(ActionDataInterface<TestAction>{TestAction::Mute}, IconTheme::Alternative);
        QCOMPARE(action.name, QStringLiteral("Mute"));
        QCOMPARE(action.text.textFor(true), QStringLiteral("Unmute"));
        QCOMPARE(action.text.textFor(false), QStringLiteral("Mute"));
        QCOMPARE(action.icon.files.value(8), QStringLiteral(":/Call/mute_alt_checked.svg"));
        QCOMPARE(TextData(QStringLiteral("Expand")).textFor(true), QStringLiteral("Expand"));
    }

    void cacheOnlyOnMainThread()
    {
        QTemporaryDir dir;
        const QString path = writePng(dir, "x.png", Qt::red);
        QVERIFY(!IconCache::insert(QString(), QIcon(path)));
        QVERIFY(!IconCache::insert(path, QIcon()));
        QVERIFY(IconCache::insert(path, QIcon(path)));
        QIcon found;
        QVERIFY(IconCache::find(path, &found));
        QVERIFY(!found.isNull());

        const auto inWorker = [&] {
            QIcon icon;
            return QVector<bool>{IconCache::find(path, &icon), IconCache::insert(path + "2", QIcon(path)),
                                 IconCache::remove(path)};
        };
        const QVector<bool> results = QtConcurrent::run(inWorker).result();
        QCOMPARE(results, (QVector<bool>{false, false, false}));
        QVERIFY(IconCache::remove(path));
        QVERIFY(!IconCache::remove(path));
    }

    void loadIconReadsOnceAndRefusesMissing()
    {
        QTemporaryDir dir;
        const QString path = writePng(dir, "once.png", Qt::red);
        QIcon first;
        QVERIFY(IconTools::loadIcon(&first, path));
        QFile::remove(path); // the second load must come from the cache
        QIcon second;
        QVERIFY(IconTools::loadIcon(&second, path));
        QCOMPARE(second.cacheKey(), first.cacheKey());

        QIcon untouched = first;
        QVERIFY(!IconTools::loadIcon(&untouched, QString()));
        QCOMPARE(untouched.cacheKey(), first.cacheKey());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("icon file.*missing.svg.*not found"));
        QVERIFY(IconTools::loadIcon(dir.filePath("missing.svg")).isNull());
        QCOMPARE(IconCache::count(), 1);
    }

    void actualSizeGrowsByWholeMultiples()
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        const QIcon icon(pixmap);
        QCOMPARE(IconTools::actualSize(icon, QSize(40, 40)), QSize(32, 32));
        QCOMPARE(IconTools::actualSize(icon, QSize(12, 12)), icon.actualSize(QSize(12, 12)));
    }

private:
    static QString writePng(QTemporaryDir &dir, const QString &name, const QColor &colour)
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        image.save(path);
        return path;
    }

    static QColor colourOf(const QIcon &icon, QIcon::Mode mode, QIcon::State state)
    {
        return icon.pixmap(QSize(8, 8), mode, state).toImage().pixelColor(4, 4);
    }
};

VESTO_TEST_MAIN(TestIconData)
#include "tst_icondata.moc"
