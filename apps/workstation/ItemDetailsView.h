#pragma once

#include <QLabel>

// What the item view hub was last asked to show: a playlist item (slug, channel, duration, status,
// media) or a media item of the inventory (its ID and slug). It listens to the hub only, so whatever
// announces an item or media there is shown, from whichever view.
class ItemDetailsView : public QLabel
{
    Q_OBJECT

public:
    explicit ItemDetailsView(QWidget* parent = nullptr);
};
