#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>

namespace pelk::oxa::ui::util {

/// Reading and writing files whose paths others may control (the options file, the log file, a
/// screenshot, the station settings). The program only ever reads, appends to or replaces regular
/// files: a path that is, or leads to, a directory, device, FIFO or socket is refused, and so is a
/// symbolic link unless the link is the user's (or root's) own and leads to an existing regular
/// file of the user's own. Nothing here blocks on a FIFO. Every file is opened once and what was
/// opened is checked, so a path swapped after the check leads nowhere else.
class OXA_UI_EXPORT Oxa_SafeFile
{
    Q_DECLARE_TR_FUNCTIONS(pelk::oxa::ui::util::Oxa_SafeFile)

public:
    /// What a path names, as far as writing to it goes.
    struct Target
    {
        bool allowed = false; ///< the path may be written
        bool exists = false;  ///< the file (or the link's target) is there
        QString filePath;     ///< the file to write: the path itself, or where its link leads
        QString errorString;  ///< why it is refused (translated); empty when allowed
    };

    /// Which files a read accepts.
    enum class Readers
    {
        Anyone,   ///< any regular file the path may name
        OwnerOnly ///< a file of the user's (or root's) that neither group nor others may write
    };

    /// Whether a missing folder of the file is made.
    enum class Folder
    {
        MakeMissing, ///< folders on the way are made
        MustExist    ///< the folder was there before: gone now, the write is refused rather than the folder remade
    };

    /// Whether \a path may be written and which file that would be. Looks only; for the decision of a
    /// write, use the writing calls, which check what they opened.
    static Target checkTarget(const QString& path);

    /// Reads the whole regular file at path (a missing file reads as empty, with *exists false).
    /// False, with the reason in *errorString, when the path is refused, unreadable, longer than
    /// maxBytes, or not a file that readers accepts.
    static bool readAll(const QString& path, qint64 maxBytes, QByteArray* contents, bool* exists,
                        QString* errorString, Readers readers = Readers::Anyone);

    /// Opens the regular file at path for appending (made with newFileMode when missing) and returns
    /// its descriptor, which the caller closes; -1, with the reason in *errorString, when refused.
    static int openForAppend(const QString& path, QString* errorString, int newFileMode = 0600);

    /// Replaces the file at path with bytes, all or nothing: written to a new file beside it, flushed
    /// to disk, then renamed over it, so a failure leaves the old file as it was. A link is written
    /// through to where it leads. The folder is opened once and every step works inside it. An
    /// existing file keeps its permissions and is not replaced when it has none to be written; a new
    /// one gets newFileMode (less the umask) from its creation on.
    /// False, with the reason in *errorString, when the path is refused or any step fails.
    static bool replace(const QString& path, const QByteArray& bytes, QString* errorString,
                        int newFileMode = 0666, Folder folder = Folder::MakeMissing);

    /// Test seam: called with the name of each step of replace() and openForAppend() ("checked",
    /// "written"), so a test can swap what the path names at that moment. Null: nothing is called.
    static void setStepHookForTesting(std::function<void(const char* step)> hook);
};

} // namespace pelk::oxa::ui::util
