#include "core/containertools.h"
#include "core/metatyperegistration.h"
#include "core/orderedmapbase.h"
#include "core/unarypredicates.h"
#include "core/varianttools.h"

#include "support/testmain.h"

#include <list>
#include <vector>

namespace {
struct Header
{
    QString name;
    QString value;
    QString key() const { return name; }
};

struct Field
{
    int id = 0;
    QString label;
};

enum class Kind { A, B };
struct Sized
{
    Kind kind;
    int size;
};

struct Record
{
    int n = 0;
};
} // namespace

Q_DECLARE_METATYPE(Record)

class TestContainerTools : public QObject
{
    Q_OBJECT

private slots:
    void copies()
    {
        const QList<const char *> three = make_container<QList>(3, "a");
        QCOMPARE(three.size(), 3);
        QCOMPARE(QString::fromLatin1(three.at(2)), QStringLiteral("a"));
        QVERIFY(make_container<QVector>(0, 1).isEmpty());
        QCOMPARE((make_container<std::vector>(2, QStringLiteral("x"))), (std::vector<QString>{"x", "x"}));
    }

    void fromSource()
    {
        const std::vector<int> numbers{1, 2, 3};
        QCOMPARE(make_container<QList>(numbers), QList<int>({1, 2, 3}));
        QCOMPARE(make_container<QList>(numbers, [](int n) { return QString::number(n * 2); }),
                 QList<QString>({"2", "4", "6"}));
        QCOMPARE(make_container<QVector>(numbers.begin(), numbers.end(), [](int n) { return n + 1; }),
                 QVector<int>({2, 3, 4}));
    }

    void filtered()
    {
        const QStringList parts{"a", "", "b", ""};
        const auto nonEmpty = make_container_if<QList>(parts.begin(), parts.end(),
                                                       reverse_unary_predicate<standard_unary_predicates::qt::is_empty>());
        QCOMPARE(nonEmpty, QList<QString>({"a", "b"}));
        const auto lengths = make_container_if<std::vector>(
            parts.begin(), parts.end(), [](const QString &s) { return s.isEmpty(); }, [](const QString &s) { return s.size(); });
        QCOMPARE(lengths, (std::vector<int>{0, 0}));

        std::vector<int> out;
        const std::vector<int> none;
        auto end = transform_if(none.begin(), none.end(), std::back_inserter(out), [](int) { return true; },
                                [](int n) { return n; });
        Q_UNUSED(end)
        QVERIFY(out.empty());
        int buffer[3] = {0, 0, 0};
        const std::vector<int> some{1, 2, 3, 4};
        int *last = transform_if(some.begin(), some.end(), buffer, [](int n) { return n % 2 == 0; },
                                 [](int n) { return n * 10; });
        QCOMPARE(last - buffer, 2);
        QCOMPARE(buffer[0], 20);
        QCOMPARE(buffer[1], 40);
    }

    void variantValues()
    {
        QVERIFY(!VariantTools::hasUserType<int>(QVariant()));
        QVERIFY(VariantTools::hasUserType<int>(QVariant(3)));
        QVERIFY(!VariantTools::hasUserType<int>(QVariant(QStringLiteral("3"))));
        QVERIFY(VariantTools::hasUserType<Record>(QVariant::fromValue(Record{1})));

        QCOMPARE(VariantTools::toValue<int>(QVariant(), 5), 5);
        QCOMPARE(VariantTools::toValue<int>(QVariant(QStringLiteral("7")), 5), 7);
        QCOMPARE(VariantTools::toValue<int>(QVariant::fromValue(Record{1}), 5), 5);
        // A default held in a variable, with the type deduced: a copy comes back.
        QString fallback = QStringLiteral("none");
        const QString fromInvalid = VariantTools::toValue(QVariant(), fallback);
        QCOMPARE(fromInvalid, QStringLiteral("none"));
        QCOMPARE(VariantTools::toValue(QVariant(QStringLiteral("set")), fallback), QStringLiteral("set"));
        QCOMPARE(fallback, QStringLiteral("none"));

        QCOMPARE(VariantTools::toValueList<QString>(QVariant(QStringList{"a", "b"})), QList<QString>({"a", "b"}));
        QVERIFY(VariantTools::toValueList<QString>(QVariant()).isEmpty());

        const QList<int> ints{4, 5};
        QCOMPARE(VariantTools::fromValues(ints.begin(), ints.end()), QList<QVariant>({4, 5}));
    }

    void toValuesSkipsWhatDoesNotConvert()
    {
        const QList<QVariant> mixed{QStringLiteral("a"), 2, QStringLiteral("c")};
        QCOMPARE(VariantTools::ToValuesConverter<QStringList>()(mixed), QStringList({"a", "2", "c"}));
        QCOMPARE(VariantTools::ToValuesConverter<std::list<QString>>()(mixed), std::list<QString>({"a", "2", "c"}));
        const QList<QVariant> records{QVariant::fromValue(Record{1}), 2, QVariant::fromValue(Record{3})};
        const QVector<Record> converted = VariantTools::ToValuesConverter<QVector<Record>>()(records);
        QCOMPARE(converted.size(), 2);
        QCOMPARE(converted.at(1).n, 3);
    }

    void orderedMapReplacesInPlace()
    {
        ordered_map_base<Header, const_mem_fun_key<Header, QString, &Header::key>> headers;
        headers.insert(Header{"Accept", "json"});
        headers.insert(Header{"Cookie", "a"});
        Header &replaced = headers.insert(Header{"Accept", "xml"});
        QCOMPARE(replaced.value, QStringLiteral("xml"));
        QCOMPARE(headers.size(), std::size_t(2));
        QStringList order;
        for (const Header &h : headers)
            order << h.name + '=' + h.value;
        QCOMPARE(order, QStringList({"Accept=xml", "Cookie=a"}));
        QVERIFY(headers.contains(QStringLiteral("Cookie")));
        QVERIFY(headers.erase(QStringLiteral("Cookie")));
        QVERIFY(!headers.contains(QStringLiteral("Cookie")));
        QCOMPARE(headers.find(QStringLiteral("Nope")), headers.end());

        const auto copy = headers;
        headers.insert(Header{"Accept", "text"});
        QCOMPARE(copy.find(QStringLiteral("Accept"))->value, QStringLiteral("xml"));
    }

    void orderedMapKeys()
    {
        ordered_map_base<Field, member_key<Field, int, &Field::id>> fields;
        fields.insert(Field{1, "one"});
        fields.insert(fields.begin(), Field{1, "uno"});
        QCOMPARE(fields.size(), std::size_t(1));
        QCOMPARE(fields.find(1)->label, QStringLiteral("uno"));

        ordered_map_base<Sized, member_key<Sized, Kind, &Sized::kind>> sizes;
        sizes.insert(Sized{Kind::B, 2});
        sizes.insert(Sized{Kind::B, 3});
        QCOMPARE(sizes.find(Kind::B)->size, 3);
        QVERIFY(!sizes.contains(Kind::A));
    }

    void registration()
    {
        static const MetaTypeRegistration<Record> registration("TestRecordAlias");
        QCOMPARE(QMetaType::type("TestRecordAlias"), qMetaTypeId<Record>());
    }
};

VESTO_TEST_GUILESS_MAIN(TestContainerTools)
#include "tst_containertools.moc"
