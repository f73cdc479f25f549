#include "core/coretypesregistration.h"
#include "models/extendedproxymodel.h"
#include "models/modeltypesregistration.h"
#include "models/search/modelsearchfilter.h"
#include "models/search/phonenumbertools.h"
#include "models/search/searchtextproxymodel.h"
#include "models/search/searchtexttools.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Column 0 the name, column 1 the number, both also under Qt::UserRole.
QStandardItemModel *people(QObject *parent = nullptr)
{
    auto *model = new QStandardItemModel(0, 2, parent);
    const QList<QPair<QString, QString>> rows = {
        {"Ann Smith", "+49 30 1234567"}, {"BOB JONES", "030-555 0199"}, {"Cy Ford", "+44 20 7946 0018"},
        {"Dee 0199", "12"}};
    for (const auto &row : rows) {
        auto *name = new QStandardItem(row.first);
        name->setData(row.first, Qt::UserRole);
        auto *number = new QStandardItem(row.second);
        number->setData(row.second, Qt::UserRole);
        model->appendRow({name, number});
    }
    return model;
}

QStringList names(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.index(row, 0).data().toString());
    return result;
}

QString hits(const QVariant &formats)
{
    QStringList parts;
    for (const QTextLayout::FormatRange &range : formats.value<QVector<QTextLayout::FormatRange>>())
        parts.append(QStringLiteral("%1+%2%3")
                         .arg(range.start)
                         .arg(range.length)
                         .arg(range.format.background() == SearchTextTools::searchColoredFormat(true).background()
                                  ? "*" : ""));
    return parts.join(' ');
}

} // namespace

class TestModelSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CoreTypesRegistration core;
        ModelTypesRegistration models;
    }

    void phoneNumbers_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<bool>("part");
        QTest::newRow("same, blanks differ") << "+49 (30) 123-4567" << "+49301234567" << true << true;
        QTest::newRow("ten trailing agree") << "+4930123456789" << "030123456789" << true << false;
        QTest::newRow("nine trailing agree") << "+49 301 234 567" << "0301234567" << false << false;
        QTest::newRow("part") << "+49 30 1234567" << "30 12" << false << true;
        QTest::newRow("not a number") << "Ann" << "Ann" << false << false;
        QTest::newRow("empty") << "" << "" << false << false;
    }

    void phoneNumbers()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QFETCH(bool, part);
        QCOMPARE(PhoneNumberTools::isPhoneNumberEqual(a, b), equal);
        QCOMPARE(PhoneNumberTools::isPartOfPhoneNumber(a, b), part);
    }

    void searchFilterFindsNamesAndNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty shows all") << "" << QStringList{"Ann Smith", "BOB JONES", "Cy Ford", "Dee 0199"};
        QTest::newRow("name, any case") << "bob" << QStringList{"BOB JONES"};
        QTest::newRow("number with blanks") << "30 123-4" << QStringList{"Ann Smith"};
        QTest::newRow("name in one, number in another") << "0199" << QStringList{"BOB JONES", "Dee 0199"};
        QTest::newRow("nothing") << "zed" << QStringList{};
    }

    void searchFilterFindsNamesAndNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        std::unique_ptr<QStandardItemModel> source(people());
        auto *filter = new ModelSearchFilter;
        filter->setNameObjectData({ModelCommonObjectData(0, Qt::UserRole, Qt::CaseInsensitive)});
        filter->setPhoneNumberObjectData({ModelCommonObjectData(1, Qt::UserRole)});
        ExtendedProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setFilter(filter);
        proxy.setSourceModel(source.get());
        filter->search(QStringLiteral("x"));
        filter->search(text);
        QCOMPARE(names(proxy), found);
    }

    void oneRefilterPerSearchText()
    {
        std::unique_ptr<QStandardItemModel> source(people());
        auto *filter = new ModelSearchFilter;
        filter->setNameObjectData({ModelCommonObjectData(0, Qt::UserRole, Qt::CaseInsensitive)});
        ExtendedProxyModel proxy;
        proxy.setFilter(filter);
        proxy.setSourceModel(source.get());
        QSignalSpy refiltered(&proxy, &SortFilterProxyModel::filterInvalidated);
        filter->search(QStringLiteral("o"));
        QCOMPARE(refiltered.count(), 1);
        filter->search(QStringLiteral("o"));
        QCOMPARE(refiltered.count(), 1);
        filter->search(QString());
        QCOMPARE(refiltered.count(), 2);
        QCOMPARE(proxy.rowCount(), 4);
    }

    void extraNameColumns()
    {
        std::unique_ptr<QStandardItemModel> source(people());
        auto *filter = new ModelSearchFilter;
        // The number column is searched as a name column too.
        filter->setNameObjectData({ModelCommonObjectData(0, Qt::UserRole, Qt::CaseInsensitive),
                                   ModelCommonObjectData(1, Qt::UserRole)});
        QCOMPARE(filter->nameFilter()->extraObjectData().size(), 1);
        ExtendedProxyModel proxy;
        proxy.setFilter(filter);
        proxy.setSourceModel(source.get());
        filter->search(QStringLiteral("7946"));
        QCOMPARE(names(proxy), QStringList{"Cy Ford"});
    }

    void simpleProxyMarksHits()
    {
        std::unique_ptr<QStandardItemModel> source(people());
        SimpleSearchTextProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(source.get());
        ModelTest::SignalLog log(&proxy);
        QSignalSpy textChanged(&proxy, &SearchTextProxyModel::searchTextChanged);
        proxy.setSearchText(QStringLiteral("o"));
        QCOMPARE(log.take(), QStringList()); // no columns yet
        proxy.setSearchColumns({ModelCommonObjectData(0, Qt::DisplayRole)});
        QCOMPARE(log.take(), (QStringList{"changed 0,0-3,0 [261,262]"}));
        QCOMPARE(proxy.index(1, 0).data(SearchTextRole).toString(), QStringLiteral("o"));
        QCOMPARE(hits(proxy.index(1, 0).data(SearchFormatsRole)), QStringLiteral("1+1* 5+1*"));
        QVERIFY(!proxy.index(1, 1).data(SearchFormatsRole).isValid());
        QCOMPARE(proxy.index(1, 0).data().toString(), QStringLiteral("BOB JONES"));

        proxy.setSearchText(QStringLiteral("o"));
        QCOMPARE(textChanged.count(), 1);
        source->item(2, 1)->setText(QStringLiteral("x")); // not searched
        QCOMPARE(log.take(), (QStringList{"changed 2,1-2,1 [0,2]"}));
        source->item(2, 0)->setText(QStringLiteral("Cyo"));
        QCOMPARE(log.take(), (QStringList{"changed 2,0-2,0 [0,2]", "changed 2,0-2,0 [261,262]"}));
        proxy.setSearchText(QString());
        QCOMPARE(log.take(), (QStringList{"changed 0,0-3,0 [261,262]"}));
        QVERIFY(!proxy.index(1, 0).data(SearchFormatsRole).isValid());
    }

    void extendedProxyMarksTheCurrentHit()
    {
        std::unique_ptr<QStandardItemModel> source(people());
        ExtendedSearchTextProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(source.get());
        proxy.setIdColumn(1);
        proxy.setSearchColumns({ModelCommonObjectData(0, Qt::DisplayRole)});
        proxy.setSearchText(QStringLiteral("o"));
        QSignalSpy currentChanged(&proxy, &ExtendedSearchTextProxyModel::currentIdChanged);
        const SearchId current(QStringLiteral("030-555 0199"), 5, 1, 0);
        proxy.setCurrentId(current);
        proxy.setCurrentId(current);
        QCOMPARE(currentChanged.count(), 1);
        QCOMPARE(hits(proxy.index(1, 0).data(SearchFormatsRole)), QStringLiteral("1+1 5+1*"));
        QCOMPARE(hits(proxy.index(2, 0).data(SearchFormatsRole)), QStringLiteral("4+1"));
        QCOMPARE(proxy.index(1, 1).data(SearchTextRole).value<SearchId>(), current);
        QCOMPARE(proxy.index(1, 0).data(SearchTextRole).toString(), QStringLiteral("o"));
        // A row without hits still answers a list.
        QVERIFY(proxy.index(0, 0).data(SearchFormatsRole).isValid());
    }
};

VESTO_TEST_MAIN(TestModelSearch)
#include "tst_modelsearch.moc"
