#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "message/Oxa_Alert.h"

#include <QAbstractItemModel>

#include <memory>

namespace pelk::oxa::ui::message {

/**
 * The alert queue as a table of level icon, time and title, oldest first. It stores no alerts: every query reads
 * the queue. New alerts are announced exactly, once per delivery slice of the queue: the rows the queue dropped to
 * make room leave the top in one removal, the new ones join at the bottom in one insertion, so that views keep
 * their selection and a flood costs neither a reset nor a view update per alert. GUI thread only.
 */
class OXA_UI_EXPORT Oxa_AlertListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    /** Shows the queue's alerts kept so far and follows the queue from then on. */
    explicit Oxa_AlertListModel(QObject* parent = nullptr);
    ~Oxa_AlertListModel() override;

    /** The alerts announced so far at the root; 0 below it. */
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    /** Three: level icon, time, title. */
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    /** A flat index; invalid below the root or out of range. */
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    /** Always invalid: the list has no tree. */
    QModelIndex parent(const QModelIndex& child) const override;
    /**
     * Column 0 the display type's icon, column 1 the local time (short format), column 2 the title, the same
     * texts as tool tips; the newest row's background while emphasised.
     */
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /** "TIME" and "TITLE" (translated) over columns 1 and 2; nothing over the icon column. */
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    /** The alert shown in @p row; a default-constructed alert when out of range. */
    Oxa_Alert getAlertByIndex(int row) const;
    /** Empties the queue and resets the model. */
    void clearAlerts();
    /** Colours the newest row by its level: red for warnings and critical alerts, white otherwise. */
    void setLastAlertEmphasis(bool emphasis);

    /** Re-reads the queue: a model reset. */
    virtual void reset();

Q_SIGNALS:
    /** For every alert the queue inserts, in order, once the slice that brought it has been announced. */
    void inserted(const pelk::oxa::ui::message::Oxa_Alert& msg);

private Q_SLOTS:
    void handleQueueContentsReset();
    void handleQueueAlertInserted(const pelk::oxa::ui::message::Oxa_Alert& alert);

private:
    void announceSlice();

    class Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::message
