#pragma once

#include "xmog/xmog.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

// Base of every generated listener callback class. The framework enters a callback only through an
// Invocation; xmog_disable() closes the gate and waits for the invocations under way, so once it returns
// no callback is running or will start. A callback that disables itself does not wait for itself.
class PELK_PLATFORM_EXPORT xmog_java_callback
{
public:
    explicit xmog_java_callback(xmog_localenv* env = nullptr);
    virtual ~xmog_java_callback();

    xmog_java_callback(const xmog_java_callback&) = delete;
    xmog_java_callback& operator=(const xmog_java_callback&) = delete;

    void xmog_disable();
    bool xmog_is_enabled() const;

    // Framework side: holds the gate open for one call. Test it before calling into the listener.
    class PELK_PLATFORM_EXPORT Invocation
    {
    public:
        explicit Invocation(xmog_java_callback* callback);
        ~Invocation();
        Invocation(Invocation&& other) noexcept;
        Invocation(const Invocation&) = delete;
        Invocation& operator=(const Invocation&) = delete;
        Invocation& operator=(Invocation&&) = delete;

        explicit operator bool() const { return m_callback != nullptr; }
        xmog_java_callback* callback() const { return m_callback; }

    private:
        xmog_java_callback* m_callback = nullptr;
    };

private:
    bool enter();
    void leave();

    // Entering and leaving take no lock: framework threads that call one listener at once do not wait
    // for each other. Only a call that ends while the gate is closed takes the lock, to wake
    // xmog_disable().
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::atomic<bool> m_enabled{true};
    std::atomic<int> m_active{0}; // invocations under way, on any thread
};
