// Ends while a thread waits for room in the alert queue; the test that runs it reads how it ended.

#include "message/Oxa_AlertQueue.h"

#include "java/lang/Throwable.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <chrono>
#include <thread>

#include <unistd.h>

using namespace pelk::oxa::ui::message;

namespace {

// Whether the thread sleeps in the kernel, as a thread waiting for room does.
bool isSleeping(pid_t thread)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')'); // the name may hold blanks and parentheses
    return end > 0 && line.mid(end + 2, 1) == "S";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // No event loop runs: the queue's thread takes nothing, so alerts beyond the room hold their thread.
    static const QString big(1 << 20, QLatin1Char('x'));
    static std::atomic<bool> ending{false};
    static std::atomic<bool> adding{false};
    static std::atomic<pid_t> producerId{0};
    std::thread producer([&] {
        producerId = ::gettid();
        // Once let go, it touches the queue no more: the queue is on its way out.
        while (!ending) {
            adding = true;
            Oxa_AlertQueue::getInstance().add(Oxa_Alert(Oxa_Alert::INFORMATION, QStringLiteral("held"), big,
                                                        java::lang::Throwable()));
            adding = false;
        }
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    producer.detach();
    // The program ends once the producer is held: inside add() and asleep, which only waiting for room
    // does there. (It would give up waiting after the queue's stall timeout of a second.)
    while (!(adding && producerId && isSleeping(producerId)))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ending = true;
    return 0;
}
