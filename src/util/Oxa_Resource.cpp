#include "util/Oxa_Resource.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

namespace {
// Null until the application sets it; made on first use, so no other static's start-up depends on it.
QString& resourcePath()
{
    static QString path;
    return path;
}
Q_LOGGING_CATEGORY(lcResource, "pelk.oxa.ui.resource")

// Where the library's own images are compiled in, laid out as under the resource path.
constexpr QLatin1String kCompiledIn(":/pelk_oxa_ui_infrastructure/");
} // namespace

QString Oxa_Resource::getResourcePath()
{
    return resourcePath();
}

void Oxa_Resource::setResourcePath(const QString& path)
{
    resourcePath() = path;
}

QString Oxa_Resource::locate(const QString& path)
{
    if (QFileInfo(path).isFile())
        return path;
    const QString base = resourcePath();
    const QString relative = base.isEmpty() || !path.startsWith(base) ? path : path.mid(base.size());
    const QString compiledIn = kCompiledIn + relative;
    if (!relative.startsWith(QLatin1Char('/')) && QFileInfo(compiledIn).isFile())
        return compiledIn;
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker lock(&mutex);
    if (!told.contains(path)) {
        told.insert(path);
        qCWarning(lcResource).noquote() << "image not found under the resource path nor in the library:" << path;
    }
    return path;
}
