#pragma once

#include "xmog/xmog.h"

#include <functional>
#include <string>

namespace pelk::sim {

// The station's own settings file (INI), which keeps the administrator password as a salted PBKDF2
// verifier and never the password itself. Until a file is set, or while its verifier is missing or
// cannot be trusted, the station has no administrator password and every check fails.
class PELK_PLATFORM_EXPORT StationSettings
{
public:
    enum class Result
    {
        Saved,
        NotARegularFile, // the path names a link, a directory, a device or a pipe: left alone
        NotWritable,
        NoFile           // no settings file (or no way to reach it) was set
    };

    // How the file is read and replaced: the host's careful file access. read gives the whole file
    // only when it may be trusted with a password (a regular file of the user's or root's that no one
    // else may write), else false and why; a missing file reads as empty with *exists false. replace
    // writes the whole file at once, a new one readable by its owner only, or says why not.
    struct Storage
    {
        std::function<bool(const std::string& path, std::string* contents, bool* exists, std::string* why)> read;
        std::function<bool(const std::string& path, const std::string& contents, std::string* why)> replace;
    };
    static void setStorage(Storage storage);

    static void setFile(const std::string& path);
    static std::string file();

    // False while none is set; *why then says what is wrong with the file, when anything is.
    static bool hasAdministratorPassword(std::string* why = nullptr);
    // Stores a new verifier (a fresh random salt each time) in place of the old one; the file's other
    // lines stay as they are.
    static Result setAdministratorPassword(const std::u16string& password, std::string* why = nullptr);
    static Result clearAdministratorPassword(std::string* why = nullptr);

    // PBKDF2 rounds: new verifiers get iterations(); a stored verifier is accepted with any count in
    // [kMinIterations, kMaxIterations], the range this program has ever written.
    static constexpr int kMinIterations = 1000;
    static constexpr int kMaxIterations = 600000;
    static int iterations();
    static void setIterations(int iterations);
};

} // namespace pelk::sim
