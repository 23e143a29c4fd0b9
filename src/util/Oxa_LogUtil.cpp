#include "util/Oxa_LogUtil.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace pelk::oxa::ui::util {

int Oxa_LogUtil::getThreadID()
{
    // A system call per log entry is most of what logging costs a busy thread; a thread's id never changes.
    thread_local const int id = static_cast<int>(::syscall(SYS_gettid));
    return id;
}

} // namespace pelk::oxa::ui::util
