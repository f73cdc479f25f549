#include "storage/database/database.h"
#include "storage/sql/condition.h"
#include "storage/sql/constraint.h"
#include "storage/sql/contentquery.h"
#include "storage/sql/nonevaluestring.h"
#include "storage/sql/tablecatalogue.h"
#include "storage/sql/tablequery.h"
#include "storage/sql/triggerquery.h"

#include "support/testmain.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace SQLite;

namespace {

Constraint constraint(ConstraintType type, const QVariant &value = QVariant())
{
    return {type, value};
}

const Dependency cascade(Reference(QStringLiteral("parent"), QStringLiteral("id")),
                         {{DependencyActionType::Delete, DependencySpec::Cascade}});

} // namespace

class tst_SchemaQuery : public QObject
{
    Q_OBJECT

private slots:
    void columnConstraints_data();
    void columnConstraints();
    void referencesAndDependencies();
    void tableStatements();
    void tableConstraints();
    void triggers();
    void statementsRunOnSqlite();
    void catalogue();
};

void tst_SchemaQuery::columnConstraints_data()
{
    QTest::addColumn<QList<Constraint>>("constraints");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << QList<Constraint>() << "";
    QTest::newRow("bare primary key") << QList<Constraint>{constraint(ConstraintType::PrimaryKey)} << "PRIMARY KEY";
    QTest::newRow("primary key desc autoincrement")
        << QList<Constraint>{constraint(ConstraintType::PrimaryKey, QVariant::fromValue(PrimaryKey{true, SortOrder::Descending}))}
        << "PRIMARY KEY DESC AUTOINCREMENT";
    QTest::newRow("primary key autoincrement")
        << QList<Constraint>{constraint(ConstraintType::PrimaryKey, QVariant::fromValue(PrimaryKey{true, SortOrder::None}))}
        << "PRIMARY KEY AUTOINCREMENT";
    QTest::newRow("sorted, unique after key dropped")
        << QList<Constraint>{constraint(ConstraintType::NotNull), constraint(ConstraintType::Unique), constraint(ConstraintType::PrimaryKey)}
        << "PRIMARY KEY NOT NULL";
    QTest::newRow("duplicates once") << QList<Constraint>{constraint(ConstraintType::NotNull), constraint(ConstraintType::NotNull)} << "NOT NULL";
    QTest::newRow("foreign key after not null")
        << QList<Constraint>{constraint(ConstraintType::ForeignKey, QVariant::fromValue(cascade)), constraint(ConstraintType::NotNull)}
        << "NOT NULL REFERENCES parent(id) ON DELETE CASCADE";
    QTest::newRow("check condition")
        << QList<Constraint>{constraint(ConstraintType::Check, QVariant::fromValue(Condition(BasicComparisonOperator::Greater, {QStringLiteral("count"), 0})))}
        << "CHECK (count > 0)";
    QTest::newRow("check empty condition") << QList<Constraint>{constraint(ConstraintType::Check, QVariant::fromValue(Condition()))} << "CHECK";
    QTest::newRow("check without condition") << QList<Constraint>{constraint(ConstraintType::Check, 5)} << "";
    QTest::newRow("foreign key without table")
        << QList<Constraint>{constraint(ConstraintType::ForeignKey, QVariant::fromValue(Dependency(Reference(QString(), QStringLiteral("id")), {})))}
        << "";
}

void tst_SchemaQuery::columnConstraints()
{
    QFETCH(QList<Constraint>, constraints);
    QFETCH(QString, text);
    QCOMPARE(toString(constraints), text);
}

void tst_SchemaQuery::referencesAndDependencies()
{
    QCOMPARE(Reference(QStringLiteral("parent"), QStringList{QStringLiteral("id"), QStringLiteral("type")}).toString(), QStringLiteral("parent(id, type)"));
    QCOMPARE(Reference(QString(), QStringLiteral("id")).toString(), QString());
    QCOMPARE(Reference(QStringLiteral("parent"), QStringList()).toString(), QString());
    QCOMPARE(cascade.toString(), QStringLiteral("REFERENCES parent(id) ON DELETE CASCADE"));
    const Dependency both(Reference(QStringLiteral("p"), QStringLiteral("id")),
                          {{DependencyActionType::None, DependencySpec::Cascade},
                           {DependencyActionType::Update, DependencySpec::SetNull},
                           {DependencyActionType::Delete, static_cast<DependencySpec>(9)}});
    QCOMPARE(both.toString(), QStringLiteral("REFERENCES p(id) ON UPDATE SET NULL ON DELETE"));
}

void tst_SchemaQuery::tableStatements()
{
    const TableQuery t(QStringLiteral("t"));
    QCOMPARE(t.create(TableModifiers(), true, [](TableQueryBody &body) {
                 body.addColumn(QStringLiteral("id"), DataType::Integer, {constraint(ConstraintType::PrimaryKey)});
                 body.addColumn(QStringLiteral("name"), DataType::Text);
                 body.addColumn(QStringLiteral("n"), DataType::Integer, {}, 0);
                 body.addColumn(QStringLiteral("s"), DataType::Text, {}, QString());
             }),
             QStringLiteral("CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, name TEXT NOT NULL, n INTEGER DEFAULT 0, s TEXT);"));
    QCOMPARE(t.create(TableModifier::Temporary | TableModifier::WithoutRowid, false, [](TableQueryBody &body) {
                 body.addColumn(QStringLiteral("a"), DataType::Blob, {constraint(ConstraintType::PrimaryKey)}, QStringLiteral("it's"));
             }),
             QStringLiteral("CREATE TEMPORARY TABLE t (a BLOB PRIMARY KEY DEFAULT 'it''s') WITHOUT ROWID;"));
    QCOMPARE(t.create([](TableQueryBody &) {}), QStringLiteral("CREATE TABLE t;"));
    QCOMPARE(t.rename(QStringLiteral("u")), QStringLiteral("ALTER TABLE t RENAME TO u;"));
    QCOMPARE(t.drop(), QStringLiteral("DROP TABLE t;"));
    QCOMPARE(t.drop(true), QStringLiteral("DROP TABLE IF EXISTS t;"));
    QCOMPARE(t.addColumn(QStringLiteral("c"), DataType::Real), QStringLiteral("ALTER TABLE t ADD COLUMN c REAL NOT NULL;"));
    QCOMPARE(t.addColumn(QStringLiteral("c"), DataType::Numeric, {}, QVariant::fromValue(NoneValueString(QStringLiteral("CURRENT_TIMESTAMP")))),
             QStringLiteral("ALTER TABLE t ADD COLUMN c NUMERIC DEFAULT CURRENT_TIMESTAMP;"));
    QCOMPARE(t.renameColumn(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("ALTER TABLE t RENAME COLUMN a TO b;"));
    QCOMPARE(t.createIndex({QStringLiteral("a"), QStringLiteral("b")}, true, true), QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS index_t_a_b ON t(a, b);"));
    QCOMPARE(t.dropIndex({QStringLiteral("a"), QStringLiteral("b")}, true), QStringLiteral("DROP INDEX IF EXISTS index_t_a_b;"));
    QCOMPARE(IndexQuery(QStringLiteral("i")).create(Reference()), QStringLiteral("CREATE INDEX i ON;"));
}

void tst_SchemaQuery::tableConstraints()
{
    TableQueryBody body;
    body.addConstraint(constraint(ConstraintType::PrimaryKey, QStringLiteral("id")));
    body.addConstraint(constraint(ConstraintType::Unique, QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    body.addConstraint(constraint(ConstraintType::ForeignKey, QVariant::fromValue(ForeignKey(QStringLiteral("pid"), cascade))));
    body.addConstraint(constraint(ConstraintType::Check, QVariant::fromValue(Condition(BasicComparisonOperator::Less, {QStringLiteral("a"), 3}))));
    QCOMPARE(body.definitions, QStringList({QStringLiteral("PRIMARY KEY(id)"), QStringLiteral("UNIQUE(a, b)"),
                                            QStringLiteral("FOREIGN KEY(pid) REFERENCES parent(id) ON DELETE CASCADE"),
                                            QStringLiteral("CHECK (a < 3)")}));

    TableQueryBody rejected;
    rejected.addConstraint(constraint(ConstraintType::NotNull));
    rejected.addConstraint(constraint(ConstraintType::PrimaryKey));
    rejected.addConstraint(constraint(ConstraintType::Unique, QStringList()));
    rejected.addConstraint(constraint(ConstraintType::ForeignKey, QVariant::fromValue(cascade)));
    rejected.addConstraint(constraint(ConstraintType::ForeignKey, QVariant::fromValue(ForeignKey(QStringLiteral("pid"), Dependency()))));
    QVERIFY(rejected.definitions.isEmpty());
}

void tst_SchemaQuery::triggers()
{
    const TriggerFire update(TriggerFireType::After, TriggerEvent::Update,
                             Reference(QStringLiteral("t"), QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(update.toString(), QStringLiteral("AFTER UPDATE OF a,b ON t"));
    const TriggerFire insert(TriggerFireType::Before, TriggerEvent::Insert, Reference(QStringLiteral("t"), QStringLiteral("a")),
                             Condition(BasicComparisonOperator::Equal, {QStringLiteral("new.a"), 1}));
    QCOMPARE(insert.toString(), QStringLiteral("BEFORE INSERT ON t FOR EACH ROW WHEN new.a = 1"));
    const TriggerFire broken(TriggerFireType::After, static_cast<TriggerEvent>(0), Reference(QStringLiteral("t"), QStringList()));
    QCOMPARE(broken.toString(), QString());
    QCOMPARE(triggerName(update, QStringLiteral("S")), QStringLiteral("tSUpdate"));
    QCOMPARE(triggerName(TriggerFire(TriggerFireType::After, TriggerEvent::Delete, Reference(QStringLiteral("t"), QStringList())), QStringLiteral("Last")),
             QStringLiteral("tLastRemove"));

    const QString body = ContentQuery(QStringLiteral("log")).remove();
    QCOMPARE(TriggerQuery(QStringLiteral("tr")).create(update, body, false, true),
             QStringLiteral("CREATE TRIGGER IF NOT EXISTS tr AFTER UPDATE OF a,b ON t BEGIN DELETE FROM log; END;"));
    QCOMPARE(TriggerQuery(QStringLiteral("tr")).drop(true), QStringLiteral("DROP TRIGGER IF EXISTS tr;"));
}

void tst_SchemaQuery::statementsRunOnSqlite()
{
    QTemporaryDir dir;
    Database db(QStringLiteral("tst_schemaquery"), dir.filePath(QStringLiteral("s.db")));
    QVERIFY(db.open());
    const TableQuery parent(QStringLiteral("parent"));
    const TableQuery child(QStringLiteral("child"));
    QVERIFY(db.execute({parent.create(TableModifiers(), true, [](TableQueryBody &body) {
                            body.addColumn(QStringLiteral("id"), DataType::Integer, {constraint(ConstraintType::PrimaryKey, QVariant::fromValue(PrimaryKey{true, SortOrder::None}))});
                            body.addColumn(QStringLiteral("name"), DataType::Text, defaultConstraints, QStringLiteral("none"));
                        }), {}}));
    QVERIFY(db.execute({child.create(TableModifiers(), true, [](TableQueryBody &body) {
                            body.addColumn(QStringLiteral("pid"), DataType::Integer, {constraint(ConstraintType::NotNull), constraint(ConstraintType::ForeignKey, QVariant::fromValue(cascade))});
                            body.addColumn(QStringLiteral("n"), DataType::Integer, {constraint(ConstraintType::Check, QVariant::fromValue(Condition(BasicComparisonOperator::Less, {QStringLiteral("n"), 10})))});
                        }), {}}));
    QVERIFY(db.execute({child.createIndex({QStringLiteral("pid")}, false, true), {}}));
    QVERIFY(db.execute({parent.addColumn(QStringLiteral("extra"), DataType::Integer, defaultConstraints, 0), {}}));
    QVERIFY(db.execute({TriggerQuery(QStringLiteral("parentNameUpdate")).create(
                            TriggerFire(TriggerFireType::After, TriggerEvent::Update, Reference(QStringLiteral("parent"), QStringLiteral("name"))),
                            ContentQuery(QStringLiteral("child")).update({{QStringLiteral("n"), 9}}, Condition(BasicComparisonOperator::Equal, {QStringLiteral("pid"), columnReferenceValue(ColumnReference::New, QStringLiteral("id"))})),
                            false, true), {}}));

    QVERIFY(db.execute({ContentQuery(QStringLiteral("parent")).insert(QList<ColumnValue>{{QStringLiteral("id"), 1}}), {}}));
    QVERIFY(db.execute({ContentQuery(QStringLiteral("child")).insert(QList<ColumnValue>{{QStringLiteral("pid"), 1}, {QStringLiteral("n"), 1}}), {}}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("CHECK constraint failed")));
    QVERIFY(!db.execute({ContentQuery(QStringLiteral("child")).insert(QList<ColumnValue>{{QStringLiteral("pid"), 1}, {QStringLiteral("n"), 11}}), {}}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("FOREIGN KEY constraint failed")));
    QVERIFY(!db.execute({ContentQuery(QStringLiteral("child")).insert(QList<ColumnValue>{{QStringLiteral("pid"), 5}, {QStringLiteral("n"), 1}}), {}}));

    QVERIFY(db.execute({ContentQuery(QStringLiteral("parent")).update({{QStringLiteral("name"), QStringLiteral("x")}}), {}}));
    QCOMPARE(db.getResult({QStringLiteral("SELECT n FROM child;"), {}})->rows.first().first().toInt(), 9);
    const auto defaults = db.getResult({QStringLiteral("SELECT extra FROM parent;"), {}});
    QCOMPARE(defaults->rows.first().first().toInt(), 0);

    QVERIFY(db.execute({ContentQuery(QStringLiteral("parent")).remove(), {}}));
    QCOMPARE(db.getResult({QStringLiteral("SELECT count(*) FROM child;"), {}})->rows.first().first().toInt(), 0);

    QVERIFY(db.execute({TriggerQuery(QStringLiteral("missing")).drop(true), {}}));
    QVERIFY(db.execute({child.dropIndex({QStringLiteral("pid")}, true), {}}));
    QVERIFY(db.execute({child.drop(true), {}}));
    QVERIFY(db.execute({child.drop(true), {}}));
}

void tst_SchemaQuery::catalogue()
{
    QCOMPARE(tableName(TableType::Modification), QStringLiteral("modification"));
    QCOMPARE(tableName(static_cast<TableType>(16)), QStringLiteral("modification"));
    QVERIFY(tableName(static_cast<TableType>(22)).isNull());
    QVERIFY(tableName(static_cast<TableType>(-1)).isNull());
    QCOMPARE(tableName(TableType::Message), QStringLiteral("messageAlt"));
    QCOMPARE(tableName(TableType::Department), QStringLiteral("department"));

    QCOMPARE(columnName<TableType::Message>(MessageColumn::RecordingFlags), QStringLiteral("recording_flags"));
    QCOMPARE(int(MessageColumn::RecordingFlags), 23);
    QVERIFY(columnName<TableType::Message>(static_cast<MessageColumn>(24)).isNull());
    QCOMPARE(columnName<TableType::CallLog>(CallLogColumn::RecordingKIVID), QStringLiteral("recordingKIVID"));
    QCOMPARE(columnName<TableType::CallLog>(CallLogColumn::Sentiment), QStringLiteral("sentiment"));
    QCOMPARE(columnName<TableType::Fax>(FaxColumn::SentStatusReason), QStringLiteral("sent_status_reason"));
    QCOMPARE(columnName<TableType::Conference>(ConferenceColumn::MediaFlags), QStringLiteral("mediaFlags"));
    QCOMPARE(columnName<TableType::Department>(DepartmentColumn::Active), QStringLiteral("active"));
    QVERIFY(columnName<TableType::Department>(static_cast<DepartmentColumn>(8)).isNull());

    using Members = TableExtension<TableType::ChatGroupMember>;
    QCOMPARE(Members::columns({}), QStringList());
    QCOMPARE(Members::columns({ChatGroupMemberColumn::MemberId, ChatGroupMemberColumn::GroupId}), QStringList({"memberId", "groupId"}));
    QCOMPARE(Members::absoluteColumns({ChatGroupMemberColumn::GroupId}), QStringList({"chatGroupMember.groupId"}));
    QCOMPARE(TableColumnExtension<TableType::ChatGroupMember>(ChatGroupMemberColumn::GroupId).absolute(), QStringLiteral("chatGroupMember.groupId"));
    const Reference groups = TableExtension<TableType::BuddyGroup>::reference({});
    QCOMPARE(groups.table, QStringLiteral("buddyGroup"));
    QVERIFY(groups.columns.isEmpty());
    QCOMPARE(TableExtension<TableType::Buddy>::singleReference(BuddyColumn::GroupId).toString(), QStringLiteral("buddy(groupId)"));
}

VESTO_TEST_GUILESS_MAIN(tst_SchemaQuery)
#include "tst_schemaquery.moc"
