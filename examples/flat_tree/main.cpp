// Showing a tree flat: a rundown of stories and items as one list, edits in either model seen in the
// other. The proxy shares ownership of its source.
#include "base/Oxa_FlattenProxyModel.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>

#include <boost/make_shared.hpp>

#include <cstdio>

using pelk::oxa::ui::base::Oxa_FlattenProxyModel;

namespace {

QString rows(const QAbstractItemModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, 0).data().toString();
    return out.join(QLatin1Char(','));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    auto rundown = boost::make_shared<QStandardItemModel>();
    for (const char* storyName : {"Headlines", "Weather"}) {
        auto* story = new QStandardItem(QString::fromLatin1(storyName));
        for (int i = 1; i <= 2; ++i)
            story->appendRow(new QStandardItem(QStringLiteral("%1 clip %2").arg(story->text()).arg(i)));
        rundown->appendRow(story);
    }

    Oxa_FlattenProxyModel flat(rundown);
    QTableView view;
    view.setModel(&flat);
    std::printf("flat: %s\n", qPrintable(rows(flat)));

    // A clip added to the source appears at its place in pre-order.
    rundown->item(0)->appendRow(new QStandardItem(QStringLiteral("Headlines clip 3")));
    // An edit through the flat list reaches the source node.
    flat.setData(flat.index(5, 0), QStringLiteral("Forecast"));
    std::printf("after edits: %s\n", qPrintable(rows(flat)));

    const QModelIndex forecast = flat.mapToSource(flat.index(5, 0));
    const bool ok = flat.rowCount() == 7 && flat.index(3, 0).data().toString() == QLatin1String("Headlines clip 3")
                    && forecast.parent() == rundown->index(1, 0) && forecast.row() == 0;
    return ok ? 0 : 1;
}
