#include "core/bytearraytools.h"
#include "core/numbertools.h"
#include "core/range.h"
#include "core/readystatus.h"
#include "core/variantstringconverter.h"

#include "support/testmain.h"

Q_DECLARE_METATYPE(QList<Range>)

namespace QTest {
template<>
char *toString(const Range &r)
{
    return qstrdup(QByteArray("Range(" + QByteArray::number(r.start) + ", " + QByteArray::number(r.length) + ")"));
}
} // namespace QTest

class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    void rangeOrder()
    {
        QVERIFY(Range(1, 5) < Range(2, 0));
        QVERIFY(Range(1, 2) < Range(1, 3));
        QVERIFY(!(Range(1, 3) < Range(1, 3)));
        QVERIFY(Range(0, 0).isEmpty());
    }

    void rangeSubtraction_data()
    {
        QTest::addColumn<Range>("a");
        QTest::addColumn<Range>("b");
        QTest::addColumn<QList<Range>>("expected");
        QTest::newRow("middle") << Range(0, 10) << Range(3, 4) << QList<Range>{Range(0, 3), Range(7, 3)};
        QTest::newRow("whole") << Range(0, 10) << Range(0, 10) << QList<Range>{};
        QTest::newRow("covering") << Range(2, 3) << Range(0, 10) << QList<Range>{};
        QTest::newRow("after") << Range(0, 10) << Range(20, 5) << QList<Range>{Range(0, 10)};
        QTest::newRow("before") << Range(10, 5) << Range(0, 3) << QList<Range>{Range(10, 5)};
        QTest::newRow("head cut") << Range(0, 10) << Range(-5, 8) << QList<Range>{Range(3, 7)};
        QTest::newRow("tail cut") << Range(0, 10) << Range(8, 8) << QList<Range>{Range(0, 8)};
    }

    void rangeSubtraction()
    {
        QFETCH(Range, a);
        QFETCH(Range, b);
        QFETCH(QList<Range>, expected);
        QCOMPARE(a - b, expected);
    }

    void rangeTravelsInVariant()
    {
        QCOMPARE(QMetaType::typeName(qMetaTypeId<Range>()), "Range");
        const QVariant v = QVariant::fromValue(Range(4, 2));
        QCOMPARE(v.value<Range>(), Range(4, 2));
    }

    void takeBytes()
    {
        QByteArray data("abcdef");
        QCOMPARE(ByteArrayTools::takeLeft(data, 2), QByteArray("ab"));
        QCOMPARE(data, QByteArray("cdef"));
        QCOMPARE(ByteArrayTools::takeRight(data, 1), QByteArray("f"));
        QCOMPARE(data, QByteArray("cde"));
        QCOMPARE(ByteArrayTools::takeLeft(data, 0), QByteArray());
        QCOMPARE(data, QByteArray("cde"));
        QCOMPARE(ByteArrayTools::takeRight(data, 3), QByteArray("cde"));
        QVERIFY(data.isEmpty());

        QByteArray small("xy");
        QCOMPARE(ByteArrayTools::takeLeft(small, 3), QByteArray("xy"));
        QVERIFY(small.isEmpty());
        QCOMPARE(ByteArrayTools::takeLeft(small, 3), QByteArray());
    }

    void numberLength_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("digits");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one digit") << 7 << 1;
        QTest::newRow("ten") << 10 << 2;
        QTest::newRow("negative") << -705 << 3;
        QTest::newRow("lowest") << std::numeric_limits<int>::min() << 10;
        QTest::newRow("highest") << std::numeric_limits<int>::max() << 10;
    }

    void numberLength()
    {
        QFETCH(int, n);
        QFETCH(int, digits);
        QCOMPARE(::numberLength(n), digits);
        QVERIFY(qAbs(number_tools::pi - 3.14159265) < 1e-8);
    }

    void readyStatusTexts_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("loading") << 1 << "Loading";
        QTest::newRow("ready") << 2 << "Ready";
        QTest::newRow("error") << 3 << "Error";
        QTest::newRow("unknown") << 9 << QString();
    }

    void readyStatusTexts()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(StringConverter<ReadyStatus>::toString(ReadyStatus(value)), text);
        if (!text.isEmpty())
            QCOMPARE(int(StringConverter<ReadyStatus>::fromString(text)), value);
    }

    void readyStatusParsingIsExact()
    {
        QCOMPARE(StringConverter<ReadyStatus>::fromString(QStringLiteral("ready")), ReadyStatus::None);
        QCOMPARE(StringConverter<ReadyStatus>::fromString(QStringLiteral(" Ready")), ReadyStatus::None);
        QCOMPARE(StringConverter<ReadyStatus>::fromString(QString()), ReadyStatus::None);
    }

    void variantConverters()
    {
        VariantStringConverter *shared = VariantStringConverter::shared();
        QCOMPARE(shared, VariantStringConverter::shared());
        QCOMPARE(shared->toString(QVariant(42)), QStringLiteral("42"));
        QCOMPARE(shared->fromString(QStringLiteral("x")), QVariant(QStringLiteral("x")));

        VariantStringConverterV2<ReadyStatus> typed;
        const VariantStringConverter &base = typed;
        QCOMPARE(base.toString(QVariant::fromValue(ReadyStatus::Loading)), QStringLiteral("Loading"));
        QCOMPARE(base.toString(QVariant(2)), QString()); // not a ReadyStatus
        QCOMPARE(base.fromString(QString()), QVariant());
        const QVariant parsed = base.fromString(QStringLiteral("Error"));
        QCOMPARE(parsed.userType(), qMetaTypeId<ReadyStatus>());
        QCOMPARE(parsed.value<ReadyStatus>(), ReadyStatus::Error);
        QCOMPARE(base.fromString(QStringLiteral("bogus")).value<ReadyStatus>(), ReadyStatus::None);
    }
};

VESTO_TEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
