/*
 * Builds actions whose identity and flags live in the QAction data value, and derives their
 * visibility from there. Because the free functions read that record and not the class, they also
 * work on a plain QAction. A refresh goes from update() through shouldBeVisibleImpl() to the
 * flags, and asks the diagnostics switch only for diagnostic actions.
 */
#include "action/Oxa_Action.h"

#include "action/Oxa_ActionData.h"
#include "action/Oxa_ActionOptionsEphemeral.h"
#include "util/Oxa_IconMap.h"
#include "util/Oxa_Resource.h"

namespace pelk::oxa::ui::action {
namespace {

util::Oxa_IconMap& actionIcons()
{
    // One icon map shared by all actions and never deleted; the resource path is read once, on
    // first use.
    static util::Oxa_IconMap* icons =
        new util::Oxa_IconMap(Oxa_Resource::getResourcePath() + QLatin1String("pelk_oxa_ui_actions"));
    return *icons;
}

Oxa_ActionData recordOf(const QAction* action)
{
    return action ? Oxa_ActionData::fromVariant(action->data()) : Oxa_ActionData();
}

} // namespace

Oxa_Action::Oxa_Action(const std::string& id, const QString& name, const QString& text, const QString& toolTip,
                       long flags)
    : QAction(text, nullptr)
{
    // An ID such as "edit::copy" gives "edit/copy.png".
    const QString iconName = QString::fromStdString(id).replace(QLatin1String("::"), QLatin1String("/"))
                             + QLatin1String(".png");
    const QIcon icon = actionIcons().getIcon(iconName);
    if (!icon.isNull())
        setIcon(icon);
    setData(Oxa_ActionData(id, name, flags).toVariant());
    if (!toolTip.isEmpty())
        setToolTip(toolTip);
    // Such an action starts hidden even if diagnostics are being shown at that moment; the next
    // update() corrects it.
    if (flags & Oxa_ActionData::DIAGNOSTIC) {
        setText(QStringLiteral("Diagnostic: %1").arg(text));
        setVisible(false);
    }
}

void Oxa_Action::update()
{
    setVisible(shouldBeVisible());
    setEnabled(shouldBeEnabled());
}

bool Oxa_Action::shouldBeVisible() const
{
    return shouldBeVisibleImpl(this);
}

bool Oxa_Action::shouldBeEnabled() const
{
    return true;
}

QString getOxaActionName(const QAction* action)
{
    const Oxa_ActionData record = recordOf(action);
    return record.isValid() ? record.getName() : QString();
}

QString getOxaActionNameForDiagnostics(const QAction* action)
{
    if (!action)
        return QString();
    const QString name = getOxaActionName(action);
    return name.isEmpty() ? action->text() : name;
}

long getOxaActionFlags(const QAction* action)
{
    Q_ASSERT(action);
    const Oxa_ActionData record = recordOf(action);
    return record.isValid() ? record.getFlags() : 0;
}

bool shouldBeVisibleImpl(const QAction* action)
{
    // Only bit 0 is tested: flags 5 count as diagnostic, flags 4 do not. An action without a
    // record has flags 0 and so counts as visible.
    if (!(getOxaActionFlags(action) & Oxa_ActionData::DIAGNOSTIC))
        return true;
    return Oxa_ActionOptionsEphemeral::instance()->shouldShowDiagnosticActions();
}

void update(QAction* action)
{
    if (auto* oxaAction = qobject_cast<Oxa_Action*>(action)) {
        oxaAction->update();
        return;
    }
    // The enabled state of a foreign action is left alone, as it has no shouldBeEnabled() to ask.
    action->setVisible(shouldBeVisibleImpl(action));
}

} // namespace pelk::oxa::ui::action
