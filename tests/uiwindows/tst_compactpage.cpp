#include "support/testmain.h"

#include "models/extendedproxymodel.h"
#include "models/modelfilter.h"
#include "ui/itemviews/itemviewitem.h"
#include "ui/itemviews/itemviewitemwidget.h"
#include "ui/pages/page/pagedata.h"
#include "ui/pages/standard/pagebars.h"
#include "ui/windows/compactpage.h"

#include <QLineEdit>
#include <QStandardItemModel>

namespace {

class NamesView : public CompactItemView
{
    class Private : public ItemViewPrivate
    {
    public:
        Private()
            : ItemViewPrivate(0)
        {
        }
        ItemViewItemInterface *createItem() override
        {
            auto *item = new ItemViewCommonItem;
            item->insertItem(ItemViewItemInterface::NormalState,
                             new ItemViewComplexWidgetItem(ItemViewItemInterface::NormalState,
                                                           new ItemViewNamedItemWidget(
                                                               new ItemViewNamedItemWidgetData, view())));
            return item;
        }
    };

public:
    NamesView()
        : CompactItemView(new Private, nullptr)
    {
    }
    void setDataManager(DataManager *manager) override { managers << manager; }
    QList<DataManager *> managers;
};

// Narrows the list to names containing the search text.
class NameFilter : public ModelValueFilter<QString>, public CompactPageFilter
{
public:
    NameFilter()
        : ModelValueFilter<QString>(ModelCommonObjectData(0, Qt::DisplayRole, Qt::CaseInsensitive))
    {
        setFilterFlags(NoFilterFlags); // Contained, not equal.
    }
    void search(const QString &text) override { setValues(text.isEmpty() ? QSet<QString>() : QSet<QString>{text}); }
    void setTab(const QVariant &) override {}
};

class NamesPage : public CompactItemPage
{
    class Private : public CompactItemPagePrivate
    {
    public:
        Private()
            : CompactItemPagePrivate(PageType::SpeedDial)
        {
        }
        CompactItemView *createItemView() const override { return new NamesView; }
    };

public:
    NamesPage()
        : CompactItemPage(new Private, nullptr)
    {
        proxy()->setFilter(new NameFilter);
        setSearchBar(new PageSearchBar);
    }
};

QStandardItemModel *names(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    for (const char *name : {"Anna", "Bert", "Hanna", "Carl"})
        model->appendRow(new QStandardItem(QString::fromLatin1(name)));
    return model;
}

} // namespace

class TestCompactPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPageTypes(); }
    void searchNarrowsList();
    void sourceTakenOnce();
    void extractPageData();
};

void TestCompactPage::searchNarrowsList()
{
    NamesPage page;
    QStandardItemModel *model = names(&page);
    page.setSourceModel(model);
    QCOMPARE(page.itemView()->model(), page.proxy());
    QCOMPARE(page.proxy()->rowCount(), 4);
    page.searchBar()->searchEdit()->setText(QStringLiteral("ann"));
    QCOMPARE(page.proxy()->rowCount(), 2);
    page.searchBar()->searchEdit()->clear();
    QCOMPARE(page.proxy()->rowCount(), 4);
    // The list stands below the bars.
    QBoxLayout *content = page.standardLayout()->contentLayout();
    QVERIFY(content->indexOf(page.searchBar()) < content->indexOf(page.itemView()));
    page.setDataManager(nullptr);
    QCOMPARE(static_cast<NamesView *>(page.itemView())->managers.size(), 1);
}

void TestCompactPage::sourceTakenOnce()
{
    NamesPage page;
    QStandardItemModel *first = names(&page);
    QStandardItemModel *second = names(&page);
    page.setSourceModel(nullptr);
    QCOMPARE(page.proxy()->sourceModel(), nullptr);
    page.setSourceModel(first);
    page.setSourceModel(second);
    QCOMPARE(page.proxy()->sourceModel(), first);
}

void TestCompactPage::extractPageData()
{
    NamesPage page;
    page.setData(QStringLiteral("x"));
    const CompactPageData data = xoExtractPageData(&page);
    QCOMPARE(data.type, int(PageType::SpeedDial));
    QCOMPARE(data.data, QVariant(QStringLiteral("x")));
    QVERIFY(!data.tabType.isValid());
    QCOMPARE(xoExtractPageData(nullptr).type, 0);
}

VESTO_TEST_MAIN(TestCompactPage)
#include "tst_compactpage.moc"
