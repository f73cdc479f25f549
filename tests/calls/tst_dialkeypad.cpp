#include "calls/dial/dialcontactlookup.h"
#include "calls/dial/dialkeypad.h"
#include "calls/dial/diallineedit.h"
#include "calls/dial/dialphonenumberfield.h"
#include "ui/widgets/menubutton.h"
#include "ui/widgets/textlabel.h"

#include "../support/testmain.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

namespace {

// A contact list with one row per number: column 0 the number, column 3 the
// name; the row of "200" is the logged-in user.
class FakeContacts : public QStandardItemModel, public DialContactLookup
{
public:
    FakeContacts()
        : QStandardItemModel(0, 4)
    {
        addRow(QStringLiteral("100"), QStringLiteral("Ada Lane"));
        addRow(QStringLiteral("200"), QStringLiteral("Me Myself"));
    }
    QModelIndex getIndexByPhoneNumber(const QString &number, int column) const override
    {
        for (int row = 0; row < rowCount(); ++row)
            if (item(row, 0)->text() == number)
                return index(row, column);
        return QModelIndex();
    }
    bool isMe(const QModelIndex &index) const override { return index.row() == 1; }

private:
    void addRow(const QString &number, const QString &name)
    {
        const int row = rowCount();
        insertRow(row);
        setItem(row, 0, new QStandardItem(number));
        setItem(row, 3, new QStandardItem(name));
    }
};

template<typename T>
T *child(QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

// The toolkit's buttons take a press only while the pointer is over them.
void hover(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, widget->rect().center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class tst_DialKeypad : public QObject
{
    Q_OBJECT

private slots:
    void keyButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::newRow("one") << "keypadButton1" << int(Qt::Key_1);
        QTest::newRow("zero") << "keypadButton0" << int(Qt::Key_0);
        QTest::newRow("star") << "keypadButton*" << int(Qt::Key_Asterisk);
        QTest::newRow("hash") << "keypadButton#" << int(Qt::Key_NumberSign);
    }
    // A key acts on press, once, before the release.
    void keyButtons()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        DialKeypad keypad;
        keypad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keypad));
        auto *button = child<AbstractButton>(&keypad, name);
        QVERIFY(button);
        QCOMPARE(button->toolTip(), name.mid(12));
        QVERIFY(!static_cast<IconButton *>(button)->icon().isNull());
        QSignalSpy spy(&keypad, &DialKeypad::triggered);
        hover(button);
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(int(spy.at(0).at(0).value<Qt::Key>()), key);
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(spy.count(), 1);
    }

    void keyboardKeys()
    {
        DialKeypad keypad;
        QSignalSpy spy(&keypad, &DialKeypad::triggered);
        QTest::keyClick(&keypad, Qt::Key_NumberSign);
        QTest::keyClick(&keypad, Qt::Key_A);
        auto *five = child<AbstractButton>(&keypad, QStringLiteral("keypadButton5"));
        QVERIFY(five);
        QTest::keyClick(five, Qt::Key_5);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).value<Qt::Key>(), Qt::Key_NumberSign);
        QCOMPARE(spy.at(1).at(0).value<Qt::Key>(), Qt::Key_5);
        keypad.activated(Qt::Key_Plus);
        keypad.activated(Qt::Key_9);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(2).at(0).value<Qt::Key>(), Qt::Key_9);
    }

    void keyCells()
    {
        DialKeypad keypad;
        auto *layout = qobject_cast<QGridLayout *>(keypad.layout());
        QVERIFY(layout);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(layout->indexOf(keypad.button(Qt::Key_Asterisk)), &row, &column, &rowSpan,
                                &columnSpan);
        QCOMPARE(row, 3);
        QCOMPARE(column, 1);
        layout->getItemPosition(layout->indexOf(keypad.button(Qt::Key_6)), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, 1);
        QCOMPARE(column, 3);
    }

    void validation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits") << "12" << "12";
        QTest::newRow("blanks and brackets") << "030 (12) 3-4" << "030 (12) 3-4";
        QTest::newRow("bracket first refused") << "(1" << "1";
        QTest::newRow("letter refused") << "12x" << "12";
        QTest::newRow("hash refused") << "12#" << "12";
        QTest::newRow("alias prefix") << "voi" << "voi";
        QTest::newRow("alias prefix any case") << "VOI" << "VOI";
        QTest::newRow("alias then wrong letter") << "voix" << "voi";
        QTest::newRow("alias and digits") << "park12" << "park12";
    }
    void validation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        DialPhoneNumberField field;
        QTest::keyClicks(field.lineEdit(), typed);
        QCOMPARE(field.number(), expected);
    }

    void backspaceControl()
    {
        DialPhoneNumberField field;
        field.setObjectName(QStringLiteral("Dial"));
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        auto *backspace = field.lineEdit()->backspaceButton();
        QVERIFY(!backspace->isVisible());
        QTest::keyClicks(field.lineEdit(), QStringLiteral("12"));
        QVERIFY(backspace->isVisible());
        hover(backspace);
        QTest::mouseClick(backspace, Qt::LeftButton, {}, backspace->rect().center());
        QCOMPARE(field.number(), QStringLiteral("1"));
        QTest::mouseClick(backspace, Qt::LeftButton, {}, backspace->rect().center());
        QCOMPARE(field.number(), QString());
        QVERIFY(!backspace->isVisible());
    }

    void returnForwarded()
    {
        DialPhoneNumberField field;
        QSignalSpy spy(&field, &DialPhoneNumberField::returnPressed);
        QTest::keyClicks(field.lineEdit(), QStringLiteral("100"));
        QTest::keyClick(field.lineEdit(), Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
    }

    void nameLookUp_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("known") << "100" << "Ada Lane";
        QTest::newRow("own number") << "200" << "";
        QTest::newRow("unknown") << "300" << "";
    }
    void nameLookUp()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        FakeContacts contacts;
        DialPhoneNumberField field;
        field.setModel(&contacts);
        QTest::keyClicks(field.lineEdit(), number);
        QCOMPARE(field.name(), name);
        // The name goes again with the text.
        field.setNumber(QString());
        QCOMPARE(field.name(), QString());
        field.insertText(number);
        QCOMPARE(field.name(), name);
    }

    void otherModelSwitchesLookUpOff()
    {
        FakeContacts contacts;
        QStringListModel other;
        DialPhoneNumberField field;
        field.setModel(&contacts);
        QCOMPARE(field.model(), &contacts);
        field.setModel(&other);
        QCOMPARE(field.model(), nullptr);
        field.insertText(QStringLiteral("100"));
        QCOMPARE(field.name(), QString());
    }

    void modes()
    {
        FakeContacts contacts;
        QWidget window;
        window.setObjectName(QStringLiteral("Dial"));
        auto *field = new DialPhoneNumberField(&window);
        field->setModel(&contacts);
        auto *other = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QTest::keyClicks(field->lineEdit(), QStringLiteral("100"));

        field->setMode(DialPhoneNumberField::CallMode);
        QCOMPARE(field->number(), QString());
        auto *description = child<TextLabel>(field, QStringLiteral("DialDescription"));
        QVERIFY(description);
        QVERIFY(description->isVisible());
        field->setNumber(QStringLiteral("x"));
        field->setName(QStringLiteral("Bo"));
        field->setDescription(QStringLiteral("On hold"));
        QCOMPARE(field->number(), QString());
        auto *numberLabel = child<TextLabel>(field, QStringLiteral("DialNumber"));
        QVERIFY(numberLabel);
        QVERIFY(numberLabel->isVisible());
        QCOMPARE(numberLabel->text(), QStringLiteral("x"));

        other->setFocus();
        field->setMode(DialPhoneNumberField::EditMode);
        QCOMPARE(field->number(), QString());
        QCOMPARE(field->name(), QString());
        QCOMPARE(field->description(), QString());
        QCOMPARE(numberLabel->text(), QString());
        QVERIFY(!description->isVisible());
        QTRY_VERIFY(field->lineEdit()->hasFocus());

        field->setMode(DialPhoneNumberField::CallMode);
        field->setDescription(QStringLiteral("Talking"));
        field->reset();
        QCOMPARE(field->mode(), DialPhoneNumberField::EditMode);
        QCOMPARE(field->description(), QString());
        QVERIFY(!description->isVisible());
    }
};

VESTO_TEST_MAIN(tst_DialKeypad)
#include "tst_dialkeypad.moc"
