#include "core/variantcomparison.h"

#include "support/testmain.h"

namespace {
// A type ordered backwards, so that the registered ordering is visible.
struct Rank
{
    int level = 0;
    friend bool operator==(const Rank &a, const Rank &b) { return a.level == b.level; }
    friend bool operator<(const Rank &a, const Rank &b) { return a.level > b.level; }
};
} // namespace

Q_DECLARE_METATYPE(Rank)

class TestVariantComparison : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        VariantComparison::registerComparators<QString>(&QVariant::toString);
        VariantComparison::registerComparator<Rank>(&QVariant::value<Rank>);
    }

    void strings_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("sensitive");
        QTest::addColumn<int>("sign");
        QTest::newRow("case ignored") << "Anna" << "anna" << false << 0;
        QTest::newRow("case counts") << "Anna" << "anna" << true << -1;
        QTest::newRow("less") << "abc" << "abd" << true << -1;
        QTest::newRow("greater") << "b" << "a" << false << 1;
    }

    void strings()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(bool, sensitive);
        QFETCH(int, sign);
        const int answer = VariantComparison::compare(left, right, sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        QCOMPARE((answer > 0) - (answer < 0), sign);
    }

    void stringAnswerKeepsItsMagnitude()
    {
        // The sign is the answer; QString::compare's magnitude is passed on.
        const QVariant a(QStringLiteral("a")), e(QStringLiteral("e"));
        QCOMPARE(VariantComparison::compare(a, e, Qt::CaseSensitive), QString::compare("a", "e"));
    }

    void registeredOrderingOfOwnType()
    {
        const QVariant low = QVariant::fromValue(Rank{1});
        const QVariant high = QVariant::fromValue(Rank{5});
        QCOMPARE(VariantComparison::compare(low, high, Qt::CaseSensitive), 1);
        QCOMPARE(VariantComparison::compare(high, low, Qt::CaseSensitive), -1);
        QCOMPARE(VariantComparison::compare(low, QVariant::fromValue(Rank{1}), Qt::CaseSensitive), 0);
        QVERIFY(!VariantComparison::hasContainsComparator(qMetaTypeId<Rank>()));
    }

    void mixedTypesUseVariantOrdering()
    {
        // A string against bytes of another case: the string comparator,
        // asked to ignore case, would call them equal; the variants' own
        // ordering does not ignore case.
        QVERIFY(VariantComparison::compare(QVariant(QStringLiteral("abc")), QVariant(QByteArray("ABC")), Qt::CaseInsensitive) != 0);
        QCOMPARE(VariantComparison::compare(QVariant(QStringLiteral("abc")), QVariant(QStringLiteral("ABC")), Qt::CaseInsensitive), 0);
        QVERIFY(VariantComparison::compare(QVariant(3), QVariant(9.5), Qt::CaseSensitive) < 0);
        QVERIFY(VariantComparison::compare(QVariant(10), QVariant(9), Qt::CaseSensitive) > 0);
        QCOMPARE(VariantComparison::compare(QVariant(4), QVariant(4.0), Qt::CaseSensitive), 0);
    }

    void nullsLast_data()
    {
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<QVariant>("right");
        QTest::addColumn<int>("expected");
        QTest::newRow("null first") << QVariant() << QVariant(1) << 1;
        QTest::newRow("null second") << QVariant(1) << QVariant() << -1;
        QTest::newRow("both null") << QVariant() << QVariant(QString()) << 0;
        QTest::newRow("null string") << QVariant(QString()) << QVariant(QStringLiteral("a")) << 1;
    }

    void nullsLast()
    {
        QFETCH(QVariant, left);
        QFETCH(QVariant, right);
        QFETCH(int, expected);
        QCOMPARE(VariantComparison::compare(left, right, Qt::CaseSensitive, NullsLast), expected);
    }

    void defaultFlagKeepsOrdering()
    {
        QCOMPARE(VariantComparison::compare(QVariant(), QVariant(1), Qt::CaseSensitive, DefaultComparison),
                 VariantComparison::compare(QVariant(), QVariant(1), Qt::CaseSensitive));
    }

    void contains()
    {
        QVERIFY(VariantComparison::contains(QStringLiteral("Hello World"), QStringLiteral("lo w"), Qt::CaseInsensitive));
        QVERIFY(!VariantComparison::contains(QStringLiteral("Hello World"), QStringLiteral("lo w"), Qt::CaseSensitive));
        QVERIFY(VariantComparison::contains(QStringLiteral("abc"), QString(), Qt::CaseSensitive));
        QVERIFY(VariantComparison::contains(QVariant(12), QVariant(12), Qt::CaseSensitive));
        QVERIFY(!VariantComparison::contains(QVariant(12), QVariant(1), Qt::CaseSensitive));
        // A string and a number: equality, not the substring test.
        QVERIFY(!VariantComparison::contains(QVariant(QStringLiteral("123")), QVariant(2), Qt::CaseSensitive));
    }
};

VESTO_TEST_GUILESS_MAIN(TestVariantComparison)
#include "tst_variantcomparison.moc"
