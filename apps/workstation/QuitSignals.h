#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT end the program through its event loop, so that it quits as on a normal close
// and saves the operator's options. The handler only writes to a pipe; the event loop reads it. A
// second signal while the program is quitting ends it at once, as the signal would by default.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // The signal that asked the program to quit, or 0.
    static int received();

private:
    QSocketNotifier* m_notifier = nullptr;
};
