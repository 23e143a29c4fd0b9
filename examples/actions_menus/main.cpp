// Registering a module's actions once, under stable identifiers, and building menus from lists of
// those identifiers. Diagnostic actions stay hidden until diagnostics are shown.
#include "action/Oxa_Action.h"
#include "action/Oxa_ActionMenuFactory.h"
#include "action/Oxa_ActionOptionsEphemeral.h"
#include "action/Oxa_ActionStore.h"

#include <QApplication>
#include <QMenu>

#include <cstdio>

using namespace pelk::oxa::ui::action;

namespace {

// The module's actions: created once, parented to something that outlives every menu showing them.
void registerNotesActions(QObject* owner)
{
    struct Spec
    {
        const char* id;
        const char* name;
        const char* text;
        long flags;
    };
    const Spec specs[] = {
        {"notes.new", "Notes.New", "New Note", 0},
        {"notes.delete", "Notes.Delete", "Delete Note", 0},
        {"notes.dump", "Notes.Diagnostics.Dump", "Dump Notes", Oxa_ActionData::DIAGNOSTIC},
    };
    for (const Spec& s : specs) {
        auto* action = new Oxa_Action(s.id, QString::fromLatin1(s.name), QString::fromLatin1(s.text),
                                      QString::fromLatin1(s.text), s.flags);
        action->setParent(owner);
        // The store refuses a second action under the same identifier with std::invalid_argument.
        Oxa_ActionStore::getInstance()->add(action);
    }
}

QString menuText(const QMenu& menu)
{
    QStringList out;
    const auto actions = menu.actions();
    for (QAction* a : actions)
        out << (a->isSeparator() ? QStringLiteral("|") : a->text()) + (a->isVisible() ? QString() : QStringLiteral("(hidden)"));
    return out.join(QLatin1Char(' '));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QObject owner;
    registerNotesActions(&owner);

    // A menu is a list of identifiers; unknown ones are skipped, so a menu may name optional actions.
    QMenu menu;
    Oxa_ActionMenuFactory().addActions(&menu, {"notes.new", "notes.delete", Oxa_ActionMenuFactory::DIAGNOSTICS_SEPARATOR,
                                              "notes.dump", "notes.not-installed"});
    Oxa_ActionStore::getInstance()->updateActions();
    std::printf("menu: %s\n", qPrintable(menuText(menu)));
    const bool hiddenAtFirst = !Oxa_ActionStore::getInstance()->getAction("notes.dump")->isVisible();

    // The diagnostic switch shows them for a while; the store refreshes every action's visibility.
    Oxa_ActionOptionsEphemeral::instance()->showDiagnosticActions(60000);
    Oxa_ActionStore::getInstance()->updateActions();
    std::printf("with diagnostics: %s\n", qPrintable(menuText(menu)));
    const bool shownLater = Oxa_ActionStore::getInstance()->getAction("notes.dump")->isVisible();

    return menu.actions().size() == 4 && hiddenAtFirst && shownLater ? 0 : 1;
}
