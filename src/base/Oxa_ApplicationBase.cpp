/*
 * Catches what event handlers throw, so that the exception does not unwind into Qt's event loop.
 * notify() wraps the delivery and passes a failure to Impl::reportFailure(), which builds the
 * texts and picks a route: the installed EventFailureReporter while the Java framework is usable,
 * else a message box on the GUI thread, else stderr. The reporter and the primary window are
 * process-wide, while the message box state belongs to Impl.
 */
#include "base/Oxa_ApplicationBase.h"

#include "base/EventFailureReporter_p.h"
#include "base/Oxa_QEventObject.h"

#include "java/lang/Throwable.h"
#include "xmog/xmog_jvm_loader.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace pelk::oxa::ui::base {
namespace {

QPointer<QMainWindow>& primaryWindow()
{
    static QPointer<QMainWindow> window;
    return window;
}

QString eventName(const QEvent* event)
{
    if (const auto* oxaEvent = dynamic_cast<const Oxa_QEventObject*>(event))
        return oxaEvent->m_name.isEmpty() ? QStringLiteral("anonymous Oxa event") : oxaEvent->m_name;
    return QStringLiteral("Qt internal event");
}

std::atomic<EventFailureReporter*> g_failureReporter{nullptr};

} // namespace

EventFailureReporter* EventFailureReporter::installed()
{
    return g_failureReporter.load(std::memory_order_acquire);
}

void EventFailureReporter::install(EventFailureReporter* reporter)
{
    // Pairs with the acquire load in installed(): a thread that sees the pointer also sees what
    // was written to the reporter before it was installed.
    g_failureReporter.store(reporter, std::memory_order_release);
}

// Lives on the GUI thread; reportFailure may run on any thread that delivers events.
class Oxa_ApplicationBase::Impl : public QObject
{
    Q_OBJECT

public:
    void reportFailure(const QObject* receiver, const QEvent* event, const java::lang::Throwable* throwable);

private:
    void showMessageBox(const QString& operatorText);

    // GUI thread only: one box at a time, counting the failures that arrive while it is open.
    bool m_boxOpen = false;
    int m_failuresWhileBoxOpen = 0;
};

void Oxa_ApplicationBase::Impl::showMessageBox(const QString& operatorText)
{
    // exec() runs a nested event loop, so another failure can arrive here while the box is still
    // up; it is counted instead of stacking a second box.
    if (m_boxOpen) {
        ++m_failuresWhileBoxOpen;
        return;
    }
    m_boxOpen = true;
    // Clears the flag on every way out, an exception included; otherwise later failures would only
    // be counted and not shown.
    const auto closed = qScopeGuard([this] { m_boxOpen = false; });
    QString text = operatorText;
    // Three failures during the first box give one more box, reporting 3. The count is zeroed
    // before that box opens, so it then counts only newcomers, and the loop ends once a box closes
    // with none.
    for (;;) {
        QMessageBox box(QMessageBox::Warning, tr("Unexpected exception"), text, QMessageBox::Ok);
        box.setDefaultButton(static_cast<QPushButton*>(nullptr));
        box.exec();
        if (m_failuresWhileBoxOpen == 0)
            return;
        text = tr("Further unexpected exceptions while this message was open: %1").arg(m_failuresWhileBoxOpen);
        m_failuresWhileBoxOpen = 0;
    }
}

void Oxa_ApplicationBase::Impl::reportFailure(const QObject* receiver, const QEvent* event,
                                              const java::lang::Throwable* throwable)
{
    const QString name = eventName(event);
    QString operatorText;
    QString logText;
    if (throwable) {
        operatorText = tr("java::lang::Throwable thrown from event handler: %1").arg(name);
        logText = QStringLiteral("java::lang::Throwable thrown from event handler: ") + name;
    } else {
        operatorText = tr("non-Java exception thrown from event handler: %1").arg(name);
        logText = QStringLiteral("non-java exception thrown from event handler: ") + name;
    }

    EventFailureReporter* reporter = EventFailureReporter::installed();
    if (reporter && xmog_jvm_loader::get_jvm_loader_no_create() && !xmog_jvm_loader::isInShutdownMode()) {
        reporter->reportEventFailure(receiver, tr("Unexpected exception"), operatorText, logText,
                                     throwable ? *throwable : java::lang::Throwable());
        return;
    }

    // The framework is gone or going: nothing of it may be touched, so tell the operator directly, on
    // the GUI thread, the only one that may show a box.
    if (QThread::currentThread() == thread()) {
        showMessageBox(operatorText);
    } else if (!QCoreApplication::closingDown()) {
        // The text is captured by value because the call runs later, from the GUI thread's event
        // loop. With this object as context, Qt drops the call if Impl is destroyed first.
        QMetaObject::invokeMethod(this, [this, operatorText] { showMessageBox(operatorText); }, Qt::QueuedConnection);
    } else {
        // While the application object is being destroyed a queued call cannot be counted on to
        // run, and stderr needs no GUI thread.
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(tr("Unexpected exception")), qUtf8Printable(operatorText));
    }
}

// Impl belongs to the thread it is created on, and reportFailure() takes that for the GUI thread
// when it decides whether a box may be shown directly.
Oxa_ApplicationBase::Oxa_ApplicationBase(int& argc, char** argv)
    : QApplication(argc, argv), d(std::make_unique<Impl>())
{
}

Oxa_ApplicationBase::~Oxa_ApplicationBase() = default;

bool Oxa_ApplicationBase::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const java::lang::Throwable& throwable) {
        const java::lang::Throwable copy = throwable;
        d->reportFailure(receiver, event, &copy);
    } catch (...) {
        d->reportFailure(receiver, event, nullptr);
    }
    return false;
}

QMainWindow* Oxa_ApplicationBase::getPrimaryWindow()
{
    return primaryWindow().data();
}

QMainWindow* Oxa_ApplicationBase::activatePrimaryWindow()
{
    QMainWindow* window = primaryWindow().data();
    if (window)
        window->activateWindow();
    return window;
}

void Oxa_ApplicationBase::setPrimaryWindow(QMainWindow* window)
{
    if (primaryWindow() == window)
        return;
    primaryWindow() = window;
}

} // namespace pelk::oxa::ui::base

#include "Oxa_ApplicationBase.moc"
