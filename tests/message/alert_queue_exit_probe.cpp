// Ends while a thread waits for room in the alert queue; the test that runs it reads how it ended.

#include "message/Oxa_AlertQueue.h"

#include "java/lang/Throwable.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <thread>

using namespace pelk::oxa::ui::message;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // No event loop runs: the queue's thread takes nothing, so alerts beyond the room hold their thread.
    static const QString big(1 << 20, QLatin1Char('x'));
    static std::atomic<int> added{0};
    static std::atomic<bool> ending{false};
    std::thread producer([&] {
        // Once let go, it touches the queue no more: the queue is on its way out.
        while (!ending) {
            Oxa_AlertQueue::getInstance().add(Oxa_Alert(Oxa_Alert::INFORMATION, QStringLiteral("held"), big,
                                                        java::lang::Throwable()));
            ++added;
        }
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    producer.detach();
    // A few alerts fill the room; the next one then waits, up to a second, for room.
    while (added < 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ending = true;
    return 0;
}
