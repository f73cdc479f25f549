#include "storage/sql/condition.h"
#include "storage/sql/contentquery.h"
#include "storage/sql/nonevaluestring.h"
#include "storage/sql/order.h"
#include "storage/sql/select.h"
#include "storage/sql/typesregistration.h"
#include "storage/sql/values.h"

#include "support/testmain.h"

#include <QDate>
#include <QUrl>
#include <QtTest>

#include <limits>

using namespace SQLite;

namespace {

Condition eq(const QString &column, const QVariant &value)
{
    return Condition(BasicComparisonOperator::Equal, {column, value});
}

Condition x() { return eq(QStringLiteral("x"), 1); }
Condition y() { return eq(QStringLiteral("y"), 2); }
Condition w() { return eq(QStringLiteral("w"), 3); }

} // namespace

class tst_QueryBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { static TypesRegistration registration; Q_UNUSED(registration) }

    void formatValue_data();
    void formatValue();
    void outsideTextCannotChangeStatement();
    void bindAndFunctions();

    void statementText();
    void comparisons_data();
    void comparisons();
    void logicalConditions();
    void negation();

    void orderLimitCase();

    void selectStatements();
    void selectCopyOnWrite();
    void selectUnions();

    void rowStatements_data();
    void rowStatements();
};

void tst_QueryBuilder::formatValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("no type") << QVariant() << "NULL";
    QTest::newRow("null string") << QVariant(QString()) << "NULL";
    QTest::newRow("empty string") << QVariant(QStringLiteral("")) << "''";
    QTest::newRow("quote doubled") << QVariant(QStringLiteral("O'Brien")) << "'O''Brien'";
    QTest::newRow("char") << QVariant(QChar('\'')) << "''''";
    QTest::newRow("true") << QVariant(true) << "1";
    QTest::newRow("false") << QVariant(false) << "0";
    QTest::newRow("int") << QVariant(42) << "42";
    QTest::newRow("negative") << QVariant(qint64(-7)) << "-7";
    QTest::newRow("unsigned 64") << QVariant(std::numeric_limits<quint64>::max()) << "18446744073709551615";
    QTest::newRow("double") << QVariant(3.5) << "3.5";
    QTest::newRow("nan") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "NULL";
    QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << "1e999";
    QTest::newRow("date") << QVariant(QDate(2021, 3, 2)) << "'2021-03-02'";
    QTest::newRow("invalid date") << QVariant(QDate()) << "NULL";
    QTest::newRow("invalid date-time") << QVariant(QDateTime()) << "NULL";
    QTest::newRow("time") << QVariant(QTime(9, 5, 1)) << "'09:05:01'";
    QTest::newRow("bytes as hex") << QVariant(QByteArray("a'\x01", 3)) << "X'612701'";
    QTest::newRow("null bytes") << QVariant(QByteArray()) << "NULL";
    QTest::newRow("url quoted") << QVariant(QUrl(QStringLiteral("http://x/'a"))) << "'http://x/''a'";
    QTest::newRow("raw value") << QVariant::fromValue(NoneValueString(QStringLiteral("CURRENT_TIMESTAMP"))) << "CURRENT_TIMESTAMP";
    QTest::newRow("null value") << nullValue() << "NULL";
    QTest::newRow("column reference") << columnReferenceValue(ColumnReference::New, QStringLiteral("id")) << "new.id";
    QTest::newRow("condition") << QVariant::fromValue(eq(QStringLiteral("a"), 1)) << "a = 1";
    QTest::newRow("empty condition") << QVariant::fromValue(Condition()) << "";
}

void tst_QueryBuilder::formatValue()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(SQLite::formatValue(value), text);
}

void tst_QueryBuilder::outsideTextCannotChangeStatement()
{
    // Text from outside only ever becomes one quoted literal.
    const QString hostile = QStringLiteral("x'); DROP TABLE t; --");
    const QString statement = ContentQuery(QStringLiteral("t")).update({{QStringLiteral("name"), hostile}}, eq(QStringLiteral("id"), hostile));
    QCOMPARE(statement, QStringLiteral("UPDATE t SET name = 'x''); DROP TABLE t; --' WHERE id = 'x''); DROP TABLE t; --';"));
    // A NUL would end the statement inside SQLite: such text travels as bytes.
    QCOMPARE(SQLite::formatValue(QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("'b")), QStringLiteral("CAST(X'61002762' AS TEXT)"));
    // Raw values and conditions convert through QVariant as their SQL text.
    QCOMPARE(QVariant::fromValue(NoneValueString(QStringLiteral("new.id"))).toString(), QStringLiteral("new.id"));
    QCOMPARE(QVariant::fromValue(eq(QStringLiteral("a"), QStringLiteral("b"))).toString(), QStringLiteral("a = 'b'"));
}

void tst_QueryBuilder::bindAndFunctions()
{
    QCOMPARE(bindValue(QVariant()), QStringLiteral("?"));
    QCOMPARE(bindValue(QVariant(QString())), QStringLiteral("NULL"));
    QCOMPARE(bind(3, QStringLiteral(", ")), QStringLiteral("?, ?, ?"));
    QCOMPARE(bind(1, QStringLiteral("|")), QStringLiteral("?"));
    QCOMPARE(bind(0, QStringLiteral(", ")), QString());
    QCOMPARE(bind(-1, QStringLiteral(", ")), QString());
    QCOMPARE(count(), QStringLiteral("count(*)"));
    QCOMPARE(function(QStringLiteral("max"), QStringList{QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("max(a, b)"));
    QCOMPARE(wrapAnywhere({}), QStringLiteral("()"));
    QCOMPARE(date(QStringLiteral("'now'")), QStringLiteral("date('now')"));
    QCOMPARE(datetime(QStringLiteral("timestamp"), {QStringLiteral("'localtime'"), QString()}), QStringLiteral("datetime(timestamp, 'localtime')"));
    QCOMPARE(julianday(QString()), QStringLiteral("julianday()"));
    QCOMPARE(time(QStringLiteral("t"), {QStringLiteral("'+1 hour'")}), QStringLiteral("time(t, '+1 hour')"));
    QCOMPARE(strftime(QStringLiteral("%s"), QStringLiteral("max(timestamp)")), QStringLiteral("strftime('%s', max(timestamp))"));
}

void tst_QueryBuilder::statementText()
{
    QCOMPARE(makeQuery({QStringLiteral("DELETE FROM"), QStringLiteral("t"), where(Condition()), orderBy({}), Limit().toString()}), QStringLiteral("DELETE FROM t;"));
    QCOMPARE(makeQuery({QString(), QString()}), QStringLiteral(";"));
    QCOMPARE(wrap({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("(a, b)"));
    QCOMPARE(wrap({}), QString());
    QCOMPARE(wrap({QString()}), QString());
}

void tst_QueryBuilder::comparisons_data()
{
    QTest::addColumn<Condition>("condition");
    QTest::addColumn<QString>("text");

    QTest::newRow("literal") << eq(QStringLiteral("id"), 5) << "id = 5";
    QTest::newRow("placeholder") << eq(QStringLiteral("id"), QVariant()) << "id = ?";
    QTest::newRow("null string") << eq(QStringLiteral("id"), QString()) << "id = NULL";
    QTest::newRow("not equal") << Condition(BasicComparisonOperator::NotEqual, {QStringLiteral("a"), QStringLiteral("x")}) << "a != 'x'";
    QTest::newRow("less or equal") << Condition(BasicComparisonOperator::LessOrEqual, {QStringLiteral("t"), 10}) << "t <= 10";
    QTest::newRow("less or equal negated") << !Condition(BasicComparisonOperator::LessOrEqual, {QStringLiteral("t"), 10}) << "t > 10";
    QTest::newRow("greater or equal negated") << !Condition(BasicComparisonOperator::GreaterOrEqual, {QStringLiteral("t"), 10}) << "t < 10";
    QTest::newRow("empty column") << eq(QString(), 1) << "";
    QTest::newRow("in list") << Condition(ComparisonType::In, {QStringLiteral("id"), QVariantList{QStringLiteral("x"), QStringLiteral("y")}}) << "id IN ('x', 'y')";
    QTest::newRow("in count") << Condition(ComparisonType::In, {QStringLiteral("id"), 3}) << "id IN (?, ?, ?)";
    QTest::newRow("in zero") << Condition(ComparisonType::In, {QStringLiteral("id"), 0}) << "id IN";
    QTest::newRow("in empty list") << Condition(ComparisonType::In, {QStringLiteral("id"), QVariantList()}) << "id IN";
    QTest::newRow("in other type") << Condition(ComparisonType::In, {QStringLiteral("id"), QStringLiteral("x")}) << "id IN";
    QTest::newRow("not in") << Condition(ComparisonOperator(ComparisonType::In, true), {QStringLiteral("id"), 1}) << "id NOT IN (?)";
    QTest::newRow("between pair") << Condition(ComparisonType::Between, {QStringLiteral("d"), QVariant::fromValue(qMakePair(QVariant(1), QVariant(10)))}) << "d BETWEEN 1 AND 10";
    QTest::newRow("between no pair") << Condition(ComparisonType::Between, {QStringLiteral("d"), 5}) << "d BETWEEN ? AND ?";
    QTest::newRow("like negated") << !Condition(ComparisonType::Like, {QStringLiteral("name"), QStringLiteral("x%")}) << "name NOT LIKE 'x%'";
    QTest::newRow("is null") << Condition(ComparisonType::Null, {QStringLiteral("a"), QVariant()}) << "a IS NULL";
    QTest::newRow("not null") << Condition(ComparisonOperator(ComparisonType::Null, true), {QStringLiteral("a"), QVariant()}) << "a NOT NULL";
}

void tst_QueryBuilder::comparisons()
{
    QFETCH(Condition, condition);
    QFETCH(QString, text);
    QCOMPARE(condition.toString(), text);
    QCOMPARE(condition.empty(), text.isEmpty());
}

void tst_QueryBuilder::logicalConditions()
{
    QCOMPARE((x() && y() && w()).toString(), QStringLiteral("x = 1 AND y = 2 AND w = 3"));
    QCOMPARE((x() && (y() && w())).toString(), QStringLiteral("x = 1 AND y = 2 AND w = 3"));
    QCOMPARE(((x() || y()) && w()).toString(), QStringLiteral("(x = 1 OR y = 2) AND w = 3"));
    QCOMPARE((x() || (y() && w())).toString(), QStringLiteral("x = 1 OR (y = 2 AND w = 3)"));
    const Condition flat = x() && y() && w();
    QCOMPARE(static_cast<LogicalConditionData *>(flat.data.get())->conditions.size(), 3);

    QCOMPARE((Condition() && y()).toString(), y().toString());
    const Condition only = y();
    QCOMPARE((Condition() && only).data, only.data);
    QVERIFY((Condition() || Condition()).empty());
    QCOMPARE(where(Condition() && Condition()), QString());
    QCOMPARE(where(eq(QStringLiteral("id"), 5)), QStringLiteral("WHERE id = 5"));
}

void tst_QueryBuilder::negation()
{
    Condition both = x() && Condition(BasicComparisonOperator::Less, {QStringLiteral("y"), 2});
    QCOMPARE((!both).toString(), QStringLiteral("x != 1 OR y >= 2"));
    QCOMPARE(both.toString(), QStringLiteral("x != 1 OR y >= 2"));

    // Negating a copy, or a condition sharing operands, leaves the others alone.
    const Condition original = x() && y();
    Condition copy = original;
    !copy;
    QCOMPARE(original.toString(), QStringLiteral("x = 1 AND y = 2"));
    QCOMPARE(copy.toString(), QStringLiteral("x != 1 OR y != 2"));

    const Condition inner = x() && y();
    Condition outer = inner && w();
    !outer;
    QCOMPARE(inner.toString(), QStringLiteral("x = 1 AND y = 2"));
    QCOMPARE(outer.toString(), QStringLiteral("x != 1 OR y != 2 OR w != 3"));

    Condition nested = x() || (y() && w());
    QCOMPARE((!nested).toString(), QStringLiteral("x != 1 AND (y != 2 OR w != 3)"));

    Condition empty;
    QVERIFY((!empty).empty());

    Condition detached = original;
    detached.detachData();
    QVERIFY(detached.data != original.data);
    QCOMPARE(detached.toString(), original.toString());
}

void tst_QueryBuilder::orderLimitCase()
{
    QCOMPARE(orderBy({}), QString());
    QCOMPARE(orderBy({{SortOrder::Ascending, QStringLiteral("name")}, {SortOrder::Descending, QStringLiteral("id")}}), QStringLiteral("ORDER BY name ASC, id DESC"));
    QCOMPARE(orderBy({{SortOrder::None, QStringLiteral("name")}}), QStringLiteral("ORDER BY name "));
    QCOMPARE((Limit{0, 10}.toString()), QString());
    QCOMPARE((Limit{1, 0}.toString()), QStringLiteral("LIMIT 1"));
    QCOMPARE((Limit{50, 100}.toString()), QStringLiteral("LIMIT 50 OFFSET 100"));

    CaseExp caseExp{QStringLiteral("type"), {{QStringLiteral("one"), QStringLiteral("two")}}, QStringLiteral("none")};
    QCOMPARE(caseExp.toString(), QStringLiteral("CASE type WHEN 'one' THEN 'two' ELSE 'none' END"));
    CaseExp searched{QString(), {{QVariant::fromValue(eq(QStringLiteral("a"), 1)), 5}}, QVariant()};
    QCOMPARE(searched.toString(), QStringLiteral("CASE WHEN a = 1 THEN 5 ELSE ? END"));
    CaseExp keep{QStringLiteral("t"), {{1, 2}}, columnReferenceValue(ColumnReference::New, QStringLiteral("t"))};
    QCOMPARE(keep.toString(), QStringLiteral("CASE t WHEN 1 THEN 2 ELSE new.t END"));
    QCOMPARE((CaseExp{QStringLiteral("t"), {}, 1}.toString()), QString());

    QCOMPARE(columnReference(ColumnReference::Excluded, QStringLiteral("name")), QStringLiteral("excluded.name"));
    QCOMPARE(columnReference(static_cast<ColumnReference>(7), QStringLiteral("name")), QStringLiteral(".name"));
}

void tst_QueryBuilder::selectStatements()
{
    QCOMPARE(Select(false, QStringLiteral("t")).toQuery(), QStringLiteral("SELECT * FROM t;"));

    Select joined(true, QStringLiteral("chatGroupMember"), {QStringLiteral("a"), QStringLiteral("b")});
    joined.join({JoinType::Inner, QStringLiteral("chatGroup"), eq(QStringLiteral("chatGroup.id"), NoneValueString(QStringLiteral("chatGroupMember.groupId")).text())})
        .where(eq(QStringLiteral("a"), QVariant()));
    QCOMPARE(joined.toQuery(), QStringLiteral("SELECT DISTINCT a, b FROM chatGroupMember INNER JOIN chatGroup ON chatGroup.id = 'chatGroupMember.groupId' WHERE a = ?;"));

    Select grouped(false, QStringLiteral("t"), {QStringLiteral("type"), count()});
    grouped.join({JoinType::LeftOuter, QStringLiteral("u"), eq(QStringLiteral("u.id"), 1)})
        .join({JoinType::Cross, QString(), eq(QStringLiteral("v.id"), 1)})
        .join({JoinType::Cross, QStringLiteral("w"), Condition()})
        .where(eq(QStringLiteral("x"), 1))
        .group({{QStringLiteral("type")}, Condition()})
        .order({{SortOrder::Descending, QStringLiteral("type")}}, {10, 0});
    QCOMPARE(grouped.toString(), QStringLiteral("SELECT type, count(*) FROM t LEFT OUTER JOIN u ON u.id = 1   WHERE x = 1 GROUP BY type ORDER BY type DESC LIMIT 10"));
    grouped.group({{QStringLiteral("type")}, Condition(BasicComparisonOperator::Greater, {count(), 1})});
    QVERIFY(grouped.toString().contains(QLatin1String("GROUP BY type HAVING count(*) > 1 ORDER BY")));

    Select empty(false, QString());
    empty.where(x()).order({{SortOrder::Ascending, QStringLiteral("a")}});
    QVERIFY(empty.empty());
    QCOMPARE(empty.toString(), QString());
    QCOMPARE(empty.toQuery(), QString());
    QVERIFY(Select().empty());
}

void tst_QueryBuilder::selectCopyOnWrite()
{
    const Select base(false, QStringLiteral("t"), {QStringLiteral("a")});
    Select copy = base;
    copy.where(x()).from(QStringLiteral("u"));
    QCOMPARE(base.toQuery(), QStringLiteral("SELECT a FROM t;"));
    QCOMPARE(copy.toQuery(), QStringLiteral("SELECT a FROM u WHERE x = 1;"));
}

void tst_QueryBuilder::selectUnions()
{
    Select first(false, QStringLiteral("a"), {QStringLiteral("id")});
    Select second(false, QStringLiteral("b"), {QStringLiteral("id")});
    first.united(second);
    second.where(x());
    QCOMPARE(first.toQuery(), QStringLiteral("SELECT id FROM a UNION SELECT id FROM b;"));

    const QString before = first.toString();
    first.united(first);
    Select sameData = first;
    first.united(sameData);
    first.united(Select(false, QString()));
    first.united(Select());
    QCOMPARE(first.toString(), before);

    Select third(false, QStringLiteral("c"));
    third.united(first);
    QCOMPARE(third.toString(), QStringLiteral("SELECT * FROM c UNION SELECT id FROM a UNION SELECT id FROM b"));
}

void tst_QueryBuilder::rowStatements_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("text");
    const ContentQuery t(QStringLiteral("t"));

    QTest::newRow("insert values") << t.insert(QList<ColumnValue>{{QStringLiteral("id"), QStringLiteral("g1")}, {QStringLiteral("name"), QStringLiteral("Team")}}, OnConflict::Replace)
                                   << "INSERT OR REPLACE INTO t (id, name) VALUES ('g1', 'Team');";
    QTest::newRow("insert placeholders and null") << t.insert(QList<ColumnValue>{{QStringLiteral("a"), QVariant()}, {QStringLiteral("b"), QString()}}, OnConflict::Ignore)
                                                  << "INSERT OR IGNORE INTO t (a, b) VALUES (?, NULL);";
    QTest::newRow("insert rows") << t.insert(QStringList{QStringLiteral("a"), QStringLiteral("b")}, 3)
                                 << "INSERT INTO t (a, b) VALUES (?, ?), (?, ?), (?, ?);";
    QTest::newRow("insert zero rows") << t.insert(QStringList{QStringLiteral("a")}, 0) << "INSERT INTO t (a) VALUES (?);";
    QTest::newRow("insert negative rows") << t.insert(QStringList{QStringLiteral("a")}, -2) << "INSERT INTO t (a) VALUES (?);";
    QTest::newRow("insert count") << t.insert(3) << "INSERT INTO t VALUES (?, ?, ?);";
    QTest::newRow("insert no columns") << t.insert(0) << "INSERT INTO t VALUES;";
    QTest::newRow("insert negative columns") << t.insert(-4) << "INSERT INTO t VALUES;";
    QTest::newRow("insert empty values") << t.insert(QList<ColumnValue>{}) << "INSERT INTO t VALUES;";
    QTest::newRow("insert variants") << t.insert(QList<QVariant>{1, QStringLiteral("x")}, static_cast<OnConflict>(9)) << "INSERT INTO t VALUES (1, 'x');";
    QTest::newRow("insert select") << t.insert(QStringList{QStringLiteral("id")}, Select(false, QStringLiteral("u"), {QStringLiteral("id")}).where(x()), OnConflict::Fail)
                                   << "INSERT OR FAIL INTO t (id) SELECT id FROM u WHERE x = 1;";
    QTest::newRow("update") << t.update({{QStringLiteral("name"), QStringLiteral("Team")}, {QStringLiteral("muted"), true}}, eq(QStringLiteral("id"), QStringLiteral("g1")))
                            << "UPDATE t SET name = 'Team', muted = 1 WHERE id = 'g1';";
    QTest::newRow("update all to null") << t.update({{QStringLiteral("a"), nullValue()}}) << "UPDATE t SET a = NULL;";
    QTest::newRow("update nothing") << t.update({}, x()) << "UPDATE t SET WHERE x = 1;";
    QTest::newRow("update ordered") << t.update({{QStringLiteral("a"), QVariant()}}, Condition(), {{SortOrder::Ascending, QStringLiteral("a")}}, {5, 0})
                                    << "UPDATE t SET a = ? ORDER BY a ASC LIMIT 5;";
    QTest::newRow("delete") << t.remove(eq(QStringLiteral("id"), QStringLiteral("g1"))) << "DELETE FROM t WHERE id = 'g1';";
    QTest::newRow("delete all") << t.remove() << "DELETE FROM t;";
    QTest::newRow("select all") << t.select() << "SELECT * FROM t;";
    QTest::newRow("select ordered") << t.select({QStringLiteral("a")}, x(), {{SortOrder::Descending, QStringLiteral("a")}}, {1, 2})
                                    << "SELECT a FROM t WHERE x = 1 ORDER BY a DESC LIMIT 1 OFFSET 2;";
}

void tst_QueryBuilder::rowStatements()
{
    QFETCH(QString, statement);
    QFETCH(QString, text);
    QCOMPARE(statement, text);
}

VESTO_TEST_GUILESS_MAIN(tst_QueryBuilder)
#include "tst_querybuilder.moc"
