#include "PreferencesDialog.h"

#include "WorkstationStartup.h"

#include "base/options/Oxa_AbstractOptionsPanel.h"
#include "base/options/Oxa_OptionsCoordinator.h"
#include "base/options/Oxa_OptionsPanelProviderFactory.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMap>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace pelk::oxa::ui::base::options;

struct PreferencesDialog::Impl
{
    QTreeWidget* tree = nullptr;
    QStackedWidget* stack = nullptr;
    QList<Oxa_AbstractOptionsPanel*> pages;
    QMap<QString, QTreeWidgetItem*> nodes; // by path

    QTreeWidgetItem* node(const QString& path)
    {
        if (QTreeWidgetItem* found = nodes.value(path))
            return found;
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        QTreeWidgetItem* parent = slash < 0 ? nullptr : node(path.left(slash));
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, path.mid(slash + 1));
        item->setData(0, Qt::UserRole, -1);
        nodes.insert(path, item);
        return item;
    }
};

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent), d(std::make_unique<Impl>())
{
    setWindowTitle(tr("Preferences"));
    resize(700, 460);
    d->tree = new QTreeWidget(this);
    d->tree->setObjectName(QStringLiteral("m_pageTree"));
    d->tree->setHeaderHidden(true);
    d->tree->setMaximumWidth(200);
    d->stack = new QStackedWidget(this);

    // The calling order of the panel registries: create each provider, take its pages, drop it.
    for (const QString& name : Oxa_OptionsPanelProviderFactory::registeredIds()) {
        std::unique_ptr<Oxa_AbstractOptionsPanelProvider> provider(Oxa_OptionsPanelProviderFactory::createProvider(name));
        if (!provider)
            continue;
        for (const Oxa_OptionsPanelRegistrationInfo& info : provider->registerPanels()) {
            Oxa_AbstractOptionsPanel* page = info.creator();
            d->pages.append(page);
            const int index = d->stack->addWidget(page);
            d->node(info.pagePath)->setData(0, Qt::UserRole, index);
        }
    }
    d->tree->sortItems(0, Qt::AscendingOrder);
    d->tree->expandAll();
    for (Oxa_AbstractOptionsPanel* page : d->pages)
        page->fromStore();

    connect(d->tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // A category shows its first page.
        while (item && item->data(0, Qt::UserRole).toInt() < 0 && item->childCount())
            item = item->child(0);
        if (item && item->data(0, Qt::UserRole).toInt() >= 0)
            d->stack->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });
    if (d->tree->topLevelItemCount())
        d->tree->setCurrentItem(d->tree->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(d->tree);
    row->addWidget(d->stack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

PreferencesDialog::~PreferencesDialog() = default;

QList<Oxa_AbstractOptionsPanel*> PreferencesDialog::pages() const
{
    return d->pages;
}

bool PreferencesDialog::selectPage(const QString& path)
{
    QTreeWidgetItem* item = d->nodes.value(path);
    if (!item)
        return false;
    d->tree->setCurrentItem(item);
    return true;
}

void PreferencesDialog::accept()
{
    for (Oxa_AbstractOptionsPanel* page : d->pages)
        page->toStore();
    auto& coordinator = Oxa_OptionsCoordinator::instance();
    coordinator.notifyProvidersOfChanges();
    WorkstationStartup::saveOptions(); // a failed save raises an alert
    QDialog::accept();
}
