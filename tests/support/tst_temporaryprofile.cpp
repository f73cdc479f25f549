#include "temporaryprofile.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

// The harness itself: standard paths and the home folder lead into the
// temporary profile, and a nested profile restores what it replaced.
class TestTemporaryProfile : public QObject
{
    Q_OBJECT

private slots:
    void standardPathsStayInside_data()
    {
        QTest::addColumn<int>("location");
        QTest::newRow("app data") << int(QStandardPaths::AppDataLocation);
        QTest::newRow("app config") << int(QStandardPaths::AppConfigLocation);
        QTest::newRow("cache") << int(QStandardPaths::CacheLocation);
        QTest::newRow("generic data") << int(QStandardPaths::GenericDataLocation);
        QTest::newRow("home") << int(QStandardPaths::HomeLocation);
    }

    void standardPathsStayInside()
    {
        QFETCH(int, location);
        VestoTest::TemporaryProfile profile;
        QVERIFY(profile.isValid());
        const QString path = QStandardPaths::writableLocation(QStandardPaths::StandardLocation(location));
        QVERIFY2(path.startsWith(profile.path() + QLatin1Char('/')), qPrintable(path));
    }

    void restoresEnvironmentAndRemovesFolder()
    {
        const QByteArray outerHome = qgetenv("HOME");
        const bool outerRuntimeSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        QString root;
        {
            VestoTest::TemporaryProfile profile;
            root = profile.path();
            QCOMPARE(QDir::homePath(), profile.homePath());
            QFile file(QDir(profile.subFolder(QStringLiteral("Database"))).filePath(QStringLiteral("x")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(qgetenv("HOME"), outerHome);
        QCOMPARE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"), outerRuntimeSet);
        QVERIFY(!QDir(root).exists());
    }
};

VESTO_TEST_GUILESS_MAIN(TestTemporaryProfile)
#include "tst_temporaryprofile.moc"
