// The station's settings file and its administrator password verifier.

#include "detail/station_settings.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/StationSettings.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QList>
#include <QStringView>
#include <QString>

#include <algorithm>
#include <mutex>

namespace {

using pelk::sim::StationSettings;

constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
const char* const kGroup = "administrator";

struct State
{
    std::mutex mutex;
    QString path;
    StationSettings::Storage storage;
    // About 0.8 s a check on a workstation (measured), today's guidance for PBKDF2-HMAC-SHA256; the
    // administrator prompt checks off the GUI thread.
    int iterations = StationSettings::kMaxIterations;
};

State& state()
{
    static State* s = new State; // checked from any thread up to process exit
    return *s;
}

// Straight from the caller's UTF-16, so no further copy of the password is made on the way.
QByteArray utf8(const std::u16string& text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
}

// Qt's HMAC keeps copies of the key (the password) in buffers of its own that it frees unwiped: a core
// taken after a check may still hold them. Only the copies made here are wiped.
QByteArray derive(const QByteArray& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations, kKeyBytes);
}

// Looks at every byte whatever the contents, so the time taken tells nothing about where they differ.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

void wipe(QByteArray& bytes)
{
    bytes.fill('\0');
    bytes.clear();
}

struct Verifier
{
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
    bool isValid() const
    {
        return salt.size() >= kSaltBytes && hash.size() == kKeyBytes && iterations >= StationSettings::kMinIterations
               && iterations <= StationSettings::kMaxIterations;
    }
};

// The file as lines; the verifier is the [administrator] section's salt, pbkdf2-sha256 and iterations.
QList<QByteArray> linesOf(const std::string& contents)
{
    QList<QByteArray> lines = QByteArray::fromStdString(contents).split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

bool isSectionHeader(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    return t.startsWith('[') && t.endsWith(']');
}

bool isOurSection(const QByteArray& line)
{
    return line.trimmed() == QByteArray("[") + kGroup + "]";
}

Verifier parseVerifier(const std::string& contents)
{
    Verifier v;
    bool inside = false;
    for (const QByteArray& line : linesOf(contents)) {
        if (isSectionHeader(line)) {
            inside = isOurSection(line);
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inside || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == "salt")
            v.salt = QByteArray::fromBase64(value);
        else if (key == "pbkdf2-sha256")
            v.hash = QByteArray::fromBase64(value);
        else if (key == "iterations")
            v.iterations = value.toInt();
    }
    return v;
}

// The file's other sections as they were, with the administrator section replaced (or left out).
std::string withVerifier(const std::string& contents, const Verifier* v)
{
    QByteArray out;
    bool inside = false;
    for (const QByteArray& line : linesOf(contents)) {
        if (isSectionHeader(line))
            inside = isOurSection(line);
        if (!inside)
            out += line + '\n';
    }
    if (v) {
        if (!out.isEmpty() && !out.endsWith("\n\n"))
            out += '\n';
        out += QByteArray("[") + kGroup + "]\n";
        out += "iterations=" + QByteArray::number(v->iterations) + '\n';
        out += "pbkdf2-sha256=" + v->hash.toBase64() + '\n';
        out += "salt=" + v->salt.toBase64() + '\n';
    }
    return out.toStdString();
}

struct Place
{
    std::string path;
    StationSettings::Storage storage;
    bool usable() const { return !path.empty() && storage.read && storage.replace; }
};

Place place()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return {state().path.toStdString(), state().storage};
}

// The verifier, or an invalid one with *why set when the file may not be trusted.
Verifier readVerifier(const Place& where, std::string* why)
{
    if (!where.usable())
        return {};
    std::string contents;
    bool exists = false;
    std::string problem;
    if (!where.storage.read(where.path, &contents, &exists, &problem)) {
        if (why)
            *why = problem;
        return {};
    }
    return parseVerifier(contents);
}

StationSettings::Result writeVerifier(const Verifier* v, std::string* why)
{
    using Result = StationSettings::Result;
    const Place where = place();
    if (!where.usable())
        return Result::NoFile;
    // The file is never written through a link; the storage checks again as it writes.
    const QFileInfo info(QString::fromStdString(where.path));
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        return Result::NotARegularFile;
    std::string contents;
    bool exists = false;
    std::string problem;
    // A file that may not be trusted with a password is not written either: it would stay untrusted.
    if (!where.storage.read(where.path, &contents, &exists, &problem)
        || !where.storage.replace(where.path, withVerifier(contents, v), &problem)) {
        if (why)
            *why = problem;
        return Result::NotWritable;
    }
    return Result::Saved;
}

} // namespace

namespace xmog_detail {

bool verifyAdministratorPassword(const std::u16string& password)
{
    const Verifier v = readVerifier(place(), nullptr);
    if (!v.isValid())
        return false;
    QByteArray entered = utf8(password);
    QByteArray derived = derive(entered, v.salt, v.iterations);
    const bool same = sameBytes(derived, v.hash);
    wipe(entered);
    wipe(derived);
    return same;
}

} // namespace xmog_detail

namespace pelk::sim {

void StationSettings::setStorage(Storage storage)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().storage = std::move(storage);
}

void StationSettings::setFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().path = QString::fromStdString(path);
}

std::string StationSettings::file()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().path.toStdString();
}

bool StationSettings::hasAdministratorPassword(std::string* why)
{
    std::string problem;
    const Verifier v = readVerifier(place(), &problem);
    if (v.isValid())
        return true;
    if (why) {
        if (problem.empty() && (!v.salt.isEmpty() || !v.hash.isEmpty() || v.iterations != 0))
            problem = "the administrator password's verifier in " + file() + " is damaged or out of range.";
        *why = problem;
    }
    return false;
}

StationSettings::Result StationSettings::setAdministratorPassword(const std::u16string& password, std::string* why)
{
    Verifier v;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        v.iterations = state().iterations;
    }
    v.salt.resize(kSaltBytes);
    QRandomGenerator::system()->generate(v.salt.begin(), v.salt.end());
    QByteArray entered = utf8(password);
    v.hash = derive(entered, v.salt, v.iterations);
    wipe(entered);
    const Result result = writeVerifier(&v, why);
    Journal::record("station-settings", result == Result::Saved ? "administrator password set"
                                                                 : "administrator password not saved");
    return result;
}

StationSettings::Result StationSettings::clearAdministratorPassword(std::string* why)
{
    const Result result = writeVerifier(nullptr, why);
    Journal::record("station-settings", result == Result::Saved ? "administrator password cleared"
                                                                 : "administrator password not cleared");
    return result;
}

int StationSettings::iterations()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().iterations;
}

void StationSettings::setIterations(int iterations)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().iterations = std::clamp(iterations, kMinIterations, kMaxIterations);
}

} // namespace pelk::sim
