#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace pelk::oxa::ui::util {

/// Reading and writing files whose paths others may control (the options file, the log file, a
/// screenshot). The program only ever reads, appends to or replaces regular files: a path that is,
/// or leads to, a directory, device, FIFO or socket is refused, and so is a symbolic link unless it
/// leads to an existing regular file of the user's own. Nothing here blocks on a FIFO.
class OXA_UI_EXPORT Oxa_SafeFile
{
    Q_DECLARE_TR_FUNCTIONS(pelk::oxa::ui::util::Oxa_SafeFile)

public:
    /// What a path names, as far as writing to it goes.
    struct Target
    {
        bool allowed = false;
        bool exists = false;  // the file (or the link's target) is there
        QString filePath;     // the file to write: the path itself, or where its link leads
        QString errorString;  // why it is refused (translated); empty when allowed
    };

    static Target checkTarget(const QString& path);

    /// Reads the whole regular file at path (a missing file reads as empty, with *exists false).
    /// False, with the reason in *errorString, when the path is refused, unreadable, or longer than
    /// maxBytes.
    static bool readAll(const QString& path, qint64 maxBytes, QByteArray* contents, bool* exists,
                        QString* errorString);

    /// Replaces the file at path with bytes, all or nothing: written to a new file beside it, flushed
    /// to disk, then renamed over it, so a failure leaves the old file as it was. A link is written
    /// through to where it leads; a missing folder is made. An existing file keeps its permissions and
    /// is not replaced when it has none to be written; a new one gets newFileMode (less the umask).
    /// False, with the reason in *errorString, when the path is refused or any step fails.
    static bool replace(const QString& path, const QByteArray& bytes, QString* errorString,
                        int newFileMode = 0666);
};

} // namespace pelk::oxa::ui::util
