#include "WorkstationWindow.h"

#include "FaultInjector.h"
#include "PlaylistPane.h"

#include "message/Oxa_AlertQueue.h"

#include "pelk/sim/Station.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

using pelk::oxa::ui::message::Oxa_Alert;
using pelk::oxa::ui::message::Oxa_AlertQueue;

struct WorkstationWindow::Impl
{
    QTreeWidget* alerts = nullptr;
    FaultInjector* faults = nullptr;
    PlaylistPane* panes[2] = {};
    PlaylistPane* activePane = nullptr;
};

WorkstationWindow::WorkstationWindow(QWidget* parent) : QMainWindow(parent), d(std::make_unique<Impl>())
{
    setWindowTitle(tr("Newsroom Automation Workstation"));
    resize(1100, 700);

    d->faults = new FaultInjector(this);
    d->alerts = new QTreeWidget(this);
    d->alerts->setObjectName(QStringLiteral("m_alertList"));
    d->alerts->setRootIsDecorated(false);
    d->alerts->setUniformRowHeights(true);
    d->alerts->setHeaderLabels({tr("#"), tr("Time"), tr("Level"), tr("Title"), tr("Message")});
    d->alerts->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    d->alerts->header()->setStretchLastSection(true);

    auto* playlists = new QSplitter(Qt::Horizontal);
    d->panes[0] = new PlaylistPane(tr("Playlist A"), 0);
    d->panes[1] = new PlaylistPane(tr("Playlist B"), 1);
    d->activePane = d->panes[0];
    for (PlaylistPane* pane : d->panes) {
        playlists->addWidget(pane);
        connect(pane, &PlaylistPane::activated, this, [this](PlaylistPane* p) { d->activePane = p; });
    }
    auto* central = new QSplitter(Qt::Vertical);
    central->addWidget(playlists);
    central->addWidget(d->alerts);
    central->setStretchFactor(0, 3);
    central->setStretchFactor(1, 1);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(tr("&Copy"), QKeySequence::Copy, this, [this] { d->activePane->copySelection(); });
    edit->addAction(tr("&Paste"), QKeySequence::Paste, this, [this] { d->activePane->paste(); });
    QMenu* diagnostics = menuBar()->addMenu(tr("&Diagnostics"));
    diagnostics->addAction(tr("Throw C++ Exception from Event Handler"), this, [this] { injectFault("cpp"); });
    diagnostics->addAction(tr("Throw Java Exception from Event Handler"), this, [this] { injectFault("java"); });
    QMenu* alertsMenu = menuBar()->addMenu(tr("&Alerts"));
    alertsMenu->addAction(tr("&Clear"), this, [this] {
        Oxa_AlertQueue::getInstance().clear();
        d->alerts->clear();
    });

    statusBar()->addPermanentWidget(
        new QLabel(tr("Station: %1").arg(QString::fromStdString(pelk::sim::Station::name())), this));

    for (const Oxa_Alert& alert : Oxa_AlertQueue::getInstance().getAlerts())
        appendAlert(alert);
    connect(&Oxa_AlertQueue::getInstance(), &Oxa_AlertQueue::inserted, this, &WorkstationWindow::appendAlert);
}

WorkstationWindow::~WorkstationWindow() = default;

PlaylistPane* WorkstationWindow::pane(int which) const
{
    return d->panes[which];
}

void WorkstationWindow::injectFault(const QString& kind)
{
    if (kind == QLatin1String("java"))
        d->faults->injectJavaException();
    else
        d->faults->injectCppException();
}

void WorkstationWindow::appendAlert(const Oxa_Alert& alert)
{
    auto* row = new QTreeWidgetItem(d->alerts);
    row->setText(0, QString::number(alert.getMessageIndex()));
    row->setText(1, QLocale::system().toString(alert.getDateTime().time(), QLocale::ShortFormat));
    row->setText(2, alert.getDisplayTypeAsString());
    row->setText(3, alert.getTitle());
    row->setText(4, alert.getText());
    d->alerts->scrollToItem(row);
    statusBar()->showMessage(tr("Alert %1: %2").arg(alert.getMessageIndex()).arg(alert.getTitle()), 5000);
}
