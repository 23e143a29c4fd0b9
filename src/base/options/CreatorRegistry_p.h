#pragma once
// The one mechanism behind the options registries: creator functions by name, a later registration
// replacing an earlier one. Private to the library: the registries' headers hold the plain hash.

#include <QHash>
#include <QString>

namespace pelk::oxa::ui::base::options::detail {

// Replaces any creator under the name; always true.
template <class Creator>
bool addCreator(QHash<QString, Creator>& creators, const QString& name, Creator creator)
{
    creators.insert(name, creator);
    return true;
}

// Null for a name never registered.
template <class Creator>
Creator findCreator(const QHash<QString, Creator>& creators, const QString& name)
{
    return creators.value(name, nullptr);
}

} // namespace pelk::oxa::ui::base::options::detail
