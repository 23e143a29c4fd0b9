/*
 * Shows the item or media last announced through the item view hub. Two connections write to the
 * same label, so the newer announcement replaces the older whichever kind it was, and a null one
 * leaves the text as it is.
 */
#include "ItemDetailsView.h"

#include "dispatch/Oxa_ItemViewDispatcher.h"
#include "playlist/CppItemTransportStatus.h"
#include "util/Oxa_JavaString.h"

#include "com/pelk/automation/framework/device/Device.h"

using namespace pelk::oxa::ui;
namespace pl = com::pelk::automation::news::framework::playlist;

namespace {

// The label shows rich text, so an angle bracket in a slug would otherwise be read as markup.
QString escaped(const java::lang::String& s)
{
    return util::toQString(s).toHtmlEscaped();
}

} // namespace

ItemDetailsView::ItemDetailsView(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("m_itemDetails"));
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setText(tr("No item shown"));
    auto* hub = dispatch::Oxa_ItemViewDispatcher::getInstance();
    // Passing this as the context ends the connection when the label is destroyed.
    connect(hub, &dispatch::Oxa_ItemViewDispatcher::displayItem, this, [this](const pl::IItem& item) {
        if (item == xmog_null)
            return;
        const pl::IItemData data = item.getItemData();
        const auto duration = data.getItemEdDur();
        // Duration and status may both be null: a missing duration is shown as empty text, a
        // missing status as the text for value 1.
        const auto status = item.getTransportStatus();
        setText(tr("<b>%1</b><br>Channel: %2<br>Duration: %3<br>Status: %4<br>Media: %5")
                    .arg(escaped(data.getItemSlug()), escaped(data.getItemChannel()),
                         duration == xmog_null ? QString() : escaped(duration.toString()),
                         playlist::CppItemTransportStatus::toLocalizedString(
                             playlist::CppItemTransportStatus::Value(status == xmog_null ? 1 : status.getValue())),
                         escaped(data.getObjID())));
    });
    connect(hub, &dispatch::Oxa_ItemViewDispatcher::displayMediaItem, this,
            [this](const com::pelk::automation::framework::device::IAutomationDeviceMediaItem& media,
                   const com::pelk::automation::news::framework::AutomationID&) {
                if (media == xmog_null)
                    return;
                // Replaces the whole text, so no channel, duration or status of an earlier item
                // remains beside the media.
                setText(tr("<b>%1</b><br>Media: %2").arg(escaped(media.getSlug()), escaped(media.getObjectID())));
            });
}
