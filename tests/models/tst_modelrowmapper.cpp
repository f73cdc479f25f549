#include "models/modelrowmapper.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QStringListModel>
#include <QtTest>

#include <algorithm>

namespace {

QList<int> sorted(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<int> sourceRows(const ModelRowMapper &mapper, int count)
{
    QList<int> rows;
    for (int row = 0; row < count; ++row)
        rows.append(mapper.sourceRow(row));
    return rows;
}

} // namespace

class TestModelRowMapper : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreJoinedByKey()
    {
        QStringListModel target({"red", "green", "red"});
        QStringListModel source({"green", "red"});
        ModelRowMapper mapper;
        mapper.setTargetModel(&target);
        mapper.setSourceModel(&source);
        QCOMPARE(sourceRows(mapper, 3), (QList<int>{1, 0, 1}));
        QCOMPARE(sorted(mapper.targetRows(1)), (QList<int>{0, 2}));
        QCOMPARE(sorted(mapper.targetRows(0, 1)), (QList<int>{0, 1, 2}));
        QCOMPARE(mapper.sourceRow(-1), -1);
        QCOMPARE(mapper.sourceRow(3), -1);
        ModelRowMapper empty;
        QCOMPARE(empty.sourceRow(0), -1);
        QVERIFY(empty.targetRows(0).isEmpty());
    }

    void theFirstSourceRowOfAKeyCounts()
    {
        QStringListModel target({"red"});
        QStringListModel source({"red", "blue", "green", "red"});
        ModelRowMapper mapper;
        mapper.setSourceModel(&source);
        mapper.setTargetModel(&target);
        QCOMPARE(mapper.sourceRow(0), 0);
    }

    void sourceRowsComeAndGo()
    {
        QStringListModel target({"red", "green"});
        QStringListModel source({"green", "red"});
        ModelRowMapper mapper;
        mapper.setTargetModel(&target);
        mapper.setSourceModel(&source);
        source.removeRow(1);
        QCOMPARE(sourceRows(mapper, 2), (QList<int>{-1, 0}));
        source.insertRow(0);
        source.setData(source.index(0), QStringLiteral("red"));
        // The inserted row had no text yet when it arrived; a reset finds it.
        QCOMPARE(mapper.sourceRow(0), -1);
        source.setStringList({"blue", "red", "green"});
        QCOMPARE(sourceRows(mapper, 2), (QList<int>{1, 2}));
    }

    void insertedSourceRowsAreFound()
    {
        QStringListModel target({"red", "green"});
        QStringListModel source({"green"});
        ModelRowMapper mapper;
        mapper.setTargetModel(&target);
        mapper.setSourceModel(&source);
        QCOMPARE(mapper.sourceRow(0), -1);
        // A model that inserts rows with their text at once.
        QStandardItemModel standard;
        standard.appendRow(new QStandardItem(QStringLiteral("green")));
        mapper.setSourceModel(&standard);
        standard.insertRow(0, new QStandardItem(QStringLiteral("red")));
        QCOMPARE(sourceRows(mapper, 2), (QList<int>{0, 1}));
        // Rows below a source row change nothing.
        standard.item(1)->appendRow(new QStandardItem(QStringLiteral("red")));
        QCOMPARE(sourceRows(mapper, 2), (QList<int>{0, 1}));
    }

    void targetRowsComeAndGo()
    {
        QStandardItemModel target;
        for (const char *text : {"red", "green", "blue"})
            target.appendRow(new QStandardItem(QString::fromLatin1(text)));
        QStringListModel source({"blue", "green", "red"});
        ModelRowMapper mapper;
        mapper.setSourceModel(&source);
        mapper.setTargetModel(&target);
        target.removeRow(1);
        QCOMPARE(sourceRows(mapper, 2), (QList<int>{2, 0}));
        QVERIFY(mapper.targetRows(1).isEmpty());
        QCOMPARE(mapper.targetRows(0), QList<int>{1});
        // A batch of new target rows, several looking for their source.
        target.insertRow(1, new QStandardItem(QStringLiteral("green")));
        target.insertRow(0, new QStandardItem(QStringLiteral("white")));
        QCOMPARE(sourceRows(mapper, 4), (QList<int>{-1, 2, 1, 0}));
        QCOMPARE(sorted(mapper.targetRows(0, 2)), (QList<int>{1, 2, 3}));
    }

    void destroyedModelsReadAsNull()
    {
        QStringListModel target({"red"});
        auto *source = new QStringListModel({"red"});
        ModelRowMapper mapper;
        mapper.setTargetModel(&target);
        mapper.setSourceModel(source);
        QCOMPARE(mapper.sourceRow(0), 0);
        delete source;
        QCOMPARE(mapper.sourceModel(), nullptr);
        QCOMPARE(mapper.sourceRow(0), -1);
    }
};

VESTO_TEST_MAIN(TestModelRowMapper)
#include "tst_modelrowmapper.moc"
