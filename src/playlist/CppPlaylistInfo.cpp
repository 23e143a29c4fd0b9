/*
 * Forwards each getter to one framework handle and converts the answer to a Qt or plain type. The
 * handle is tested for null once, when Impl is built, so the getters use it without a test. Parts
 * of the summary that may be absent are handled where they are read.
 */
#include "playlist/CppPlaylistInfo.h"

#include "util/Oxa_JavaString.h"

#include "java/lang/Throwable.h"

namespace pelk::oxa::ui::playlist {

namespace pl = com::pelk::automation::news::framework::playlist;
using util::toQString;

struct CppPlaylistInfo::Impl
{
    explicit Impl(const pl::PlaylistInfo& i) : info(i)
    {
        // Throwing here means that makePlaylistInfo() passes the exception on and no wrapper comes
        // into being.
        if (info == xmog_null)
            throw java::lang::NullPointerException(util::toJavaString(QStringLiteral("CppPlaylistInfo::Impl(null)")));
    }
    pl::PlaylistInfo info;
};

namespace {
// Also serves getPlaylistType(), whose framework value is converted the same way.
int valueOf(const pl::PlaylistStatus& status)
{
    return status == xmog_null ? -1 : status.getValue();
}
} // namespace

CppPlaylistInfo::CppPlaylistInfo(const pl::PlaylistInfo& info) : d(new Impl(info)) {}

CppPlaylistInfo::~CppPlaylistInfo() = default;

boost::shared_ptr<CppPlaylistInfo> CppPlaylistInfo::makePlaylistInfo(const pl::PlaylistInfo& info)
{
    // The constructor is private, so boost::make_shared could not call it.
    return boost::shared_ptr<CppPlaylistInfo>(new CppPlaylistInfo(info));
}

pl::PlaylistInfo CppPlaylistInfo::getJavaPlaylistInfo() const
{
    return d->info;
}

int CppPlaylistInfo::getOnAirStatusValue() const
{
    return valueOf(d->info.getOnAirStatus());
}

int CppPlaylistInfo::getReadyStatusValue() const
{
    return valueOf(d->info.getReadyStatus());
}

CppAutomationID CppPlaylistInfo::getPlaylistID() const
{
    return CppAutomationID(d->info.getPlaylistID());
}

int CppPlaylistInfo::getPlaylistType() const
{
    return valueOf(d->info.getPlaylistType());
}

QString CppPlaylistInfo::getRoID() const
{
    return toQString(d->info.getRoID());
}

QString CppPlaylistInfo::getRoSlug() const
{
    return toQString(d->info.getRoSlug());
}

QDateTime CppPlaylistInfo::getRoEdStart() const
{
    const auto date = d->info.getRoEdStart();
    if (date == xmog_null)
        return QDateTime();
    // Integer division drops the milliseconds: 61999 becomes 61 seconds. The QDateTime is in local
    // time.
    return QDateTime::fromSecsSinceEpoch(date.getTime() / 1000);
}

bool CppPlaylistInfo::isLocked() const
{
    return d->info.isLocked();
}

bool CppPlaylistInfo::isOrphan() const
{
    return d->info.isOrphan();
}

bool CppPlaylistInfo::isStandalone() const
{
    return d->info.isStandalone();
}

bool CppPlaylistInfo::isTimeOfDay() const
{
    return d->info.isTimeOfDay();
}

bool CppPlaylistInfo::isMOS() const
{
    return d->info.isMOS();
}

} // namespace pelk::oxa::ui::playlist
