// The station's settings file and its administrator password verifier.

#include "detail/station_settings.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/StationSettings.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSettings>
#include <QString>

#include <mutex>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
constexpr int kMinIterations = 1000;
const char* const kGroup = "administrator";

struct State
{
    std::mutex mutex;
    QString path;
    int iterations = 10000; // about 20 ms a guess on a workstation
};

State& state()
{
    static State* s = new State; // checked from any thread up to process exit
    return *s;
}

QByteArray utf8(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
}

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

// The settings file is replaced only when it is a regular file or not there yet.
bool isWritablePlace(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return false;
    return !info.exists() || info.isFile();
}

struct Verifier
{
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
    bool isValid() const { return salt.size() >= kSaltBytes && hash.size() == kKeyBytes && iterations >= kMinIterations; }
};

Verifier readVerifier(const QString& path)
{
    Verifier v;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return v;
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kGroup));
    v.salt = QByteArray::fromBase64(settings.value(QStringLiteral("salt")).toString().toLatin1());
    v.hash = QByteArray::fromBase64(settings.value(QStringLiteral("pbkdf2-sha256")).toString().toLatin1());
    v.iterations = settings.value(QStringLiteral("iterations")).toInt();
    return v;
}

pelk::sim::StationSettings::Result writeVerifier(const QString& path, const Verifier* v)
{
    using Result = pelk::sim::StationSettings::Result;
    if (path.isEmpty())
        return Result::NoFile;
    if (!isWritablePlace(path))
        return Result::NotARegularFile;
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.beginGroup(QLatin1String(kGroup));
        if (v) {
            settings.setValue(QStringLiteral("salt"), QString::fromLatin1(v->salt.toBase64()));
            settings.setValue(QStringLiteral("pbkdf2-sha256"), QString::fromLatin1(v->hash.toBase64()));
            settings.setValue(QStringLiteral("iterations"), v->iterations);
        } else {
            settings.remove(QString());
        }
        settings.endGroup();
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return Result::NotWritable;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return Result::Saved;
}

} // namespace

namespace xmog_detail {

bool verifyAdministratorPassword(const std::u16string& password)
{
    QString path;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        path = state().path;
    }
    const Verifier v = readVerifier(path);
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

bool StationSettings::hasAdministratorPassword()
{
    return readVerifier(QString::fromStdString(file())).isValid();
}

StationSettings::Result StationSettings::setAdministratorPassword(const std::u16string& password)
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
    const Result result = writeVerifier(QString::fromStdString(file()), &v);
    Journal::record("station-settings", result == Result::Saved ? "administrator password set"
                                                                 : "administrator password not saved");
    return result;
}

StationSettings::Result StationSettings::clearAdministratorPassword()
{
    const Result result = writeVerifier(QString::fromStdString(file()), nullptr);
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
    state().iterations = std::max(iterations, kMinIterations);
}

} // namespace pelk::sim
