#include "support/testmain.h"

#include "core/fileformat.h"
#include "ui/core/images/icondata.h"
#include "ui/core/uiintegration.h"
#include "ui/core/uiresources.h"

#include <QFile>

// Every icon file of the set renders a picture at the size buttons ask for,
// and the toolkit's icon lookup finds them.
class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initToolkitResources(); }

    void everyIconRenders()
    {
        QFile manifest(QStringLiteral(":/icons/manifest.tsv"));
        QVERIFY(manifest.open(QIODevice::ReadOnly | QIODevice::Text));
        int count = 0;
        QStringList failures;
        while (!manifest.atEnd()) {
            const QString line = QString::fromUtf8(manifest.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QString path = line.section(QLatin1Char('\t'), 0, 0);
            ++count;
            const QImage image = QIcon(path).pixmap(QSize(32, 32)).toImage();
            int painted = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    painted += qAlpha(image.pixel(x, y)) > 0;
            if (image.size() != QSize(32, 32) || painted < 8)
                failures << path;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char(' '))));
        QVERIFY(count > 700);
    }

    // Both sheets of file-type icons (the second shows on SMS bubbles) are
    // in the set for every format.
    void fileTypeSheets()
    {
        for (int value = 0; value <= int(FileFormat::Vcf); ++value) {
            for (bool alternative : {false, true}) {
                const QString path = formatToIconAltPath(FileFormat(value), alternative);
                QVERIFY2(QFile::exists(path), qPrintable(path));
            }
        }
    }

    void lookupThroughTheIntegration()
    {
        const QIcon call = UiIntegration::instance().icon(QStringLiteral(":/Call/call.svg"));
        QVERIFY(!call.isNull());
        // The variants an action's icon data derives exist as files.
        const IconData data = IconDataV2(QStringLiteral(":/Call/call.svg"),
                                         IconState::Hover | IconState::Pressed | IconState::Disabled)
                                  .toData();
        for (const QString &file : data.files)
            QVERIFY2(QFile::exists(file), qPrintable(file));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("icon file.*no_such_icon.svg.*not found"));
        QVERIFY(UiIntegration::instance().icon(QStringLiteral(":/View/no_such_icon.svg")).isNull());
    }
};

VESTO_TEST_MAIN(TestIcons)
#include "tst_icons.moc"
