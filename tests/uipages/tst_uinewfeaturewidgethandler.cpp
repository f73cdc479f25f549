#include "app/base/config/uinewfeature.h"
#include "app/base/settings/settings.h"
#include "ui/pages/common/uinewfeaturewidgethandler.h"
#include "ui/widgets/menubutton.h"
#include "ui/widgets/textlabel.h"

#include "../support/testmain.h"

#include <QPushButton>
#include <QtTest>

namespace {

void click(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, widget->rect().center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

class tst_UINewFeatureWidgetHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1")); }
    void init()
    {
        UINewFeatureHandler::self()->removeFeature(UINewFeature::ButtonTranscript);
        UINewFeatureHandler::self()->removeFeature(UINewFeature::ButtonCallCaption);
    }

    // Shown: marked; after the delay the popup; closing it confirms for good.
    void markPopupConfirm()
    {
        QWidget window;
        window.resize(400, 300);
        auto *button = new QPushButton(QStringLiteral("Transcript"), &window);
        button->setToolTip(QStringLiteral("Own tip"));
        UINewFeatureWidgetHandler handler;
        handler.setFeature(UINewFeature::ButtonTranscript);
        handler.setTooltip({QStringLiteral("New"), QStringLiteral("Live transcripts")});
        handler.setTarget(button);
        QCOMPARE(button->toolTip(), QString());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(button->property("new").toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(handler.popup() && handler.popup()->isVisible(), 5000);
        QCOMPARE(handler.popup()->parentWidget(), &window);
        auto *text = handler.popup()->findChild<TextLabel *>(QStringLiteral("NewFeaturePopupText"));
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("Live transcripts"));

        // Hiding the target hides the popup.
        button->hide();
        QVERIFY(!handler.popup()->isVisible());
        button->show();

        auto *close = handler.popup()->findChild<IconButton *>(QStringLiteral("NewFeaturePopupClose"));
        QVERIFY(close);
        click(close);
        QVERIFY(UINewFeatureHandler::self()->hasFeature(UINewFeature::ButtonTranscript));
        QCOMPARE(button->property("new").toBool(), false);
        QCOMPARE(handler.popup(), nullptr);
        QCOMPARE(button->toolTip(), QStringLiteral("Own tip"));

        // Another mark of the same feature unmarks at its next show.
        auto *other = new QPushButton(&window);
        other->hide();
        UINewFeatureWidgetHandler second;
        second.setFeature(UINewFeature::ButtonTranscript);
        second.setTarget(other);
        other->setProperty("new", true);
        other->show();
        QCOMPARE(other->property("new").toBool(), false);
    }

    void emptyTextMarksWithoutPopup()
    {
        QWidget window;
        auto *button = new QPushButton(&window);
        UINewFeatureWidgetHandler handler;
        handler.setFeature(UINewFeature::ButtonCallCaption);
        handler.setTarget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(button->property("new").toBool(), true);
        handler.showTooltip();
        QCOMPARE(handler.popup(), nullptr);
    }

    void noFeatureIgnoresShow()
    {
        QWidget window;
        auto *button = new QPushButton(&window);
        UINewFeatureWidgetHandler handler;
        handler.setTarget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!button->property("new").isValid());
    }

    void styledBackgroundRestoredOnlyWhenSet()
    {
        QWidget plain;
        QWidget styled;
        styled.setAttribute(Qt::WA_StyledBackground);
        UINewFeatureWidgetHandler handler;
        handler.setTarget(&plain);
        QVERIFY(plain.testAttribute(Qt::WA_StyledBackground));
        handler.setTarget(&styled);
        QVERIFY(!plain.testAttribute(Qt::WA_StyledBackground));
        handler.setTarget(nullptr);
        QVERIFY(styled.testAttribute(Qt::WA_StyledBackground));
    }

    void standardButtonTint()
    {
        IconButton button;
        const QBrush before = button.backgroundBrush(ControlState());
        UINewFeatureStandardButtonHandler handler;
        handler.setFeature(UINewFeature::ButtonCallCaption);
        handler.setTarget(&button);
        handler.accept();
        QCOMPARE(button.backgroundBrush(ControlState()).color(), QColor(0x25, 0xae, 0xfc));
        QVERIFY(!button.property("new").isValid());
        handler.restore();
        QCOMPARE(button.backgroundBrush(ControlState()), before);
    }
};

VESTO_TEST_MAIN(tst_UINewFeatureWidgetHandler)
#include "tst_uinewfeaturewidgethandler.moc"
