// The lock-free queue from many adding threads to one taking thread.

#include "base/MultiProducerFifo_p.h"

#include <QtTest>

#include <atomic>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

using pelk::oxa::ui::base::detail::FifoLink;
using pelk::oxa::ui::base::detail::MultiProducerFifo;

namespace {

struct Node : FifoLink
{
    Node(int producer, int number) : producer(producer), number(number) {}
    int producer;
    int number;
};

Node* takeNode(MultiProducerFifo& fifo)
{
    return static_cast<Node*>(fifo.take());
}

} // namespace

class tst_MultiProducerFifo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldGiveNothingWhenEmpty()
    {
        MultiProducerFifo fifo;
        QVERIFY(!fifo.canTake());
        QVERIFY(!fifo.isHeldUp());
        QVERIFY(!fifo.peek());
        QVERIFY(!fifo.take());
    }

    void shouldGiveNodesOldestFirstAndAgainAfterRunningDry()
    {
        // Each round runs the queue dry, so that the next one starts behind the placeholder.
        MultiProducerFifo fifo;
        std::vector<std::unique_ptr<Node>> nodes;
        int number = 0;
        for (int round = 1; round <= 4; ++round) {
            const int first = number;
            for (int i = 0; i < round; ++i) {
                nodes.push_back(std::make_unique<Node>(0, number++));
                fifo.push(nodes.back().get());
            }
            for (int expected = first; expected < number; ++expected) {
                QVERIFY(fifo.canTake());
                Node* node = takeNode(fifo);
                QVERIFY(node);
                QCOMPARE(node->number, expected);
                // What comes next is known once the node before it is taken.
                if (expected + 1 < number)
                    QCOMPARE(static_cast<const Node*>(fifo.peek())->number, expected + 1);
            }
            QVERIFY(!fifo.canTake());
            QVERIFY(!fifo.isHeldUp());
            QVERIFY(!fifo.take());
        }
    }

    void shouldGiveANodeAddedWhileTheLastOneIsTaken()
    {
        // The last node is taken (the placeholder goes behind it); one added then comes next.
        MultiProducerFifo fifo;
        Node a(0, 0), b(0, 1), c(0, 2);
        fifo.push(&a);
        QCOMPARE(takeNode(fifo), &a);
        fifo.push(&b);
        fifo.push(&c);
        QCOMPARE(takeNode(fifo), &b);
        QCOMPARE(takeNode(fifo), &c);
        QVERIFY(!fifo.take());
    }

    void shouldKeepEachProducersOrderAndLoseNothing_data()
    {
        QTest::addColumn<int>("producers");
        QTest::addColumn<int>("perProducer");
        QTest::addColumn<bool>("consumerPauses"); // lets a backlog build now and then
        QTest::newRow("one thread") << 1 << 100000 << false;
        QTest::newRow("two threads") << 2 << 50000 << true;
        QTest::newRow("eight threads, taken as they come") << 8 << 25000 << false;
        QTest::newRow("eight threads, backlogs") << 8 << 25000 << true;
    }

    void shouldKeepEachProducersOrderAndLoseNothing()
    {
        // The taking thread runs while the others add, so it often finds the queue dry or a node being
        // linked: every node comes out once, each thread's in the order it added them.
        QFETCH(int, producers);
        QFETCH(int, perProducer);
        QFETCH(bool, consumerPauses);
        MultiProducerFifo fifo;
        std::vector<std::deque<Node>> nodes(static_cast<std::size_t>(producers));
        for (int p = 0; p < producers; ++p) {
            for (int i = 0; i < perProducer; ++i)
                nodes[std::size_t(p)].emplace_back(p, i);
        }
        std::atomic<int> running{producers};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int p = 0; p < producers; ++p) {
            threads.emplace_back([&, p] {
                while (!go.load())
                    std::this_thread::yield();
                for (Node& node : nodes[std::size_t(p)])
                    fifo.push(&node);
                --running;
            });
        }
        std::vector<int> next(std::size_t(producers), 0);
        long long taken = 0;
        long long faults = 0;
        const long long total = static_cast<long long>(producers) * perProducer;
        go = true;
        while (taken < total) {
            Node* node = takeNode(fifo);
            if (!node) {
                // Nothing is there while every thread has ended: a node was lost.
                if (running.load() == 0 && !fifo.canTake() && !fifo.isHeldUp())
                    break;
                continue;
            }
            int& expected = next[std::size_t(node->producer)];
            if (node->number != expected)
                ++faults;
            expected = node->number + 1;
            ++taken;
            if (consumerPauses && taken % 5000 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (auto& t : threads)
            t.join();
        QCOMPARE(faults, 0LL);
        QCOMPARE(taken, total);
        QVERIFY(!fifo.take());
        for (int p = 0; p < producers; ++p)
            QCOMPARE(next[std::size_t(p)], perProducer);
    }
};

QTEST_GUILESS_MAIN(tst_MultiProducerFifo)
#include "tst_MultiProducerFifo.moc"
