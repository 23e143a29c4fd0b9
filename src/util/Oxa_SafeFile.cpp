/*
 * Checks, reads, appends to and replaces files, refusing anything that is not a regular file with
 * a translated reason. checkTarget() examines the path first and resolves a permitted link;
 * readAll(), openForAppend() and replace() go on with the filePath it returns and test again what
 * they find there, since the file system may change in between. Both writing operations reach the
 * file through openFolder(), which pins the folder with one descriptor. replace() builds the new
 * contents in a temporary file and renames it over the target late, so a failure before the rename
 * leaves the old contents in place.
 */
#include "util/Oxa_SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelk::oxa::ui::util {
namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// An open descriptor that closes itself.
struct Descriptor
{
    // A negative value means nothing is held, and the destructor then closes nothing.
    int fd = -1;
    explicit Descriptor(int d) : fd(d) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Gives up ownership, so the caller has to close the result. openForAppend() passes its
    // descriptor out this way, and replace() uses it to see what close() returns.
    int release()
    {
        const int d = fd;
        fd = -1;
        return d;
    }
};

// write() may take fewer bytes than asked for, so the loop advances by what was taken: if 4096 of
// 10000 bytes go out, the next call starts at offset 4096 with 5904 left. An interrupted call is
// repeated; after another error errno still holds the cause for the caller.
bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

// Why a file of this mode cannot be used; empty for a regular file.
static QString refusalOf(mode_t mode, const QString& path)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return Oxa_SafeFile::tr("%1 is a directory, not a file.").arg(shown(path));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Oxa_SafeFile::tr("%1 is a device, not a regular file.").arg(shown(path));
    if (S_ISFIFO(mode))
        return Oxa_SafeFile::tr("%1 is a named pipe (FIFO), not a regular file.").arg(shown(path));
    if (S_ISSOCK(mode))
        return Oxa_SafeFile::tr("%1 is a socket, not a regular file.").arg(shown(path));
    // The fallback keeps the text non-empty for every other type, which matters because
    // checkTarget() reads an empty text as permission.
    return Oxa_SafeFile::tr("%1 is not a regular file.").arg(shown(path));
}

// There are three outcomes: refused with errorString set, allowed with nothing there yet, or
// allowed with an existing regular file. Only the allowed ones set filePath.
Oxa_SafeFile::Target Oxa_SafeFile::checkTarget(const QString& path)
{
    Target target;
    if (path.isEmpty()) {
        target.errorString = tr("No file name given.");
        return target;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat st{};
    // lstat() describes a link itself; stat() would follow it and hide that there is one.
    if (::lstat(name.constData(), &st) != 0) {
        // A missing file is allowed so that the writers can create it. A missing folder gives
        // ENOENT as well and passes here; openFolder() deals with it later.
        if (errno == ENOENT) {
            target.allowed = true;
            target.filePath = path;
            return target;
        }
        target.errorString = tr("%1 cannot be used: %2.").arg(shown(path), systemError(errno));
        return target;
    }
    if (S_ISLNK(st.st_mode)) {
        // The rule the kernel's protected links apply in sticky folders: a link of someone else's is
        // not followed, whatever it leads to.
        if (st.st_uid != ::geteuid() && st.st_uid != 0) {
            target.errorString = tr("%1 is a link that belongs to another user.").arg(shown(path));
            return target;
        }
        // stat() follows the link to its end, so type and owner below are those of the final file.
        // A dangling link is refused, not used to create its target.
        struct stat to{};
        if (::stat(name.constData(), &to) != 0) {
            target.errorString = errno == ENOENT
                                     ? tr("%1 is a link to a file that does not exist.").arg(shown(path))
                                     : tr("%1 cannot be used: %2.").arg(shown(path), systemError(errno));
            return target;
        }
        const QString resolved = QFileInfo(path).canonicalFilePath();
        if (!S_ISREG(to.st_mode)) {
            target.errorString = tr("%1 is a link to %2, which is not a regular file.").arg(shown(path), shown(resolved));
            return target;
        }
        // Stricter than the test of the link: a link owned by root is followed, but a target owned
        // by root is refused unless the process runs as root itself.
        if (to.st_uid != ::geteuid()) {
            target.errorString = tr("%1 is a link to %2, which belongs to another user.").arg(shown(path), shown(resolved));
            return target;
        }
        target.allowed = true;
        target.exists = true;
        // With the resolved path, replace() renames over the real file and leaves the link
        // standing, and the opens with O_NOFOLLOW do not trip over the permitted link.
        target.filePath = resolved;
        return target;
    }
    target.errorString = refusalOf(st.st_mode, path);
    target.allowed = target.errorString.isEmpty();
    target.exists = target.allowed;
    if (target.allowed)
        target.filePath = path;
    return target;
}

// A missing file is a success with *exists false and empty contents; false is returned only with
// errorString set. The outputs are cleared first and filled at the very end, so a read that fails
// halfway hands out no partial bytes.
bool Oxa_SafeFile::readAll(const QString& path, qint64 maxBytes, QByteArray* contents, bool* exists,
                           QString* errorString, Readers readers)
{
    contents->clear();
    *exists = false;
    const Target target = checkTarget(path);
    if (!target.allowed) {
        *errorString = target.errorString;
        return false;
    }
    if (!target.exists)
        return true;
    // Non-blocking and without following a last link, so a FIFO or link put in place since the check
    // neither blocks nor leads elsewhere; what was opened is checked again.
    Descriptor file(::open(QFile::encodeName(target.filePath).constData(),
                           O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (file.fd < 0) {
        // A file removed between the check and the open counts as missing, just as if the check
        // had not found it.
        if (errno == ENOENT)
            return true;
        *errorString = tr("%1 cannot be read: %2.").arg(shown(path), systemError(errno));
        return false;
    }
    struct stat st{};
    if (::fstat(file.fd, &st) != 0) {
        *errorString = tr("%1 cannot be read: %2.").arg(shown(path), systemError(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *errorString = refusalOf(st.st_mode, path);
        return false;
    }
    // Despite its name, OwnerOnly is about who can write the file, not who can read it. Mode 0644
    // passes and 0664 is refused for its group write bit; the owner must be the effective user or
    // root. The values come from the open descriptor, so they describe the very file that is read.
    if (readers == Readers::OwnerOnly) {
        if (st.st_uid != ::geteuid() && st.st_uid != 0) {
            *errorString = tr("%1 belongs to another user.").arg(shown(path));
            return false;
        }
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            *errorString = tr("%1 may be written by others than its owner.").arg(shown(path));
            return false;
        }
    }
    // Refuses before any memory is reserved; a file of exactly maxBytes passes.
    if (st.st_size > maxBytes) {
        *errorString = tr("%1 is too large (%2 bytes).").arg(shown(path)).arg(st.st_size);
        return false;
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            *errorString = tr("%1 cannot be read: %2.").arg(shown(path), systemError(errno));
            return false;
        }
        if (got == 0)
            break;
        // The file can grow after fstat(), so the limit is applied again before each append. With
        // maxBytes 100000 and 65536 bytes held, a further 40000 would make 105536 and end the
        // read.
        if (bytes.size() + got > maxBytes) {
            *errorString = tr("%1 is too large (%2 bytes).").arg(shown(path)).arg(bytes.size() + got);
            return false;
        }
        bytes.append(buffer, got);
    }
    *contents = bytes;
    *exists = true;
    return true;
}

// The folder of target.filePath, opened once: every later step names files relative to it, so a
// folder swapped for a link after this point leads nowhere else.
static bool openFolder(const Oxa_SafeFile::Target& target, const QString& path, Oxa_SafeFile::Folder policy,
                       Descriptor* folder, QByteArray* name, QString* errorString)
{
    const QFileInfo info(target.filePath);
    const QString folderPath = info.absolutePath();
    *name = QFile::encodeName(info.fileName());
    const QByteArray folderName = QFile::encodeName(folderPath);
    // The descriptor passed in must be empty, because this assignment does not close one it
    // already holds. O_DIRECTORY makes the open fail on anything that is not a folder.
    folder->fd = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder->fd < 0 && errno == ENOENT) {
        if (policy == Oxa_SafeFile::Folder::MustExist) {
            *errorString = Oxa_SafeFile::tr("%1 cannot be written: its folder %2 was removed.")
                               .arg(shown(path), shown(folderPath));
            return false;
        }
        // The result of mkpath() is not needed: the second open shows whether the folder is there
        // now, even if another process made it, and supplies the error if not.
        QDir().mkpath(folderPath);
        folder->fd = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (folder->fd < 0) {
        *errorString = Oxa_SafeFile::tr("%1 cannot be written: %2.").arg(shown(path), systemError(errno));
        return false;
    }
    return true;
}

static std::function<void(const char*)>& stepHook()
{
    // One hook serves the whole process and has no lock, so set it while no other thread is
    // writing files.
    static std::function<void(const char*)> hook;
    return hook;
}

// Lets a test change the file system at a chosen moment. "checked" comes once the folder is open,
// and "written" when replace() has closed its temporary file but not yet renamed it.
static void step(const char* name)
{
    if (stepHook())
        stepHook()(name);
}

void Oxa_SafeFile::setStepHookForTesting(std::function<void(const char* step)> hook)
{
    stepHook() = std::move(hook);
}

// Returns a descriptor that the caller must close, or -1 with errorString set. newFileMode,
// reduced by the umask, applies only when the file is created; an existing file keeps its mode.
int Oxa_SafeFile::openForAppend(const QString& path, QString* errorString, int newFileMode)
{
    const Target target = checkTarget(path);
    if (!target.allowed) {
        *errorString = target.errorString;
        return -1;
    }
    Descriptor folder(-1);
    QByteArray name;
    if (!openFolder(target, path, Folder::MakeMissing, &folder, &name, errorString))
        return -1;
    step("checked");
    // Non-blocking and without following a last link: a FIFO or link put in place since the check
    // neither blocks nor leads elsewhere; what was opened is checked again.
    Descriptor file(::openat(folder.fd, name.constData(),
                             O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC,
                             static_cast<mode_t>(newFileMode)));
    if (file.fd < 0) {
        // Saved first, because the fstatat() below may overwrite errno.
        const int error = errno;
        // A FIFO without a reader answers ENXIO: say what is there rather than the bare error.
        struct stat there{};
        if (::fstatat(folder.fd, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(there.st_mode))
            *errorString = S_ISLNK(there.st_mode) ? tr("%1 changed into a link while it was being opened.").arg(shown(path))
                                                  : refusalOf(there.st_mode, path);
        else
            *errorString = tr("%1 cannot be opened: %2.").arg(shown(path), systemError(error));
        return -1;
    }
    struct stat st{};
    if (::fstat(file.fd, &st) != 0) {
        *errorString = tr("%1 cannot be opened: %2.").arg(shown(path), systemError(errno));
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        *errorString = refusalOf(st.st_mode, path);
        return -1;
    }
    // Non-blocking mode was wanted only for the open itself; it is cleared so that the caller's
    // writes behave like those on an ordinary descriptor.
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);
    return file.release();
}

bool Oxa_SafeFile::replace(const QString& path, const QByteArray& bytes, QString* errorString, int newFileMode,
                           Folder folderPolicy)
{
    const Target target = checkTarget(path);
    if (!target.allowed) {
        *errorString = target.errorString;
        return false;
    }
    Descriptor folder(-1);
    QByteArray name;
    if (!openFolder(target, path, folderPolicy, &folder, &name, errorString))
        return false;
    step("checked");

    // Looked up anew in the opened folder instead of relying on target.exists, as the file may
    // have come or gone since. hadFile also decides below whether permissions are carried over.
    struct stat existing{};
    const bool hadFile = ::fstatat(folder.fd, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (hadFile && !S_ISREG(existing.st_mode)) {
        *errorString = S_ISLNK(existing.st_mode) ? tr("%1 changed into a link while it was being written.").arg(shown(path))
                                                 : refusalOf(existing.st_mode, path);
        return false;
    }
    // A file without write permission is left alone, even where the folder would allow replacing it.
    if (hadFile && ((existing.st_mode & 0222) == 0 || ::faccessat(folder.fd, name.constData(), W_OK, 0) != 0)) {
        *errorString = tr("%1 is read-only.").arg(shown(path));
        return false;
    }

    // The new contents go to a fresh file beside the old one, under a short name so that a target
    // name of any allowed length still leaves room for it; the kernel applies the umask to its mode.
    QByteArray temporaryName;
    Descriptor file(-1);
    // O_EXCL fails if the name is taken, even by a link, and then another random name is tried, up
    // to 100 times; any other error ends the loop at once. A 32-bit number has at most 7 digits in
    // base 36, so the name stays within 16 characters.
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        temporaryName = ".oxa-" + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        file.fd = ::openat(folder.fd, temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           static_cast<mode_t>(newFileMode));
        if (file.fd < 0 && errno != EEXIST)
            break;
    }
    if (file.fd < 0) {
        *errorString = tr("%1 cannot be written: %2.").arg(shown(path), systemError(errno));
        return false;
    }
    // Removes the temporary file so that a failed attempt leaves none behind. The error comes in
    // as an argument because unlinkat() may change errno before the message is built.
    const auto fail = [&](int error) {
        ::unlinkat(folder.fd, temporaryName.constData(), 0);
        *errorString = tr("%1 cannot be written: %2.").arg(shown(path), systemError(error));
        return false;
    };
    if (hadFile) {
        // The replacement keeps the old file's permissions (and owner, where we may set it).
        if (::fchmod(file.fd, existing.st_mode & 07777) != 0)
            return fail(errno);
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
            (void)::fchown(file.fd, existing.st_uid, existing.st_gid);
    }
    // The data is synced before the rename; otherwise a crash could leave the target's name on a
    // file whose contents never reached the disk.
    if (!writeAll(file.fd, bytes.constData(), bytes.size()) || ::fsync(file.fd) != 0)
        return fail(errno);
    // close() can still report a failed write, so it is checked while the old file is untouched.
    // release() comes first so that the destructor does not close the same number again.
    if (::close(file.release()) != 0)
        return fail(errno);
    step("written");

    // What was checked may have been swapped since: replace only a regular file or nothing.
    struct stat now{};
    if (::fstatat(folder.fd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(now.st_mode)) {
        ::unlinkat(folder.fd, temporaryName.constData(), 0);
        *errorString = S_ISLNK(now.st_mode) ? tr("%1 changed into a link while it was being written.").arg(shown(path))
                                            : refusalOf(now.st_mode, path);
        return false;
    }
    // Both names lie in the same folder, so the rename is atomic: whoever opens the target gets
    // the whole old or the whole new contents. Processes that have the old file open keep reading
    // the old one. The folder is synced afterwards to make the new entry durable, but that result
    // does not count, since the replacement has already happened.
    if (::renameat(folder.fd, temporaryName.constData(), folder.fd, name.constData()) != 0)
        return fail(errno);
    (void)::fsync(folder.fd);
    return true;
}

} // namespace pelk::oxa::ui::util
