#include "support/testmain.h"

#include "ui/core/style/appstyleconfigurator.h"
#include "ui/itemviews/itemview.h"
#include "ui/itemviews/itemviewitem.h"
#include "ui/itemviews/itemviewitemwidget.h"
#include "ui/pages/dialogs/modaldialog.h"
#include "ui/pages/page/page.h"
#include "ui/pages/page/pageheader.h"
#include "ui/widgets/textlabel.h"

#include <QBoxLayout>
#include <QDir>
#include <QPainter>
#include <QStandardItemModel>

namespace {

bool isBlank(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

QPixmap avatar(const QColor &colour)
{
    QPixmap pixmap(72, 72);
    pixmap.fill(colour);
    return pixmap;
}

class ContactRowData : public ItemViewItemWidgetData
{
public:
    void update(const QModelIndex &index) const override
    {
        auto *row = static_cast<ItemViewAvatarItemWidget *>(widget);
        row->setName(index.data(Qt::DisplayRole).toString());
        row->setDescription(index.data(Qt::ToolTipRole).toString());
        row->setPixmap(avatar(index.data(Qt::DecorationRole).value<QColor>()));
    }
};

class ContactView : public ItemView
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
                                                           new ItemViewAvatarItemWidget(new ContactRowData, view())));
            return item;
        }
    };

public:
    explicit ContactView(QWidget *parent)
        : ItemView(new Private, parent)
    {
        setObjectName(QStringLiteral("ContactsItemView"));
    }
};

class GalleryPage : public Page
{
public:
    GalleryPage()
        : Page(new PagePrivate(PageType::Contact), nullptr)
    {
    }
};

} // namespace

// Grabs a page with its header and a list, and a styled dialog, into PNG
// files under the build folder; checks them loosely (size, not blank, the
// named parts present).
class TestPageGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        configurator.reset(AppStyleConfigurator::createNative());
        configurator->setup();
        output = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("gallery"));
        QVERIFY(QDir().mkpath(output));
    }

    void page()
    {
        GalleryPage page;
        auto *header = new PageHeader(&page);
        header->setName(QStringLiteral("Contacts"));
        page.setHeader(header);
        page.setClosePolicy(CloseButton);
        page.setExpandable(true);
        auto *view = new ContactView(&page);
        auto *model = new QStandardItemModel(view);
        const QList<QPair<QString, QString>> people = {{"Ada Lovelace", "In a meeting"},
                                                       {"Charles Babbage", ""},
                                                       {"Grace Hopper", "Available"}};
        const QList<QColor> colours = {QColor("#3498db"), QColor("#e67e22"), QColor("#16a849")};
        for (int i = 0; i < people.size(); ++i) {
            auto *item = new QStandardItem(people.at(i).first);
            item->setData(people.at(i).second, Qt::ToolTipRole);
            item->setData(colours.at(i), Qt::DecorationRole);
            model->appendRow(item);
        }
        view->setModel(model);
        page.setContentWidget(view);
        page.resize(360, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QCOMPARE(page.objectName(), QStringLiteral("ContactsPage"));
        for (const char *name : {"Close", "Expand", "ContactsItemView"})
            QVERIFY2(page.findChild<QWidget *>(QLatin1String(name)), name);
        QVERIFY(header->findChild<TextLabel *>()->isVisible());
        const QImage image = page.grab().toImage();
        QCOMPARE(image.size(), page.size() * page.devicePixelRatioF());
        QVERIFY(!isBlank(image));
        const QImage list = view->viewport()->grab().toImage();
        QVERIFY(!isBlank(list));
        QVERIFY(image.save(QDir(output).filePath(QStringLiteral("page.png"))));
    }

    void dialog()
    {
        StyledModalDialog dialog;
        dialog.setTitle(QStringLiteral("Remove contact"));
        auto *body = new QVBoxLayout;
        auto *text = new TextLabel(QStringLiteral("Do you really want to remove Ada Lovelace?"), &dialog);
        text->setObjectName(QStringLiteral("QuestionLabel"));
        body->addWidget(text);
        dialog.contentLayout()->addLayout(body);
        dialog.resize(360, 160);
        dialog.showModal(Qt::ApplicationModal);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const char *name : {"CloseButton", "HeaderLabel", "QuestionLabel", "DialogFrame"})
            QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name)), name);
        const QImage image = dialog.grab().toImage();
        QCOMPARE(image.size(), dialog.size() * dialog.devicePixelRatioF());
        QVERIFY(!isBlank(image));
        QVERIFY(image.save(QDir(output).filePath(QStringLiteral("dialog.png"))));
        dialog.reject();
    }

private:
    std::unique_ptr<AppStyleConfigurator> configurator;
    QString output;
};

VESTO_TEST_MAIN(TestPageGallery)
#include "tst_pagegallery.moc"
