// The library's models stop at an index that is not theirs, where the caller passed it, in every build
// that keeps their assertions (debug builds, and OXA_CHECK_MODEL_CONTRACTS, which the sanitizer builds
// of scripts/test.sh set). Each breach runs in a child process, which must end there with the check's
// message; the same call with the model's own index must not.

#include "dialog/Oxa_ChannelGroupDialogModel.h"
#include "dialog/Oxa_ChannelGroupItemModel.h"
#include "inventory/Oxa_InventoryModel.h"
#include "message/Oxa_AlertListModel.h"
#include "message/Oxa_AlertQueue.h"

#include "java/lang/Throwable.h"

#include <QStandardItemModel>
#include <QtTest>

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace pelk::oxa::ui;

namespace {

using Call = std::function<void(const QModelIndex& own, const QModelIndex& foreign)>;

int g_childOutput = -1;

void toParent(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const QByteArray line = message.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t written = ::write(g_childOutput, line.constData(), size_t(line.size()));
}

struct Ending
{
    bool aborted = false;
    QByteArray said;
};

// Runs the call in a child process with the model's own or a foreign index, and tells how it ended.
Ending inChild(const Call& call, const QModelIndex& own, const QModelIndex& foreign, bool useForeign)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        g_childOutput = pipeEnds[1];
        qInstallMessageHandler(toParent);
        std::signal(SIGABRT, SIG_DFL); // no stack trace from the test library's handler: the end is expected
        call(own, useForeign ? foreign : own);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    Ending ending;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        ending.said.append(buffer, int(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ending.aborted = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
    return ending;
}

} // namespace

class tst_model_contracts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
#if !OXA_MODEL_CONTRACTS_CHECKED
        QSKIP("The library was built without its models' assertions (an optimised build without "
              "OXA_CHECK_MODEL_CONTRACTS); the sanitizer builds of scripts/test.sh run this test.");
#endif
        message::Oxa_AlertQueue::getInstance().add(
            message::Oxa_Alert(message::Oxa_Alert::WARNING, QStringLiteral("kept"), QString(), java::lang::Throwable()));
        QCoreApplication::processEvents();
    }

    void shouldStopAtAForeignIndex_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("call");
        for (const char* model : {"alerts", "inventory", "channel group editor", "channel groups"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1: data").arg(QLatin1String(model)))) << model << "data";
            QTest::newRow(qPrintable(QStringLiteral("%1: rowCount").arg(QLatin1String(model)))) << model << "rowCount";
            QTest::newRow(qPrintable(QStringLiteral("%1: parent").arg(QLatin1String(model)))) << model << "parent";
        }
        QTest::newRow("inventory: flags") << "inventory" << "flags";
        QTest::newRow("channel group editor: setData") << "channel group editor" << "setData";
        QTest::newRow("channel groups: getChannelGroup") << "channel groups" << "getChannelGroup";
    }

    void shouldStopAtAForeignIndex()
    {
        QFETCH(QString, model);
        QFETCH(QString, call);

        QStandardItemModel other(4, 4);
        const QModelIndex foreign = other.index(0, 0);

        message::Oxa_AlertListModel alerts;
        inventory::Oxa_InventoryModel inventory(QStringLiteral("VDS"), nullptr);
        dialog::Oxa_ChannelGroupDialogModel editor;
        editor.insertRows(0, 1, QModelIndex());
        dialog::Oxa_ChannelGroupItemModel groups;
        const QHash<QString, QAbstractItemModel*> models{
            {"alerts", &alerts}, {"inventory", &inventory}, {"channel group editor", &editor}, {"channel groups", &groups}};
        QAbstractItemModel* const under = models.value(model);
        // The inventory has no rows without its framework model: its own index is the invalid one.
        const QModelIndex own = under == &inventory || under == &groups ? QModelIndex() : under->index(0, 0);
        QVERIFY(under == &inventory || under == &groups || own.isValid());

        const Call calls[] = {
            [&](const QModelIndex&, const QModelIndex& index) { under->data(index, Qt::DisplayRole); },
            [&](const QModelIndex&, const QModelIndex& index) { under->rowCount(index); },
            [&](const QModelIndex&, const QModelIndex& index) { under->parent(index); },
            [&](const QModelIndex&, const QModelIndex& index) { under->flags(index); },
            [&](const QModelIndex&, const QModelIndex& index) { editor.setData(index, QStringLiteral("VT1")); },
            [&](const QModelIndex&, const QModelIndex& index) { groups.getChannelGroup(index); },
        };
        const QStringList names{"data", "rowCount", "parent", "flags", "setData", "getChannelGroup"};
        const Call& run = calls[names.indexOf(call)];

        const Ending withOwn = inChild(run, own, foreign, false);
        QVERIFY2(!withOwn.aborted, withOwn.said.constData());
        const Ending withForeign = inChild(run, own, foreign, true);
        QVERIFY2(withForeign.aborted, "the foreign index went unnoticed");
        QVERIFY2(withForeign.said.contains("checkIndex"), withForeign.said.constData());
        QVERIFY2(withForeign.said.contains("is for model"), withForeign.said.constData());
    }
};

QTEST_MAIN(tst_model_contracts)
#include "tst_model_contracts.moc"
