#include "core/currentindexproxyhandler.h"
#include "core/currentindexrangehandler.h"
#include "core/currentindexrangeproxyhandler.h"
#include "core/pagingcurrentindexhandler.h"

#include "support/testmain.h"

#include <QSignalSpy>

#include <memory>

namespace QTest {
template<>
char *toString(const IndexRange &r)
{
    return qstrdup(QByteArray("[" + QByteArray::number(r.first) + ", " + QByteArray::number(r.last) + "]"));
}
} // namespace QTest

namespace {

// A window of rows over a list, as a paged list model keeps it.
class Window : public CurrentIndexRangeHandler
{
public:
    std::size_t count() const override { return m_count; }
    IndexRange currentRange() const override { return m_range; }
    void setCurrentRange(const IndexRange &range) override
    {
        requests << range;
        move(range, false);
    }
    void resize(std::size_t count)
    {
        const std::size_t previous = m_count;
        m_count = count;
        if (previous != count)
            emit countChanged(count, previous, internalSignal());
    }
    void move(const IndexRange &range, bool spontaneous)
    {
        if (range == m_range)
            return;
        m_range = range;
        emit currentRangeChanged(range, spontaneous, internalSignal());
    }
    QList<IndexRange> requests;

private:
    std::size_t m_count = 0;
    IndexRange m_range;
};

class Cursor : public CurrentIndexHandler
{
public:
    std::size_t count() const override { return m_count; }
    optional_size_t currentIndex() const override { return m_index; }
    void setCurrentIndex(std::size_t index) override
    {
        m_index = index;
        emit currentIndexChanged(m_index, false, internalSignal());
    }
    void resize(std::size_t count)
    {
        const std::size_t previous = m_count;
        m_count = count;
        emit countChanged(count, previous, internalSignal());
    }
    std::size_t m_count = 0;
    optional_size_t m_index;
};

} // namespace

class TestCurrentIndexHandler : public QObject
{
    Q_OBJECT

private slots:
    void pageCounts_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("defaults") << 20 << 0 << 45 << 3;
        QTest::newRow("exact") << 20 << 0 << 40 << 2;
        QTest::newRow("no rows") << 20 << 0 << 0 << 0;
        QTest::newRow("one page for all") << 0 << 0 << 45 << 1;
        QTest::newRow("overlapping") << 20 << 10 << 45 << 4;
        QTest::newRow("step above page") << 20 << 30 << 45 << 3;
        QTest::newRow("fewer rows than a page") << 20 << 10 << 15 << 1;
    }

    void pageCounts()
    {
        QFETCH(int, perPage);
        QFETCH(int, step);
        QFETCH(int, rows);
        QFETCH(int, pages);
        PagingCurrentIndexHandler paging;
        paging.setCountPerIndex(std::size_t(perPage));
        paging.setStepSize(std::size_t(step));
        QCOMPARE(paging.pageCount(std::size_t(rows)), std::size_t(pages));
    }

    void pagesAndRanges()
    {
        PagingCurrentIndexHandler paging;
        QCOMPARE(paging.pageRange(std::size_t(2)), IndexRange(40, 59));
        QCOMPARE(paging.pageRange(optional_size_t()), IndexRange());
        QCOMPARE(paging.pageOfRange(IndexRange(5, 24)), optional_size_t(1)); // starts inside page 0
        QCOMPARE(paging.pageOfRange(IndexRange(20, 39)), optional_size_t(1));
        QCOMPARE(paging.pageOfRange(IndexRange()), optional_size_t());
        paging.setCountPerIndex(20);
        paging.setStepSize(10);
        QCOMPARE(paging.pageRange(std::size_t(3)), IndexRange(30, 49));
        paging.setStepSize(30); // behaves as 0
        QCOMPARE(paging.pageRange(std::size_t(1)), IndexRange(20, 39));
    }

    void followsRangeHandler()
    {
        Window window;
        window.resize(45);
        window.move(IndexRange(0, 19), false);
        PagingCurrentIndexHandler paging;
        QSignalSpy counts(&paging, &AbstractCountTracker::countChanged);
        QSignalSpy pages(&paging, &CurrentIndexHandler::currentIndexChanged);
        QVERIFY(pages.isValid());
        paging.setRangeHandler(&window);
        QCOMPARE(paging.count(), std::size_t(3));
        QCOMPARE(paging.currentIndex(), optional_size_t(0));
        QCOMPARE(counts.count(), 1);

        paging.setCurrentIndex(2);
        QCOMPARE(window.requests.last(), IndexRange(40, 59));
        QCOMPARE(paging.currentIndex(), optional_size_t(2)); // after the window reported its move
        QCOMPARE(pages.last().at(0).value<optional_size_t>(), optional_size_t(2));
        QCOMPARE(pages.last().at(1).toBool(), false);

        const int requests = window.requests.size();
        paging.setCurrentIndex(2); // already current
        paging.setCurrentIndex(3); // no such page
        QCOMPARE(window.requests.size(), requests);

        // A window that moves by itself is aligned to a page.
        window.move(IndexRange(5, 24), true);
        QCOMPARE(paging.currentIndex(), optional_size_t(1));
        QCOMPARE(pages.last().at(1).toBool(), true);
        QCOMPARE(window.requests.last(), IndexRange(20, 39));
    }

    void noRowsNoPages()
    {
        Window window;
        PagingCurrentIndexHandler paging(&window);
        QCOMPARE(paging.count(), std::size_t(0));
        QCOMPARE(paging.currentIndex(), optional_size_t());
        paging.setCurrentIndex(0);
        QVERIFY(window.requests.isEmpty());
        QCOMPARE(paging.rangeHandler(), &window);
    }

    void onePageForEverything()
    {
        Window window;
        window.resize(7);
        PagingCurrentIndexHandler paging(&window);
        paging.setCountPerIndex(0);
        QCOMPARE(paging.count(), std::size_t(1));
        paging.setCurrentIndex(0);
        QCOMPARE(window.requests.last(), IndexRange(0, 6));
        QCOMPARE(paging.currentIndex(), optional_size_t(0));
    }

    void changingPageSizeResendsCurrentPage()
    {
        Window window;
        window.resize(100);
        window.move(IndexRange(20, 39), false);
        PagingCurrentIndexHandler paging(&window);
        QCOMPARE(paging.count(), std::size_t(5));
        QCOMPARE(paging.currentIndex(), optional_size_t(1));
        paging.setCountPerIndex(25);
        QCOMPARE(paging.count(), std::size_t(4));
        QCOMPARE(paging.currentIndex(), optional_size_t(1));
        QCOMPARE(window.requests.last(), IndexRange(25, 49)); // the window follows the new size
    }

    void proxySwitchesQuietlyBetweenEqualSources()
    {
        Cursor a, b;
        a.m_count = b.m_count = 4;
        a.m_index = b.m_index = 2;
        CurrentIndexProxyHandler proxy;
        QSignalSpy counts(&proxy, &AbstractCountTracker::countChanged);
        QSignalSpy indexes(&proxy, &CurrentIndexHandler::currentIndexChanged);
        proxy.setSourceHandler(&a);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(indexes.count(), 1);
        QCOMPARE(indexes.last().at(1).toBool(), true);
        proxy.setSourceHandler(&b);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(indexes.count(), 1);

        b.resize(6);
        QCOMPARE(counts.count(), 2);
        proxy.setCurrentIndex(1);
        QCOMPARE(b.m_index, optional_size_t(1));
        QCOMPARE(indexes.last().at(1).toBool(), false);
        a.resize(9); // not followed
        QCOMPARE(counts.count(), 2);
    }

    void proxyForgetsDestroyedSource()
    {
        auto source = std::make_unique<Cursor>();
        source->m_count = 3;
        CurrentIndexProxyHandler proxy;
        proxy.setSourceHandler(source.get());
        QSignalSpy counts(&proxy, &AbstractCountTracker::countChanged);
        source.reset();
        QCOMPARE(proxy.count(), std::size_t(0));
        QCOMPARE(counts.count(), 0);
        proxy.setCurrentIndex(1); // no source: ignored
        QCOMPARE(proxy.currentIndex(), optional_size_t());
    }

    void rangeProxyWithoutSource()
    {
        CurrentIndexRangeProxyHandler proxy;
        QCOMPARE(proxy.currentRange(), IndexRange());
        Window window;
        window.resize(3);
        window.move(IndexRange(0, 2), false);
        QSignalSpy ranges(&proxy, &CurrentIndexRangeHandler::currentRangeChanged);
        proxy.setSourceHandler(&window);
        QCOMPARE(ranges.count(), 1);
        QCOMPARE(ranges.last().at(0).value<IndexRange>(), IndexRange(0, 2));
    }
};

VESTO_TEST_GUILESS_MAIN(TestCurrentIndexHandler)
#include "tst_currentindexhandler.moc"
