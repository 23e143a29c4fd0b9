// The thumbnail family.

#include "com/pelk/automation/framework/thumbnail/IThumbnail.h"
#include "detail/framework.h"

using namespace xmog_detail;

namespace com::pelk::automation::framework::thumbnail {

XMOG_PROXY_IMPL(IThumbnail, ThumbnailBody)

IThumbnail::IThumbnail(const xmog_java_byte_array& jpegBytes)
    : Object(adopt, std::make_shared<ThumbnailBody>(jpegBytes))
{
}

xmog_java_byte_array IThumbnail::getBytes(xmog_localenv*, int) const
{
    requireNonNull("getBytes");
    countCall();
    return bodyAs<ThumbnailBody>()->bytes;
}

} // namespace com::pelk::automation::framework::thumbnail
