#pragma once
// The one mechanism behind the options registries: creator functions by name, a later registration
// replacing an earlier one.

#include <QHash>
#include <QString>
#include <QStringList>

namespace pelk::oxa::ui::base::options::detail {

template <class Creator>
class CreatorRegistry
{
public:
    bool add(const QString& name, Creator creator)
    {
        m_creators.insert(name, creator);
        return true;
    }
    // Null for a name never registered.
    Creator find(const QString& name) const { return m_creators.value(name, nullptr); }
    bool contains(const QString& name) const { return m_creators.contains(name); }
    QStringList names() const { return m_creators.keys(); }

private:
    QHash<QString, Creator> m_creators;
};

} // namespace pelk::oxa::ui::base::options::detail
