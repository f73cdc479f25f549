#include "support/testmain.h"

#include "ui/core/handlers/screensaver.h"
#include "ui/core/handlers/windowtools.h"
#include "ui/core/paint/devicepixelratio.h"
#include "ui/core/paint/fonttools.h"
#include "ui/core/paint/painterconfiguration.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QScreen>
#include <QWidget>

class TestWindowTools : public QObject
{
    Q_OBJECT

private slots:
    void locationNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("topLeft") << "topLeft" << 33;
        QTest::newRow("bottomCenter") << "bottomCenter" << 68;
        QTest::newRow("wrong case") << "TopRight" << 34;
        QTest::newRow("unknown") << "middle" << 34;
        QTest::newRow("empty") << "" << 34;
    }

    void locationNames()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(DisplayLocation::fromString(text).toInt(), value);
    }

    void locationValues()
    {
        QCOMPARE(DisplayLocation::fromValue(35).toInt(), 34);
        QCOMPARE(DisplayLocation::fromValue(66).toString(), QStringLiteral("bottomRight"));
        DisplayLocation invalid;
        invalid.value = 35;
        QCOMPARE(invalid.toString(), QString());
        QCOMPARE(toUIString(invalid), QString());
        QCOMPARE(toUIString(DisplayLocation::BottomCenter), QStringLiteral("Bottom center"));
    }

    // The available area of the tests is given explicitly: the popup rules
    // must not depend on the screen the machine has.
    void placement_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("location");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("fitted");
        QTest::addColumn<QPoint>("position");

        const QSize popup(100, 50);
        // anchor 40 wide: left 300, right 339
        QTest::newRow("bottomLeft fits") << QRect(300, 200, 40, 20) << popup << 65 << QPoint() << 65 << QPoint(300, 220);
        QTest::newRow("bottomLeft at the bottom flips up")
            << QRect(300, 570, 40, 20) << popup << 65 << QPoint() << 33 << QPoint(300, 520);
        QTest::newRow("topRight fits") << QRect(300, 200, 40, 20) << popup << 34 << QPoint() << 34 << QPoint(238, 150);
        QTest::newRow("topRight off the left edge becomes left aligned")
            << QRect(10, 200, 40, 20) << popup << 34 << QPoint() << 33 << QPoint(10, 150);
        QTest::newRow("topLeft at the top and right edge flips twice")
            << QRect(750, 10, 40, 20) << popup << 33 << QPoint() << 66 << QPoint(688, 30);
        QTest::newRow("centre") << QRect(300, 200, 40, 20) << popup << 68 << QPoint() << 68 << QPoint(270, 220);
        QTest::newRow("offset moves down for bottom")
            << QRect(300, 200, 40, 20) << popup << 65 << QPoint(5, 4) << 65 << QPoint(305, 224);
        QTest::newRow("offset moves down for top")
            << QRect(300, 200, 40, 20) << popup << 34 << QPoint(5, 4) << 34 << QPoint(243, 154);
    }

    void placement()
    {
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(int, location);
        QFETCH(QPoint, offset);
        QFETCH(int, fitted);
        QFETCH(QPoint, position);
        const QRect available(0, 0, 800, 600);
        const DisplayLocation requested = DisplayLocation::fromValue(location);
        QCOMPARE(WindowTools::fittedLocation(anchor, size, requested, offset, available).toInt(), fitted);
        if (QGuiApplication::primaryScreen()->availableGeometry() == available)
            QCOMPARE(WindowTools::availablePosition(anchor, size, requested, offset), position);
    }

    void restoreOnlyWholeGeometryOfTheCurrentScreen()
    {
        QWidget saved;
        saved.setGeometry(120, 130, 300, 200);
        const QByteArray good = saved.saveGeometry();
        QCOMPARE(WindowTools::savedGeometryScreen(good), 0);

        QByteArray otherScreen = good;
        // The screen number follows magic, versions and two rectangles.
        {
            QDataStream stream(&otherScreen, QIODevice::ReadWrite);
            stream.device()->seek(4 + 2 + 2 + 16 + 16);
            stream << qint32(1);
        }
        QCOMPARE(WindowTools::savedGeometryScreen(otherScreen), 1);

        QWidget window;
        const QSize defaultSize(320, 240);
        QVERIFY(!WindowTools::restoreGeometry(&window, otherScreen, defaultSize,
                                              WindowTools::RestoreFlag::SameScreenOnly));
        QCOMPARE(window.size(), defaultSize);
        QCOMPARE(window.geometry().center(), WindowTools::availableGeometry().center());

        QVERIFY(!WindowTools::restoreGeometry(&window, good.left(3), defaultSize));
        QVERIFY(!WindowTools::restoreGeometry(&window, good.left(good.size() - 10), defaultSize));
        QVERIFY(!WindowTools::restoreGeometry(&window, QByteArray(60, 'x'), defaultSize));
        QCOMPARE(window.size(), defaultSize);

        QVERIFY(WindowTools::restoreGeometry(&window, good, defaultSize, WindowTools::RestoreFlag::SameScreenOnly));
        QCOMPARE(window.size(), QSize(300, 200));

        QWidget child(&window);
        QVERIFY(!WindowTools::restoreGeometry(&child, good));
    }

    void screenSaverSignalsRealChanges()
    {
        ScreenSaver *saver = ScreenSaver::shared();
        QVERIFY(saver);
        QSignalSpy spy(saver, &ScreenSaver::screenChanged);
        saver->setScreen(QGuiApplication::primaryScreen());
        QCOMPARE(spy.count(), 0);
        saver->setScreen(nullptr);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(saver->screen(), QGuiApplication::primaryScreen());
    }

    void painterConfigurationRestoresFirstValues()
    {
        QImage image(4, 4, QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red));
        painter.setBrush(Qt::green);
        {
            PainterConfiguration configuration(&painter);
            configuration.setPen(QPen(Qt::blue));
            configuration.setPen(QPen(Qt::yellow));
            QCOMPARE(painter.pen().color(), QColor(Qt::yellow));
            configuration.restore();
            QCOMPARE(painter.pen().color(), QColor(Qt::red));
            painter.setBrush(Qt::black);
            configuration.restore(); // nothing saved any more
            QCOMPARE(painter.brush().color(), QColor(Qt::black));
            configuration.setBrush(Qt::white);
        }
        QCOMPARE(painter.brush().color(), QColor(Qt::black));
    }

    void fontWeights_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("css");
        QTest::newRow("thin") << int(QFont::Thin) << 100;
        QTest::newRow("medium") << int(QFont::Medium) << 400;
        QTest::newRow("demibold") << int(QFont::DemiBold) << 600;
        QTest::newRow("black") << int(QFont::Black) << 900;
        QTest::newRow("other") << 51 << 0;
    }

    void fontWeights()
    {
        QFETCH(int, weight);
        QFETCH(int, css);
        QCOMPARE(FontTools::fontWeight(QFont::Weight(weight)), css);
    }

    void fontHelpers()
    {
        FontWrapper font;
        font.setWeight(QFont::Medium).setPixelSize(15);
        QCOMPARE(font.weight(), int(QFont::Normal));
        QCOMPARE(font.pixelSize(), 15);
        QCOMPARE(FontTools::defaultFont().pixelSize(), 12);
    }

    void ratioOfItemWithoutView()
    {
        QGraphicsScene scene;
        auto *item = scene.addRect(0, 0, 10, 10);
        QCOMPARE(DevicePixelRatio::getValue(item), qApp->devicePixelRatio());
        QCOMPARE(DevicePixelRatio::getValue(static_cast<const QGraphicsItem *>(nullptr)), qApp->devicePixelRatio());
    }
};

VESTO_TEST_MAIN(TestWindowTools)
#include "tst_windowtools.moc"
