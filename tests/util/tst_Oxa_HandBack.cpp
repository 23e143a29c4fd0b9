// Nodes handed back to the thread that made them, and freed there; none lost, none freed twice.

#include "util/Oxa_HandBack.h"

#include <QtTest>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

using pelk::oxa::ui::util::Oxa_HandBack;

namespace {

// Which thread freed each node.
struct Freed
{
    std::mutex mutex;
    std::vector<std::thread::id> by;

    std::size_t count()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return by.size();
    }
    std::size_t countBy(std::thread::id thread)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::size_t(std::count(by.begin(), by.end(), thread));
    }
};

class Probe : public Oxa_HandBack::Node
{
public:
    explicit Probe(Freed* freed) : m_freed(freed) {}
    ~Probe() override
    {
        if (!m_freed)
            return;
        const std::lock_guard<std::mutex> lock(m_freed->mutex);
        m_freed->by.push_back(std::this_thread::get_id());
    }

private:
    Freed* const m_freed;
};

std::vector<Oxa_HandBack::Node*> makeNodes(Freed* freed, int count)
{
    std::vector<Oxa_HandBack::Node*> nodes;
    for (int i = 0; i < count; ++i)
        nodes.push_back(new Probe(freed));
    return nodes;
}

// A thread that makes nodes when told, and stays until told to end.
class Maker
{
public:
    explicit Maker(Freed* freed) : m_freed(freed), m_thread([this] { run(); }) {}
    ~Maker()
    {
        if (m_thread.joinable())
            end();
    }

    std::vector<Oxa_HandBack::Node*> make(int count) { return ask({Step::Make, count}).get(); }
    // Makes one node and drops it again: what came back is freed first.
    void makeOne() { ask({Step::MakeOne, 0}).get(); }
    void end()
    {
        ask({Step::End, 0}).get();
        m_thread.join();
    }
    std::thread::id id() const { return m_thread.get_id(); }

private:
    enum class Step { Make, MakeOne, End };
    struct Order
    {
        Step step;
        int count;
    };

    std::future<std::vector<Oxa_HandBack::Node*>> ask(Order order)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_order = order;
        m_answer = {};
        auto answer = m_answer.get_future();
        m_pending = true;
        m_wake.notify_one();
        return answer;
    }

    void run()
    {
        for (;;) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_pending; });
            m_pending = false;
            const Order order = m_order;
            std::promise<std::vector<Oxa_HandBack::Node*>> answer = std::move(m_answer);
            lock.unlock();
            switch (order.step) {
            case Step::Make:
                answer.set_value(makeNodes(m_freed, order.count));
                break;
            case Step::MakeOne: {
                const Probe one(nullptr);
                answer.set_value({});
                break;
            }
            case Step::End:
                answer.set_value({});
                return;
            }
        }
    }

    Freed* const m_freed;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_pending = false;
    Order m_order{Step::Make, 0};
    std::promise<std::vector<Oxa_HandBack::Node*>> m_answer;
    std::thread m_thread;
};

void handBack(const std::vector<Oxa_HandBack::Node*>& nodes)
{
    Oxa_HandBack::Batch batch;
    for (Oxa_HandBack::Node* node : nodes)
        batch.add(node);
    QCOMPARE(batch.size(), nodes.size());
}

} // namespace

class tst_Oxa_HandBack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldFreeNodesOnTheThreadThatMadeThem_data()
    {
        QTest::addColumn<int>("makers");
        QTest::newRow("one thread") << 1;
        // More threads than a batch keeps chains for; and threads that take the homes others left.
        QTest::newRow("many threads") << 20;
    }

    void shouldFreeNodesOnTheThreadThatMadeThem()
    {
        QFETCH(int, makers);
        Freed freed;
        std::vector<std::unique_ptr<Maker>> threads;
        std::vector<Oxa_HandBack::Node*> all;
        for (int i = 0; i < makers; ++i) {
            threads.push_back(std::make_unique<Maker>(&freed));
            const auto nodes = threads.back()->make(50);
            all.insert(all.end(), nodes.begin(), nodes.end());
        }
        // Interleaved, as events of many threads arrive.
        std::vector<Oxa_HandBack::Node*> mixed;
        for (int k = 0; k < 50; ++k) {
            for (int i = 0; i < makers; ++i)
                mixed.push_back(all[std::size_t(i * 50 + k)]);
        }
        handBack(mixed);
        QCOMPARE(freed.count(), std::size_t(0)); // each waits for its thread
        for (const auto& maker : threads)
            maker->makeOne();
        QCOMPARE(freed.count(), mixed.size());
        for (const auto& maker : threads)
            QCOMPARE(freed.countBy(maker->id()), std::size_t(50));
    }

    // A thread that makes nothing for a while takes nothing back: a later hand-back frees what waits.
    void shouldFreeWhatAnIdleThreadLeftAtTheNextHandBack()
    {
        Freed freed;
        Maker maker(&freed);
        const auto first = maker.make(30);
        const auto second = maker.make(20);
        const auto third = maker.make(5);
        handBack(first);
        handBack(third); // soon after: both wait for the thread
        QCOMPARE(freed.count(), std::size_t(0));
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        handBack(second);
        QCOMPARE(freed.countBy(std::this_thread::get_id()), std::size_t(35));
        maker.makeOne();
        QCOMPARE(freed.countBy(maker.id()), std::size_t(20));
        QCOMPARE(freed.count(), std::size_t(55));
    }

    void shouldFreeAtOnceWhatCameFromAThreadThatEnded()
    {
        Freed freed;
        std::vector<Oxa_HandBack::Node*> nodes;
        {
            Maker maker(&freed);
            nodes = maker.make(40);
            const auto waiting = maker.make(10);
            handBack(waiting); // waits for the thread, which ends before it takes them
            maker.end();
            QCOMPARE(freed.count(), std::size_t(10));
        }
        handBack(nodes);
        QCOMPARE(freed.countBy(std::this_thread::get_id()), std::size_t(40));
        QCOMPARE(freed.count(), std::size_t(50));
    }

    // A thread that makes nodes for itself gets them back too, and a batch takes null as nothing.
    void shouldTakeBackTheCallersOwnNodes()
    {
        Freed freed;
        Oxa_HandBack::Batch batch;
        batch.add(nullptr);
        batch.add(new Probe(&freed));
        batch.add(new Probe(&freed));
        QCOMPARE(batch.size(), std::size_t(2));
        batch.flush();
        QCOMPARE(batch.size(), std::size_t(0));
        QCOMPARE(freed.count(), std::size_t(0));
        Oxa_HandBack::collect();
        QCOMPARE(freed.countBy(std::this_thread::get_id()), std::size_t(2));
    }
};

QTEST_GUILESS_MAIN(tst_Oxa_HandBack)
#include "tst_Oxa_HandBack.moc"
