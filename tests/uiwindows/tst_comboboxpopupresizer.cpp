#include "support/testmain.h"

#include "ui/windows/comboboxpopupresizer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTest>

class TestComboBoxPopupResizer : public QObject
{
    Q_OBJECT
private:
    struct Fixture
    {
        explicit Fixture(int rows)
        {
            combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
            combo.setMaxVisibleItems(10);
            combo.setModel(&model);
            for (int i = 0; i < rows; ++i)
                model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(i)));
            combo.resize(200, 30);
            combo.show();
            resizer = new ComboBoxPopupResizer(&combo);
        }
        QWidget *container() const { return combo.view()->parentWidget(); }
        int rowHeight() const { return combo.view()->visualRect(model.index(0, 0)).height(); }

        QStandardItemModel model;
        QComboBox combo;
        ComboBoxPopupResizer *resizer = nullptr;
    };

private slots:
    void popupFollowsTheRows()
    {
        Fixture f(3);
        f.combo.showPopup();
        QTRY_VERIFY(f.combo.view()->isVisible());
        const int height = f.container()->height();
        const int row = f.rowHeight();
        QVERIFY(row > 0);

        f.model.appendRow(new QStandardItem(QStringLiteral("new")));
        QTRY_COMPARE(f.container()->height(), height + row);
        f.model.removeRow(0);
        QTRY_COMPARE(f.container()->height(), height);

        f.model.removeRows(0, f.model.rowCount());
        QTRY_VERIFY(!f.combo.view()->isVisible());
    }

    void untouchedWhenClosedOrNotAdjusting_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("policy");
        QTest::newRow("closed") << false << int(QComboBox::AdjustToContents);
        QTest::newRow("other policy") << true << int(QComboBox::AdjustToContentsOnFirstShow);
    }

    void untouchedWhenClosedOrNotAdjusting()
    {
        QFETCH(bool, open);
        QFETCH(int, policy);
        Fixture f(3);
        f.combo.setSizeAdjustPolicy(QComboBox::SizeAdjustPolicy(policy));
        if (open) {
            f.combo.showPopup();
            QTRY_VERIFY(f.combo.view()->isVisible());
        }
        const int height = f.container()->height();
        f.model.appendRow(new QStandardItem(QStringLiteral("new")));
        QCoreApplication::processEvents();
        QCOMPARE(f.container()->height(), height);
    }

    void followsAReplacedModel()
    {
        Fixture f(2);
        QStandardItemModel other;
        for (int i = 0; i < 2; ++i)
            other.appendRow(new QStandardItem(QStringLiteral("other %1").arg(i)));
        f.combo.setModel(&other);
        f.resizer->setModel(&other);
        f.combo.showPopup();
        QTRY_VERIFY(f.combo.view()->isVisible());
        const int height = f.container()->height();
        f.model.appendRow(new QStandardItem(QStringLiteral("old model")));
        QCoreApplication::processEvents();
        QCOMPARE(f.container()->height(), height);
        other.appendRow(new QStandardItem(QStringLiteral("new")));
        QTRY_COMPARE(f.container()->height(), height + f.combo.view()->visualRect(other.index(0, 0)).height());
    }
};

VESTO_TEST_MAIN(TestComboBoxPopupResizer)
#include "tst_comboboxpopupresizer.moc"
