// The alert list model over the queue.

#include "message/Oxa_AlertListModel.h"
#include "message/Oxa_AlertQueue.h"
#include "util/Oxa_Resource.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QIcon>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelk::oxa::ui::message;

namespace {

QColor iconColour(const QVariant& decoration)
{
    return decoration.value<QIcon>().pixmap(8, 8).toImage().pixelColor(4, 4);
}

void raise(Oxa_Alert::MessageType level, const QString& title, Oxa_Alert::MessageType display)
{
    Oxa_AlertQueue::getInstance().add(Oxa_Alert(level, title, "text", java::lang::Throwable(), display));
    QCoreApplication::processEvents();
}

} // namespace

class tst_Oxa_AlertListModel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_resources;

private Q_SLOTS:
    void initTestCase()
    {
        // One colour per level icon, so the test sees which one was chosen.
        const QMap<QString, QColor> icons{{"critical", Qt::red},     {"warning", Qt::yellow}, {"information", Qt::blue},
                                          {"success", Qt::green},    {"null_type", Qt::gray}};
        QDir().mkpath(m_resources.filePath("pelk_oxa_ui_message/level"));
        for (auto it = icons.begin(); it != icons.end(); ++it) {
            QImage image(8, 8, QImage::Format_ARGB32);
            image.fill(it.value());
            QVERIFY(image.save(m_resources.filePath("pelk_oxa_ui_message/level/" + it.key() + ".png")));
        }
        Oxa_Resource::setResourcePath(m_resources.path() + '/');
    }

    void init() { Oxa_AlertQueue::getInstance().clear(); }

    void shouldShowAnEmptyQueueAsNoRows()
    {
        Oxa_AlertListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 3);
        QVERIFY(model.headerData(0, Qt::Horizontal).toString().isEmpty());
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("TIME"));
        QCOMPARE(model.headerData(2, Qt::Vertical).toString(), QStringLiteral("TITLE"));
        QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QVERIFY(model.headerData(3, Qt::Horizontal).toString().isEmpty());
    }

    void shouldShowIconTimeAndTitle()
    {
        Oxa_AlertListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &Oxa_AlertListModel::inserted);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        raise(Oxa_Alert::CRITICAL, "Server down", Oxa_Alert::SUCCESS);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(iconColour(model.index(0, 0).data(Qt::DecorationRole)), QColor(Qt::green)); // by display type
        QVERIFY(!model.index(0, 1).data(Qt::DecorationRole).isValid());
        const Oxa_Alert alert = model.getAlertByIndex(0);
        QCOMPARE(model.index(0, 1).data().toString(),
                 QLocale::system().toString(alert.getDateTime().time(), QLocale::ShortFormat));
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("Server down"));
        QCOMPARE(model.index(0, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("Server down"));
        QVERIFY(!model.index(0, 0).data().isValid());
        QCOMPARE(model.getAlertByIndex(5).getLevel(), Oxa_Alert::NULL_TYPE);
    }

    void shouldEmphasiseOnlyTheNewestRowByLevel()
    {
        Oxa_AlertListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        raise(Oxa_Alert::INFORMATION, "first", Oxa_Alert::INFORMATION);
        raise(Oxa_Alert::CRITICAL, "second", Oxa_Alert::SUCCESS); // red by level, not display type
        QVERIFY(!model.index(1, 2).data(Qt::BackgroundRole).isValid()); // emphasis off
        model.setLastAlertEmphasis(true);
        QCOMPARE(model.index(1, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(176, 73, 76));
        QCOMPARE(model.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(176, 73, 76));
        QVERIFY(!model.index(0, 2).data(Qt::BackgroundRole).isValid());
        raise(Oxa_Alert::INFORMATION, "third", Oxa_Alert::WARNING); // white by level
        QCOMPARE(model.index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QVERIFY(!model.index(1, 1).data(Qt::BackgroundRole).isValid());
        raise(Oxa_Alert::WARNING, "fourth", Oxa_Alert::INFORMATION);
        QCOMPARE(model.index(3, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(176, 73, 76));
    }

    void shouldClearTheQueueAndReset()
    {
        Oxa_AlertListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        raise(Oxa_Alert::WARNING, "a", Oxa_Alert::WARNING);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.clearAlerts();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(Oxa_AlertQueue::getInstance().size(), 0);
        QCOMPARE(resets.count(), 1);
    }

    void shouldFollowQueueResets()
    {
        Oxa_AlertListModel a;
        Oxa_AlertListModel b;
        QSignalSpy resets(&b, &QAbstractItemModel::modelReset);
        Q_EMIT Oxa_AlertQueue::getInstance().contentsReset();
        QCOMPARE(resets.count(), 1);
        raise(Oxa_Alert::SUCCESS, "both see it", Oxa_Alert::SUCCESS);
        QCOMPARE(a.rowCount(), 1);
        QCOMPARE(b.index(0, 2).data().toString(), QStringLiteral("both see it"));
    }
};

QTEST_MAIN(tst_Oxa_AlertListModel)
#include "tst_Oxa_AlertListModel.moc"
