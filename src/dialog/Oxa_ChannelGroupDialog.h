#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QString>

#include <memory>
#include <set>

class QListWidgetItem;

namespace pelk::oxa::ui::dialog {

/// The modal editor of one channel group: name and notes, the ordered channels with their devices, ripple
/// groups and GPO transport names, autocue, the Play and Eject GPOs, and the workstations that may lock the
/// group. It asks the framework only for devices and GPO names; writing the result back is the caller's
/// business (ChannelGroupData's write operations). GUI thread only; the caller owns it, and getResult() hands
/// back a copy of the edited group to be written to the framework by the caller.
class OXA_UI_EXPORT Oxa_ChannelGroupDialog : public QDialog
{
    Q_OBJECT

public:
    /// A detached, editable copy of a framework channel group, and how it is written back.
    class OXA_UI_EXPORT ChannelGroupData
    {
    public:
        /// One channel of the group. A plain value.
        struct ChannelEntry
        {
            com::pelk::automation::news::framework::channel::ChannelType type;
            com::pelk::automation::news::framework::channel::IChannelDeviceInfo channelDevice;
            com::pelk::automation::news::framework::channel::IChannelDeviceInfo mirrorDevice;  // null: none
            com::pelk::automation::news::framework::channel::IChannelDeviceInfo previewDevice; // null: none
            QString rippleGroup;
            QString gpoCued;
            QString gpoPlaying;
            QString gpoRemote;

            /// Same type object, same devices by identifier (or both absent), same texts.
            bool operator==(const ChannelEntry& other) const;
            bool operator!=(const ChannelEntry& other) const { return !(*this == other); }
        };

        ChannelGroupData();
        ChannelGroupData(const ChannelGroupData& other);
        ChannelGroupData& operator=(const ChannelGroupData& other);
        ~ChannelGroupData();

        QString getName() const;
        void setName(const QString& name);
        QString getNote() const;
        void setNote(const QString& note);
        QString getAutomationID() const;
        void setAutomationID(com::pelk::automation::news::framework::AutomationID& id);
        bool getAutocueDisabled() const;
        void setAutocueDisabled(bool disabled);
        QString getPlayGPO() const;
        void setPlayGPO(const QString& gpo);
        QString getEjectGPO() const;
        void setEjectGPO(const QString& gpo);
        int getEjectGPODelay() const;
        void setEjectGPODelay(int delay);
        bool getRestricWS() const;
        void setRestricWS(bool restricted);

        bool operator==(const ChannelGroupData& other) const;
        bool operator!=(const ChannelGroupData& other) const;

        /// Fills this (freshly constructed) object from the group: scalars are overwritten, aliases and
        /// channels added.
        void readFrom(com::pelk::automation::news::framework::channel::IChannelGroup& group);
        /// The group-level settings and the lock workstations; not the name or the note.
        void writeSettingsTo(com::pelk::automation::news::framework::channel::IChannelGroup& group) const;
        /// Adds every channel to a group that has none yet.
        void writeChannelsTo(com::pelk::automation::news::framework::channel::IChannelGroup& group) const;
        /// Brings the group's channels, which are those of previous, to the channels of this object:
        /// changed channels are removed and added anew, moved ones only reordered.
        void writeChannelsTo(com::pelk::automation::news::framework::channel::IChannelGroup& group,
                             const ChannelGroupData& previous) const;
        /// The channel devices' names, each followed by a blank.
        QString getChannelsAsQString() const;

        /// Ordered by QString's operator<, without duplicates.
        std::set<QString> workstationAliases;
        QList<ChannelEntry> channels;

    private:
        QString m_name;
        QString m_note;
        QString m_automationID;
        bool m_autocueDisabled = false;
        QString m_playGPO;
        QString m_ejectGPO;
        int m_ejectGPODelay = 0;
        bool m_restrictWS = false;
    };

    explicit Oxa_ChannelGroupDialog(QWidget* parent);
    Oxa_ChannelGroupDialog(const ChannelGroupData& data, QWidget* parent);
    ~Oxa_ChannelGroupDialog() override;

    /// The edited copy; meaningful after the dialog was accepted.
    ChannelGroupData getResult();

public Q_SLOTS:
    void accept() override;

private Q_SLOTS:
    void doUp();
    void doDown();
    void doAdd();
    void doDelete();
    void doSelectChannel(QModelIndex index);
    void doSelectChannelType(int index);
    void doSelectPrimary(int index);
    void doSelectMirror(int index);
    void doSelectPreview(int index);
    void editedRippleGroup();
    void doGPOSettings();
    void handleAddWorkstation();
    void handleRemoveWorkstation();
    void handleWSListClick(int idx);
    void handleWSEdit(QListWidgetItem* item);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::dialog
