/*
 * Collects the option pages of the registered panel providers into a stack, and gives each page
 * path a node in a tree whose items carry the page's stack index. Selecting a node, by click or
 * through selectPage, ends in one slot that turns the stack. Settings go from the store to the
 * controls when the dialog is built and back again in apply, which OK reaches through accept.
 * Cancel stores nothing, so edits live in the controls alone until then.
 */
#include "PreferencesDialog.h"

#include "WorkstationStartup.h"

#include "base/options/Oxa_AbstractOptionsPanel.h"
#include "base/options/Oxa_AbstractOptionsProvider.h"
#include "base/options/Oxa_IOptionsStore.h"
#include "base/options/Oxa_OptionsCoordinator.h"
#include "base/options/Oxa_OptionsPanelProviderFactory.h"
#include "base/options/Oxa_OptionsProviderFactory.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace pelk::oxa::ui::base::options;

namespace {

// A provider's options held aside while the provider is put on its defaults.
class HeldOptions : public Oxa_IOptionsStore
{
public:
    // A key the provider did not store comes back as the caller's default.
    QVariant getOption(QString key, QVariant defaultValue) override { return m_values.value(key, defaultValue); }
    void setOption(QString key, QVariant value) override { m_values.insert(key, value); }
    void setOptions(Oxa_OptionsHash) override {}

private:
    Oxa_OptionsHash m_values;
};

} // namespace

struct PreferencesDialog::Impl
{
    QTreeWidget* tree = nullptr;
    QStackedWidget* stack = nullptr;
    QList<Oxa_AbstractOptionsPanel*> pages;
    QMap<QString, QTreeWidgetItem*> nodes; // by path

    // Finds or makes the item for a path, making missing parents first by recursion.
    // "Channel/Appearance" has its last slash at 7, so node("Channel") gives the parent and
    // "Appearance" the text; a path without a slash becomes a top-level item.
    QTreeWidgetItem* node(const QString& path)
    {
        if (QTreeWidgetItem* found = nodes.value(path))
            return found;
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        QTreeWidgetItem* parent = slash < 0 ? nullptr : node(path.left(slash));
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, path.mid(slash + 1));
        // -1 marks a category without a page of its own; the constructor overwrites it when a page
        // has this path.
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
            // The stack takes ownership of the page, so the pages outlive the provider dropped at
            // the end of this round; d->pages holds plain pointers.
            const int index = d->stack->addWidget(page);
            d->node(info.pagePath)->setData(0, Qt::UserRole, index);
        }
    }
    // Items carry their stack index, so sorting the tree does not upset which page they show.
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
    // Done after the connect, so that the first selection already turns the stack.
    if (d->tree->topLevelItemCount())
        d->tree->setCurrentItem(d->tree->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel
                                             | QDialogButtonBox::RestoreDefaults,
                                         this);
    // QDialog::accept is virtual, so OK arrives in the override below, which applies first.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &PreferencesDialog::apply);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &PreferencesDialog::restoreDefaults);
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

Oxa_AbstractOptionsPanel* PreferencesDialog::currentPage() const
{
    // An empty stack has no current widget, and the cast then gives null, which restoreDefaults
    // checks for.
    return dynamic_cast<Oxa_AbstractOptionsPanel*>(d->stack->currentWidget());
}

void PreferencesDialog::apply()
{
    auto& coordinator = Oxa_OptionsCoordinator::instance();
    // The views' layouts first, so that announcing the change does not put them back where they were.
    coordinator.captureOptions();
    for (Oxa_AbstractOptionsPanel* page : d->pages)
        page->toStore();
    // After all pages have stored, so that providers read the complete new settings rather than a
    // mix.
    coordinator.notifyProvidersOfChanges();
    WorkstationStartup::saveOptions(); // a failed save raises an alert
}

// The shown page's controls go to their defaults; nothing changes until OK or Apply, and the provider's
// other options (a view's columns) are not touched even then.
void PreferencesDialog::restoreDefaults()
{
    Oxa_AbstractOptionsPanel* page = currentPage();
    Oxa_AbstractOptionsProvider* provider = page ? Oxa_OptionsProviderFactory::getProvider(page->getModuleName())
                                                 : nullptr;
    if (!provider)
        return;
    HeldOptions held;
    provider->toStore(held);
    // The defaults are live just long enough for the page to read them; the held options then go
    // back, so the order of these three calls matters.
    provider->restoreDefaults();
    page->fromStore();
    provider->fromStore(held);
}

void PreferencesDialog::accept()
{
    apply();
    QDialog::accept();
}
