#pragma once

#include "xmog/xmog.h"

#include <string>

namespace pelk::sim {

// The station's own settings file (INI), which keeps the administrator password as a salted PBKDF2
// verifier and never the password itself. Until a file is set, or while its verifier is missing, the
// station has no administrator password and every check fails.
class PELK_PLATFORM_EXPORT StationSettings
{
public:
    enum class Result
    {
        Saved,
        NotARegularFile, // the path names a link, a directory, a device or a pipe: left alone
        NotWritable,
        NoFile           // no settings file was set
    };

    static void setFile(const std::string& path);
    static std::string file();

    static bool hasAdministratorPassword();
    // Stores a new verifier (a fresh random salt each time) in place of the old one.
    static Result setAdministratorPassword(const std::u16string& password);
    static Result clearAdministratorPassword();

    // PBKDF2 rounds for new verifiers; stored verifiers keep the count they were made with.
    static int iterations();
    static void setIterations(int iterations);
};

} // namespace pelk::sim
