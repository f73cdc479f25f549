// The validator of number fields: numbers and service names are accepted,
// a service name being typed is intermediate, anything else is refused.

#include "ui/core/text/phonenumbervalidator.h"

#include "support/testmain.h"

#include <QLineEdit>
#include <QtTest>

Q_DECLARE_METATYPE(QValidator::State)

class TestPhoneNumberValidator : public QObject
{
    Q_OBJECT

private slots:
    void validate_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");
        QTest::newRow("empty") << "" << QValidator::Intermediate;
        QTest::newRow("decorated number") << "+1 (555) 010-9999" << QValidator::Acceptable;
        QTest::newRow("beginning of two aliases") << "voice" << QValidator::Intermediate;
        QTest::newRow("alias") << "voicemail" << QValidator::Acceptable;
        QTest::newRow("alias in other case") << "VoiceMail" << QValidator::Intermediate;
        QTest::newRow("alias and extension") << "park 201" << QValidator::Acceptable;
        QTest::newRow("letter") << "20x1" << QValidator::Invalid;
        QTest::newRow("number sign") << "#21" << QValidator::Invalid;
    }

    void validate()
    {
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);
        PhoneNumberValidator validator;
        QString text = input;
        int position = 1;
        QCOMPARE(validator.validate(text, position), state);
        QCOMPARE(text, input);
        QCOMPARE(position, state == QValidator::Invalid ? input.size() : 1);
    }

    void lineEditRefusesLetters()
    {
        QLineEdit edit;
        edit.setValidator(new PhoneNumberValidator(&edit));
        QTest::keyClicks(&edit, QStringLiteral("20a1"));
        QCOMPARE(edit.text(), QStringLiteral("201"));
        QVERIFY(edit.hasAcceptableInput());
    }
};

VESTO_TEST_MAIN(TestPhoneNumberValidator)
#include "tst_phonenumbervalidator.moc"
