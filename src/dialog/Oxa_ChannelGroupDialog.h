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
            com::pelk::automation::news::framework::channel::ChannelType type; ///< the framework's type object
            com::pelk::automation::news::framework::channel::IChannelDeviceInfo channelDevice; ///< the primary device
            com::pelk::automation::news::framework::channel::IChannelDeviceInfo mirrorDevice;  ///< null: none
            com::pelk::automation::news::framework::channel::IChannelDeviceInfo previewDevice; ///< null: none
            QString rippleGroup; ///< empty: in no ripple group
            QString gpoCued;     ///< the GPO fired when the channel cues; empty: none
            QString gpoPlaying;  ///< the GPO fired when it plays; empty: none
            QString gpoRemote;   ///< the GPO fired on remote control; empty: none

            /// Same type object, same devices by identifier (or both absent), same texts.
            bool operator==(const ChannelEntry& other) const;
            /// Not operator==().
            bool operator!=(const ChannelEntry& other) const { return !(*this == other); }
        };

        /// A new group: empty texts, no channels or aliases, switches off, a fresh automation identifier.
        ChannelGroupData();
        /// A deep copy: later edits of either leave the other alone (handles still name the same framework
        /// objects).
        ChannelGroupData(const ChannelGroupData& other);
        /// A deep copy, as the copy constructor.
        ChannelGroupData& operator=(const ChannelGroupData& other);
        ~ChannelGroupData();

        /// \name The group's settings
        /// Plain accessors of the copy: nothing reaches the framework before a write operation.
        ///@{

        /// The group's name; the editor refuses an empty one.
        QString getName() const;
        /// Sets the name.
        void setName(const QString& name);
        /// The operator's note on the group; may be empty.
        QString getNote() const;
        /// Sets the note.
        void setNote(const QString& note);
        /// The text form of the group's identifier.
        QString getAutomationID() const;
        /// Stores the identifier's text; a null text becomes empty.
        void setAutomationID(com::pelk::automation::news::framework::AutomationID& id);
        /// True when the group's autocue is switched off.
        bool getAutocueDisabled() const;
        /// Switches the autocue off (true) or on.
        void setAutocueDisabled(bool disabled);
        /// The name of the group's Play GPO; empty: none.
        QString getPlayGPO() const;
        /// Sets the Play GPO's name.
        void setPlayGPO(const QString& gpo);
        /// The name of the group's Eject GPO; empty: none.
        QString getEjectGPO() const;
        /// Sets the Eject GPO's name.
        void setEjectGPO(const QString& gpo);
        /// Milliseconds between the Eject GPO and the eject.
        int getEjectGPODelay() const;
        /// Sets the eject delay in milliseconds.
        void setEjectGPODelay(int delay);
        /// True when only the workstationAliases may lock and unlock the group.
        bool getRestricWS() const;
        /// Restricts locking to the workstationAliases (true) or lets any workstation lock.
        void setRestricWS(bool restricted);
        ///@}

        /// Every setting, the aliases and the channels (ChannelEntry::operator==()), in order, are equal.
        bool operator==(const ChannelGroupData& other) const;
        /// Not operator==().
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
        /// The channels in the group's order.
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

    /// The editor of a new group (a default ChannelGroupData).
    explicit Oxa_ChannelGroupDialog(QWidget* parent);
    /// The editor of a copy of \a data; asks the framework for the devices and GPO names to offer.
    Oxa_ChannelGroupDialog(const ChannelGroupData& data, QWidget* parent);
    ~Oxa_ChannelGroupDialog() override;

    /// The edited copy; meaningful after the dialog was accepted.
    ChannelGroupData getResult();

public Q_SLOTS:
    /// Closes as accepted unless the name is empty, or lock restriction is on with no workstation listed:
    /// then a "Validation failed" warning says so and the editor stays open.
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
