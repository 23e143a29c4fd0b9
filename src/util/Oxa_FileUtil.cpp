#include "util/Oxa_FileUtil.h"

#include <QDir>
#include <QFileInfo>

namespace pelk::oxa::ui::util {

QString Oxa_FileUtil::s_lastUsedDirectory;

QString Oxa_FileUtil::lastUsedDirectory()
{
    if (s_lastUsedDirectory.isEmpty())
        s_lastUsedDirectory = QDir::home().absolutePath();
    return s_lastUsedDirectory;
}

QString Oxa_FileUtil::lastUsedDirectory(QString fileName)
{
    return QDir(lastUsedDirectory()).absoluteFilePath(fileName);
}

void Oxa_FileUtil::setLastUsedDirectory(QString path)
{
    const QFileInfo info(path);
    s_lastUsedDirectory = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

} // namespace pelk::oxa::ui::util
