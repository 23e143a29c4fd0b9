/*
 * Builds a searchable media table beside a picture and a details text, and keeps the two sides in
 * step. Row, selection and model-reset signals all end in selectionChanged, which sets the
 * buttons, fills the details and asks for a picture. The answer comes later to showThumbnail,
 * which takes it only while wantedThumbnail still names that media. Renaming, deleting and
 * protecting are handed to the model with the channel group of each row, while a drag takes the
 * model's records and adds playout keys. Column layout, font and splitter sizes travel to and from
 * a shared options provider.
 */
#include "InventoryExplorerPanel.h"

#include "base/options/Oxa_ColumnHelper.h"
#include "dialog/Oxa_MediaItemMetadataEditor.h"
#include "dispatch/Oxa_ChannelGroupEventDispatcher.h"
#include "dispatch/Oxa_ItemViewDispatcher.h"
#include "inventory/Oxa_InventoryModel.h"
#include "inventory/explorer/Oxa_InventoryExplorerOptionsProvider.h"
#include "inventory/thumbnailclient/Oxa_ThumbnailClient.h"
#include "playlist/Oxa_PlaylistMimeTypes.h"
#include "playlist/Oxa_RecordListCodec.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/framework/device/CGInventoryItem.h"
#include "com/pelk/automation/framework/device/VideoClip.h"
#include "com/pelk/automation/news/framework/channel/IChannel.h"
#include "com/pelk/automation/news/framework/channel/ChannelGroupProvider.h"
#include "java/util/ArrayList.h"

#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using namespace pelk::oxa::ui;
using inventory::Oxa_InventoryModel;
using inventory::explorer::Oxa_InventoryExplorerOptionsProvider;
using inventory::thumbnailclient::Oxa_ThumbnailClient;

namespace {

constexpr int kIdColumn = Oxa_InventoryModel::IdColumn;
constexpr int kSlugColumn = Oxa_InventoryModel::SlugColumn;
// Both the fixed size of the picture label and the size asked of the thumbnail client, in the
// ratio 16:9 (192 x 9 = 108 x 16 = 1728).
constexpr int kThumbnailWidth = 192;
constexpr int kThumbnailHeight = 108;
// Searches both the IDs and the slugs.
constexpr int kSearchAllFields = -1;

// A table whose drags carry the panel's records, hint included.
class InventoryView : public QTreeView
{
public:
    explicit InventoryView(const InventoryExplorerPanel* panel) : m_panel(panel) {}

protected:
    // Replaces Qt's own drag, which would take its data straight from the model and so lack the
    // keys dragData adds.
    void startDrag(Qt::DropActions) override
    {
        QMimeData* data = m_panel->dragData();
        if (!data)
            return;
        // The drag takes ownership of the data. Only copying is offered, so a drop target cannot
        // ask for the media to be moved out of the inventory.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    }

private:
    const InventoryExplorerPanel* const m_panel;
};

} // namespace

struct InventoryExplorerPanel::Impl
{
    // The plain pointers here are not owned by Impl: the objects belong to the panel's Qt object
    // tree, which deletes them after Impl is gone.
    Oxa_InventoryModel* model = nullptr;
    QLineEdit* search = nullptr;
    QTreeView* view = nullptr;
    QSplitter* splitter = nullptr;
    QLabel* thumbnail = nullptr;
    QLabel* details = nullptr;
    QPushButton* rename = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* protect = nullptr;
    QTimer searchDelay;
    // Created without a parent, as the client wants; deleted with the panel.
    std::unique_ptr<Oxa_ThumbnailClient> thumbnails;
    // ID of the media whose picture was last asked for, empty while no row counts as selected. It
    // filters late pictures and also keeps the panel from reacting to its own announcements.
    QString wantedThumbnail;
};

InventoryExplorerPanel::InventoryExplorerPanel(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    setObjectName(QStringLiteral("m_inventoryExplorer"));
    d->model = new Oxa_InventoryModel(QStringLiteral("*"), nullptr, this);

    d->search = new QLineEdit(this);
    d->search->setObjectName(QStringLiteral("m_searchEdit"));
    d->search->setPlaceholderText(tr("Search ID or slug"));
    d->search->setClearButtonEnabled(true);
    d->searchDelay.setSingleShot(true);
    d->searchDelay.setInterval(250);
    // Every change restarts the single-shot timer, so a search runs only after 250 ms of quiet:
    // letters typed at 0, 100 and 200 ms give one search at 450 ms. qOverload picks the start()
    // that takes no interval and keeps the one set above.
    connect(d->search, &QLineEdit::textChanged, &d->searchDelay, qOverload<>(&QTimer::start));
    connect(&d->searchDelay, &QTimer::timeout, this, &InventoryExplorerPanel::searchChanged);

    d->view = new InventoryView(this);
    d->view->setObjectName(QStringLiteral("m_inventoryView"));
    d->view->setRootIsDecorated(false);
    // Lets the view measure one row for all, which keeps long lists quick; it holds only as long
    // as no row needs a height of its own.
    d->view->setUniformRowHeights(true);
    d->view->setAllColumnsShowFocus(true);
    d->view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->view->setDragEnabled(true);
    d->view->setDragDropMode(QAbstractItemView::DragOnly);
    // Has to come before the connections below: setModel creates the selection model they attach
    // to, and setting another model later would leave them on the old one.
    d->view->setModel(d->model);
    // A mouse press makes the row current before it selects it, the keyboard the other way round:
    // the buttons act on the current row once it is selected, so both changes count.
    connect(d->view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &InventoryExplorerPanel::selectionChanged);
    connect(d->view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &InventoryExplorerPanel::selectionChanged);
    // A reset (a search, the service coming back) clears the selection without telling the selection model's
    // listeners; the details must not go on showing what is gone.
    connect(d->model, &QAbstractItemModel::modelReset, this, &InventoryExplorerPanel::selectionChanged);
    // Media shown from elsewhere are selected here too.
    connect(dispatch::Oxa_ItemViewDispatcher::getInstance(), &dispatch::Oxa_ItemViewDispatcher::displayMediaItem, this,
            [this](const com::pelk::automation::framework::device::IAutomationDeviceMediaItem& media,
                   const com::pelk::automation::news::framework::AutomationID&) {
                // selectionChanged announces the selected media through this same hub, after
                // storing its ID in wantedThumbnail. The comparison stops that announcement from
                // coming back as a new selection, which would reduce a selection of several rows
                // to one.
                const QString id = media == xmog_null ? QString() : util::toQString(media.getObjectID());
                if (!id.isEmpty() && id != d->wantedThumbnail)
                    selectMedia(id);
            });
    // An item's media asked for from anywhere (a playlist row's menu) is selected here.
    connect(dispatch::Oxa_ItemViewDispatcher::getInstance(), &dispatch::Oxa_ItemViewDispatcher::displayInventory, this,
            [this](const com::pelk::automation::news::framework::playlist::IItem& item) {
                if (item != xmog_null)
                    selectMedia(util::toQString(item.getItemData().getObjID()));
            });

    d->thumbnail = new QLabel(this);
    d->thumbnail->setObjectName(QStringLiteral("m_thumbnail"));
    d->thumbnail->setFixedSize(kThumbnailWidth, kThumbnailHeight);
    d->thumbnail->setAlignment(Qt::AlignCenter);
    d->thumbnail->setFrameShape(QFrame::StyledPanel);
    d->details = new QLabel(this);
    d->details->setObjectName(QStringLiteral("m_details"));
    d->details->setWordWrap(true);
    d->details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    d->details->setTextInteractionFlags(Qt::TextSelectableByMouse);

    d->rename = new QPushButton(tr("&Rename..."), this);
    d->rename->setObjectName(QStringLiteral("m_renameButton"));
    d->remove = new QPushButton(tr("&Delete"), this);
    d->remove->setObjectName(QStringLiteral("m_deleteButton"));
    d->protect = new QPushButton(tr("&Protect"), this);
    d->protect->setObjectName(QStringLiteral("m_protectButton"));
    connect(d->rename, &QPushButton::clicked, this, &InventoryExplorerPanel::renameSelected);
    connect(d->remove, &QPushButton::clicked, this, &InventoryExplorerPanel::deleteSelected);
    connect(d->protect, &QPushButton::clicked, this, [this] {
        const int row = selectedRow();
        // The current row decides the direction for the whole selection: at level 0 every selected
        // row is to be protected, at level 2 every one is to be unprotected. The test mirrors the
        // one that sets the button's text in selectionChanged.
        protectSelected(row < 0 || d->model->getCompositeProtection(row) <= 0);
    });

    auto* detailBox = new QWidget(this);
    auto* detailLayout = new QVBoxLayout(detailBox);
    detailLayout->setContentsMargins(4, 0, 0, 0);
    detailLayout->addWidget(d->thumbnail);
    detailLayout->addWidget(d->details, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(d->rename);
    buttons->addWidget(d->remove);
    buttons->addWidget(d->protect);
    detailLayout->addLayout(buttons);

    d->splitter = new QSplitter(Qt::Horizontal, this);
    d->splitter->setObjectName(QStringLiteral("m_inventorySplitter"));
    // The view was created without a parent; adding it makes the splitter its owner.
    d->splitter->addWidget(d->view);
    d->splitter->addWidget(detailBox);
    // Extra width goes to the table, while the detail side keeps its size.
    d->splitter->setStretchFactor(0, 1);
    d->splitter->setStretchFactor(1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(d->search);
    layout->addWidget(d->splitter, 1);

    d->thumbnails = std::make_unique<Oxa_ThumbnailClient>();
    connect(d->thumbnails.get(), &Oxa_ThumbnailClient::receivedThumbnail, this, &InventoryExplorerPanel::showThumbnail);

    auto& options = Oxa_InventoryExplorerOptionsProvider::instance();
    // Changed options are told to whatever else shows the inventory.
    connect(&options, &Oxa_InventoryExplorerOptionsProvider::applyUpdatedOptions, this, [this] {
        applyOptions();
        dispatch::Oxa_ChannelGroupEventDispatcher::getInstance()->emitInventorySettingsChanged();
    });
    connect(&options, &Oxa_InventoryExplorerOptionsProvider::gatherOptions, this,
            &InventoryExplorerPanel::captureOptions);
    // Needs the splitter with both its children, as it restores their sizes.
    applyOptions();
    // No signal has come yet, so this call puts the buttons and texts into their state for no
    // selection.
    selectionChanged();
    // Comes last, so that whatever the model signals from here on finds the widgets and
    // connections in place.
    d->model->initialize();
}

// Defined here because unique_ptr can delete Impl only where the type is complete.
InventoryExplorerPanel::~InventoryExplorerPanel()
{
    // QObject would cut these connections only in its own destructor, after Impl is gone. Doing it
    // here keeps an options signal from reaching applyOptions or captureOptions in between.
    disconnect(&Oxa_InventoryExplorerOptionsProvider::instance(), nullptr, this, nullptr);
}

Oxa_InventoryModel* InventoryExplorerPanel::model() const
{
    return d->model;
}

QTreeView* InventoryExplorerPanel::view() const
{
    return d->view;
}

QLineEdit* InventoryExplorerPanel::searchBox() const
{
    return d->search;
}

QLabel* InventoryExplorerPanel::thumbnail() const
{
    return d->thumbnail;
}

QLabel* InventoryExplorerPanel::details() const
{
    return d->details;
}

// The caller owns the result. It is null when the model supplies no data, which startDrag takes as
// no drag at all.
QMimeData* InventoryExplorerPanel::dragData() const
{
    // Selected rows come in no dependable order. Sorting puts them in table order, and the loop
    // below relies on record i belonging to rows.at(i).
    QModelIndexList rows = d->view->selectionModel()->selectedRows(0);
    std::sort(rows.begin(), rows.end());
    QMimeData* data = d->model->mimeData(rows);
    if (!data)
        return data;
    // The inventory's records say what the media is; an item made of one also needs to know what to
    // play it on and for how long. The playlist keys for that are added here, one record per row.
    using namespace playlist;
    Oxa_NodeRecordList records = Oxa_RecordListCodec::decode(data->data(mime::INVENTORY_OBJECT));
    // With, say, three rows and two records there is no telling which record belongs to which row,
    // so the model's data goes out unchanged rather than with keys on the wrong media.
    if (records.size() != rows.size())
        return data;
    for (qsizetype i = 0; i < records.size(); ++i)
        addPlayoutKeys(rows.at(i).row(), records[i]);
    // Replaces the model's bytes under the same format; other formats in the data stay as they
    // are.
    data->setData(mime::INVENTORY_OBJECT, Oxa_RecordListCodec::encode(records));
    return data;
}

// Adds only the keys whose source is present. A missing group or channel does not prevent the
// duration from being added, and a missing duration leaves the channel keys in place.
void InventoryExplorerPanel::addPlayoutKeys(int row, playlist::Oxa_NodeRecord& record) const
{
    using namespace playlist;
    namespace channel = com::pelk::automation::news::framework::channel;
    const auto groupId = d->model->getChannelGroupID(row);
    if (groupId != xmog_null) {
        // Written before the group is looked up, so the record keeps the ID even when the provider
        // does not know the group.
        record.insert(key::CHANNEL_GROUP_ID, util::identifierText(groupId));
        const auto group = channel::ChannelGroupProvider::getInstance().getChannelGroup(groupId);
        const java::util::List channels = group == xmog_null ? java::util::List() : group.getChannels();
        if (channels != xmog_null && channels.size() > 0) {
            // The first channel in the group's order gives the name; an entry that is no IChannel
            // adds none.
            const auto first = channel::IChannel::dyna_cast(channels.get(0));
            if (first != xmog_null)
                record.insert(key::CHANNEL_NAME, util::toQString(first.getName()));
        }
    }
    const auto clip = com::pelk::automation::framework::device::VideoClip::dyna_cast(d->model->getMediaItem(row));
    // Media other than a VideoClip gets an empty interval here and leaves at the test below. That
    // test checks the interval before its two ends, so nothing is called on a null one.
    const auto limits = clip == xmog_null ? com::pelk::workgroup::media::timecode::TimecodeInterval() : clip.getLimits();
    if (limits == xmog_null || limits.getTcIn() == xmog_null || limits.getTcOut() == xmog_null)
        return;
    const auto tcIn = limits.getTcIn();
    // The out point itself is not counted: in at frame 100 and out at frame 350 give 250 frames.
    // Equal points give a duration of zero, which is still written; an out point before the in
    // point adds no key.
    const long long frames = limits.getTcOut().getFrames() - tcIn.getFrames();
    if (frames < 0)
        return;
    // The frame rate and drop-frame flag are the record's already: they come from the same timecode.
    const com::pelk::workgroup::media::timecode::Timecode duration(frames, tcIn.isDropFrame(), tcIn.getFrameRate());
    record.insert(key::ITEM_ED_DUR, util::toQString(duration.toString()));
}

// Looks through the rows the model holds at this moment and stops at the first match. When none
// matches, the selection stays as it was.
bool InventoryExplorerPanel::selectMedia(const QString& objectId)
{
    for (int row = 0; row < d->model->rowCount(); ++row) {
        const QModelIndex id = d->model->index(row, kIdColumn);
        if (id.data().toString() != objectId)
            continue;
        // Sets the current row and the selection in one call, since selectedRow wants both on the
        // same row. Any earlier selection is replaced.
        d->view->selectionModel()->setCurrentIndex(id.siblingAtColumn(0), QItemSelectionModel::ClearAndSelect
                                                                              | QItemSelectionModel::Rows);
        d->view->scrollTo(id);
        return true;
    }
    return false;
}

// Gives the row that is both current and selected, else -1. Ctrl-clicking a selected row deselects
// it but leaves it current, so the result is then -1 even if other rows are still selected.
int InventoryExplorerPanel::selectedRow() const
{
    const QModelIndex current = d->view->selectionModel()->currentIndex();
    return current.isValid() && d->view->selectionModel()->isRowSelected(current.row(), QModelIndex()) ? current.row()
                                                                                                       : -1;
}

void InventoryExplorerPanel::searchChanged()
{
    // Spaces around the text are dropped, so a search pasted with a trailing blank is the same as
    // one without.
    d->model->setSearchString(d->search->text().trimmed(), kSearchAllFields);
}

void InventoryExplorerPanel::selectionChanged()
{
    const int row = selectedRow();
    const bool any = row >= 0;
    // The empty ID is only a filler for the case without a row: each use in the button lines below
    // is guarded by any.
    const auto group = any ? d->model->getChannelGroupID(row) : Oxa_InventoryModel::AutomationID();
    d->rename->setEnabled(any && d->model->supportsRename(group));
    d->remove->setEnabled(any && d->model->supportsDelete(group));
    d->protect->setEnabled(any && d->model->supportsDeleteProtect(group));
    d->protect->setText(any && d->model->getCompositeProtection(row) > 0 ? tr("Un&protect") : tr("&Protect"));
    if (!any) {
        // A picture still on its way no longer matches after this, and selecting the same media
        // again asks for its picture anew.
        d->wantedThumbnail.clear();
        d->thumbnail->setPixmap(QPixmap());
        d->thumbnail->setText(tr("No media selected"));
        d->details->clear();
        return;
    }
    const auto cell = [this, row](int column, int role) { return d->model->index(row, column).data(role); };
    // The texts are escaped because the label shows rich text. Passing all five to one arg call
    // matters too: chained calls would take a "%3" inside a slug for a placeholder.
    d->details->setText(QStringLiteral("<b>%1</b> %2<br>%3<br>%4<br>%5")
                            .arg(cell(kIdColumn, Qt::DisplayRole).toString().toHtmlEscaped(),
                                 cell(kSlugColumn, Qt::DisplayRole).toString().toHtmlEscaped(),
                                 cell(Oxa_InventoryModel::StatusColumn, Oxa_InventoryModel::InfoTextRole).toString().toHtmlEscaped(),
                                 cell(Oxa_InventoryModel::StatusColumn, Oxa_InventoryModel::StateTextRole).toString().toHtmlEscaped(),
                                 cell(Oxa_InventoryModel::ProtectionColumn, Oxa_InventoryModel::StateTextRole).toString().toHtmlEscaped()));

    // The picture comes later; an older answer must not replace it. The same media asked again (its
    // row made current, then selected) keeps the request already under way.
    const QString wanted = cell(kIdColumn, Qt::EditRole).toString();
    // By now the buttons and details are already refreshed, so a repeated call for the same media
    // still updates them and skips only the announcement and the picture.
    if (wanted == d->wantedThumbnail)
        return;
    // Must be set before the announcement on the next line, because this panel listens to the hub
    // as well and knows its own media by this value.
    d->wantedThumbnail = wanted;
    dispatch::Oxa_ItemViewDispatcher::getInstance()->emitDisplayMediaItem(d->model->getMediaItem(row), group);
    d->thumbnail->setPixmap(QPixmap());
    d->thumbnail->setText(tr("Loading picture..."));
    auto media = d->model->getMediaItem(row);
    auto channelGroup =
        com::pelk::automation::news::framework::channel::ChannelGroupProvider::getInstance().getChannelGroup(group);
    // A CGInventoryItem has a request of its own that also takes a device list, passed here
    // without any device put into it.
    if (com::pelk::automation::framework::device::CGInventoryItem::dyna_cast(media) != xmog_null) {
        java::util::List everyDevice;
        d->thumbnails->requestCGInventoryThumbnail(media, everyDevice, channelGroup, kThumbnailWidth,
                                                   kThumbnailHeight);
    } else {
        d->thumbnails->requestThumbnail(media, channelGroup, kThumbnailWidth, kThumbnailHeight);
    }
}

void InventoryExplorerPanel::showThumbnail(const QPixmap& pixmap, const QString& itemID)
{
    // With A selected and then B, the picture of A may still arrive; its ID differs from the
    // wanted one, so it is dropped and no signal is sent.
    if (itemID != d->wantedThumbnail)
        return;
    if (pixmap.isNull()) {
        d->thumbnail->setPixmap(QPixmap());
        d->thumbnail->setText(tr("No picture"));
    } else {
        // Fits the picture inside the label without distorting it: 1920 x 1080 becomes 192 x 108,
        // while 640 x 480 becomes 144 x 108 and is centred.
        d->thumbnail->setPixmap(pixmap.scaled(d->thumbnail->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // Sent for an empty answer as well, so a listener learns that the request has ended either
    // way.
    Q_EMIT thumbnailShown(itemID);
}

// Works on the one row selectedRow gives, even when several are selected, unlike deleting and
// protecting.
void InventoryExplorerPanel::renameSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const auto group = d->model->getChannelGroupID(row);
    // Asked again here because the method is public and can be called without the button, whose
    // enabled state guards only clicks.
    if (!d->model->supportsRename(group))
        return;
    // Edit texts: display texts are cut short.
    const QString id = d->model->index(row, kIdColumn).data(Qt::EditRole).toString();
    const QString slug = d->model->index(row, kSlugColumn).data(Qt::EditRole).toString();
    dialog::Oxa_MediaItemMetadataEditor editor(tr("Rename %1").arg(id), this);
    editor.setID(id);
    editor.setSlug(slug);
    editor.supportRenameSlug(d->model->supportsRenameSlug(group));
    // The dialog runs its own event loop, so the table may change while it is open. The ID and
    // group were read beforehand and the row number is not used after this point.
    if (editor.exec() != QDialog::Accepted)
        return;
    // An emptied ID field keeps the old ID, so "A100" is then renamed to "A100" with only the slug
    // differing. The slug is passed on as entered, even when empty.
    const QString newId = editor.getID().isEmpty() ? id : editor.getID();
    d->model->renameItem(id, newId, editor.getSlug(), group);
}

// Takes every selected row, whether or not the current row is among them.
void InventoryExplorerPanel::deleteSelected()
{
    // Two parallel lists: the group at position i belongs to the ID at position i, so both must be
    // added to in the same pass.
    auto ids = java::util::ArrayList::create();
    auto groups = java::util::ArrayList::create();
    for (const QModelIndex& index : d->view->selectionModel()->selectedRows(kIdColumn)) {
        ids.add(pelk::oxa::ui::util::toJavaString(index.data(Qt::EditRole).toString()));
        groups.add(d->model->getChannelGroupID(index.row()));
    }
    // Without a selection the model is not called.
    if (!ids.isEmpty())
        d->model->deleteItems(ids, groups);
}

// One flag goes out for all selected rows, so a mixed selection is asked into a single state
// instead of each row being toggled.
void InventoryExplorerPanel::protectSelected(bool protect)
{
    auto ids = java::util::ArrayList::create();
    auto groups = java::util::ArrayList::create();
    for (const QModelIndex& index : d->view->selectionModel()->selectedRows(kIdColumn)) {
        ids.add(pelk::oxa::ui::util::toJavaString(index.data(Qt::EditRole).toString()));
        groups.add(d->model->getChannelGroupID(index.row()));
    }
    if (!ids.isEmpty())
        d->model->deleteProtectItems(ids, groups, protect);
}

void InventoryExplorerPanel::applyOptions()
{
    auto& options = Oxa_InventoryExplorerOptionsProvider::instance();
    options.columnHelper.applyOptionsToTreeView(d->view);
    // Without a stored font the empty QVariant yields a default QFont, which leaves the view with
    // the font it inherits.
    d->view->setFont(options.getOption(QStringLiteral("inventoryexplorer/font"), QVariant()).value<QFont>());
    base::options::SetSplitterSizes(
        d->splitter, options.getOption(QStringLiteral("inventoryexplorer/splittersizes"), QVariant()).toStringList());
    // The warning icon option is read at each repaint.
    d->view->viewport()->update();
}

// The counterpart of applyOptions, storing what the user can change in the panel itself: columns
// and splitter. The font is only read here, never written back.
void InventoryExplorerPanel::captureOptions()
{
    auto& options = Oxa_InventoryExplorerOptionsProvider::instance();
    options.columnHelper.captureOptionsFromTreeView(d->view);
    // The key must stay the same as the one applyOptions reads, or the sizes would not be
    // restored.
    options.setOption(QStringLiteral("inventoryexplorer/splittersizes"), base::options::CaptureSplitterSizes(d->splitter));
}
