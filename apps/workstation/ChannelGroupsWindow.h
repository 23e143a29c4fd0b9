#pragma once

#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "dialog/Oxa_ChannelGroupDialog.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QTreeView;
class Station;

namespace pelk::oxa::ui::dialog {
class Oxa_ChannelGroupChooser;
class Oxa_ChannelGroupItemModel;
}

// The station's channel groups: the list, and New, Edit, Delete and Copy Settings To behind the
// administrator prompt. Saved changes are announced through the channel group hub; a change the
// station refuses half-way becomes an alert, and the list shows what the station holds then.
class ChannelGroupsWindow : public QWidget
{
    Q_OBJECT

public:
    using ChannelGroupData = pelk::oxa::ui::dialog::Oxa_ChannelGroupDialog::ChannelGroupData;

    // The station must outlive the window.
    explicit ChannelGroupsWindow(Station& station, QWidget* parent = nullptr);
    ~ChannelGroupsWindow() override;

    QTreeView* view() const;
    pelk::oxa::ui::dialog::Oxa_ChannelGroupItemModel* model() const;
    void selectRow(int row);

    // Writes an edited copy back to its group: false, after an alert, when the station refused.
    bool saveEdit(com::pelk::automation::news::framework::channel::IChannelGroup group,
                  const ChannelGroupData& previous, const ChannelGroupData& result);
    // Creates a group from the editor's copy: false, after an alert, when the station refused.
    bool saveNew(const ChannelGroupData& result);

public Q_SLOTS:
    void newGroup();
    void editGroup();
    void deleteGroup();
    void copySettings();
    // Shows the station's groups as they are now, keeping the current group selected.
    void reload();

    // For looking at the dialogs (the --demo steps): the editor of a row's group and the chooser of
    // Copy Settings To, run and then discarded; nothing is written, so no password is asked.
    void previewEditor(int row);
    void previewChooser(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeEditor(QDialog& editor) const;
    bool authorise(const QString& title, const QString& text);
    std::unique_ptr<pelk::oxa::ui::dialog::Oxa_ChannelGroupChooser>
    makeCopyChooser(const com::pelk::automation::news::framework::channel::IChannelGroup& source);
    com::pelk::automation::news::framework::channel::IChannelGroup currentGroup() const;
    void reportFailure(const QString& groupName, const java::lang::Throwable& failure);
    void updateButtons();

    struct Impl;
    std::unique_ptr<Impl> d;
};
