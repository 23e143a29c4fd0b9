/*
 * Turns the station's output names into the choices of a combo box. gpoNames() asks the framework
 * settings with selectors 1, 0, 0 or 0, 1, 0 and converts the list to Qt strings; fillGPOCombo()
 * shows that list and makes a stored name current.
 */
#include "dialog/Oxa_GPONames_p.h"

#include "com/pelk/automation/news/framework/settings/GPISettingsFactory.h"
#include "util/Oxa_JavaString.h"

#include <QComboBox>

namespace pelk::oxa::ui::dialog {

namespace settings = com::pelk::automation::news::framework::settings;

QStringList gpoNames(GPOSelection selection)
{
    constexpr int f = xmog_default_flags;
    const bool group = selection == GPOSelection::GroupOutputs;
    const java::util::List list =
        settings::GPISettingsFactory::getSettings(nullptr, f).getGpoNames(group ? 1 : 0, group ? 0 : 1, 0, nullptr, f);
    QStringList names{QString()};
    if (list == xmog_null)
        return names;
    for (auto it = list.iterator(nullptr, f); it.hasNext(nullptr, f);)
        names.append(util::toQString(java::lang::String::dyna_cast(it.next(nullptr, f))));
    return names;
}

void fillGPOCombo(QComboBox* combo, const QStringList& names, const QString& current)
{
    combo->insertItems(0, names);
    const int found = static_cast<int>(names.indexOf(current));
    // indexOf() gives -1 for a name the list lacks, and index -1 would leave the box with nothing
    // current, so 0 takes its place.
    combo->setCurrentIndex(found < 0 ? 0 : found);
}

} // namespace pelk::oxa::ui::dialog
