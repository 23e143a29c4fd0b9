#include "util/Oxa_LogUtil.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace pelk::oxa::ui::util {

int Oxa_LogUtil::getThreadID()
{
    return static_cast<int>(::syscall(SYS_gettid));
}

} // namespace pelk::oxa::ui::util
