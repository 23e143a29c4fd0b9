#include "util/Oxa_FileUtil.h"

#include <QDir>
#include <QFileInfo>

namespace pelk::oxa::ui::util {

namespace {
// Empty until first asked for or set; made on first use, so no other static's start-up depends on it.
QString& lastUsed()
{
    static QString directory;
    return directory;
}
} // namespace

QString Oxa_FileUtil::lastUsedDirectory()
{
    QString& directory = lastUsed();
    if (directory.isEmpty())
        directory = QDir::home().absolutePath();
    return directory;
}

QString Oxa_FileUtil::lastUsedDirectory(QString fileName)
{
    return QDir(lastUsedDirectory()).absoluteFilePath(fileName);
}

void Oxa_FileUtil::setLastUsedDirectory(QString path)
{
    const QFileInfo info(path);
    lastUsed() = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

} // namespace pelk::oxa::ui::util
