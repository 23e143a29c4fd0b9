#pragma once

#include "xmog/xmog.h"

#include <memory>
#include <string>

namespace java::lang {
class String;
}

namespace xmog_detail {

struct adopt_t
{
    explicit adopt_t() = default;
};
inline constexpr adopt_t adopt{};

// The native object behind a proxy handle. Each framework class of the stand-in derives its body from
// this and overrides what Java's Object methods mean for it.
class PELK_PLATFORM_EXPORT Body : public std::enable_shared_from_this<Body>
{
public:
    virtual ~Body();
    virtual const char* javaClassName() const;
    virtual std::u16string toText() const;
    // Java equals/hashCode; the defaults are reference identity, as in java.lang.Object.
    virtual bool equalsBody(const Body& other) const;
    virtual int hashBody() const;
};

} // namespace xmog_detail

namespace java::lang {

// Root proxy handle. Copies name the same object; a default-constructed handle is null.
// Reference identity (isSameObject) and Java value equality (equals) are separate questions.
class PELK_PLATFORM_EXPORT Object
{
public:
    Object() = default;
    Object(xmog_null_t) {}
    Object(xmog_detail::adopt_t, std::shared_ptr<xmog_detail::Body> body) : m_body(std::move(body)) {}

    Object(const Object&) = default;
    Object(Object&&) noexcept = default;
    Object& operator=(const Object&) = default;
    Object& operator=(Object&&) noexcept = default;
    Object& operator=(xmog_null_t)
    {
        m_body.reset();
        return *this;
    }

    // Java calls on a null handle throw NullPointerException, as they would in Java.
    String toString(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    bool equals(const Object& other, xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    int hashCode(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    String getClassName(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;

    bool isSameObject(const Object& other) const { return m_body == other.m_body; }
    bool isNull() const { return !m_body; }

    static Object dyna_cast(const Object& handle) { return handle; }

    friend bool operator==(const Object& h, xmog_null_t) { return !h.m_body; }
    friend bool operator!=(const Object& h, xmog_null_t) { return static_cast<bool>(h.m_body); }
    friend bool operator==(xmog_null_t, const Object& h) { return !h.m_body; }
    friend bool operator!=(xmog_null_t, const Object& h) { return static_cast<bool>(h.m_body); }

    // Stand-in internals: the native body. Library code never needs it.
    const std::shared_ptr<xmog_detail::Body>& xmog_body() const { return m_body; }

protected:
    template <class B>
    B* bodyAs() const
    {
        return static_cast<B*>(m_body.get());
    }
    // Throws NullPointerException naming the operation when the handle is null.
    void requireNonNull(const char* operation) const;

    std::shared_ptr<xmog_detail::Body> m_body;
};

} // namespace java::lang

// Declares the handle boilerplate of a proxy class: null construction, adoption of a native body, and
// dyna_cast, which yields a null handle when the object is not of this class (defined with
// XMOG_PROXY_IMPL next to the body type).
#define XMOG_PROXY(Class, Base)                                                                             \
public:                                                                                                     \
    Class() = default;                                                                                      \
    Class(xmog_null_t) {}                                                                                   \
    Class(xmog_detail::adopt_t, std::shared_ptr<xmog_detail::Body> body)                                    \
        : Base(xmog_detail::adopt, std::move(body))                                                         \
    {                                                                                                       \
    }                                                                                                       \
    static Class dyna_cast(const ::java::lang::Object& handle);                                             \
    Class& operator=(xmog_null_t)                                                                           \
    {                                                                                                       \
        m_body.reset();                                                                                     \
        return *this;                                                                                       \
    }
