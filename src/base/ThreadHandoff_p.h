#pragma once
// An object built on one thread and handed to another through Qt's event queue is ordered by the
// queue's lock, which ThreadSanitizer cannot see in a Qt built without it. The sender publishes the
// object once it is complete, the receiver takes it before touching it, so the tool sees the order
// the queue gives. Without ThreadSanitizer both are nothing.

#if defined(__SANITIZE_THREAD__)
#define OXA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OXA_THREAD_SANITIZER 1
#endif
#endif

#ifdef OXA_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace pelk::oxa::ui::base::detail {

inline void publishHandoff(const void* object)
{
#ifdef OXA_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(object));
#else
    (void)object;
#endif
}

inline void takeHandoff(const void* object)
{
#ifdef OXA_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(object));
#else
    (void)object;
#endif
}

} // namespace pelk::oxa::ui::base::detail
