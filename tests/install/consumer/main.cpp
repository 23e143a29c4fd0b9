// A module written against the installed headers only.
#include <message/Oxa_AlertQueue.h>
#include <message/Oxa_Alerter.h>
#include <util/Oxa_JavaString.h>

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using namespace pelk::oxa::ui;
    message::Oxa_Alerter alerter(QStringLiteral("consumer::module"));
    alerter.information(QStringLiteral("hello"), QStringLiteral("from a module"), QString(), java::lang::Throwable(),
                        message::Oxa_Alert::INFORMATION);
    QCoreApplication::processEvents();
    const auto& queue = message::Oxa_AlertQueue::getInstance();
    if (queue.size() != 1 || queue.getAlertByIndex(0).getTitle() != QLatin1String("hello")
        || util::toQString(util::toJavaString(QStringLiteral("x"))) != QLatin1String("x")) {
        std::fprintf(stderr, "installed library misbehaves\n");
        return 1;
    }
    return 0;
}
