/*
 * Holds the C++ contents behind Java strings, exceptions and event objects. Each body tells its
 * Java class name and its text through the Body interface, and its members are const, so handles
 * can share one body without seeing it change. The helpers at the end raise the matching Java
 * exceptions.
 */
#pragma once
// Native bodies of the stand-in's java.lang and java.util objects, shared between its sources.

#include "detail/proxy_impl.h"
#include "java/lang/Throwable.h"

#include <string>
#include <vector>

namespace xmog_detail {

std::u16string fromUtf8(const std::string& text);
std::string toUtf8(const std::u16string& text);
java::lang::String makeString(const char* utf8);

// Java's String.hashCode.
int javaHash(const std::u16string& text);

class StringBody final : public Body
{
public:
    explicit StringBody(std::u16string t) : text(std::move(t)) {}
    const char* javaClassName() const override { return "java.lang.String"; }
    std::u16string toText() const override { return text; }
    bool equalsBody(const Body& other) const override;
    // Depends on the text alone, so strings with the same text hash alike whichever body holds
    // them.
    int hashBody() const override { return javaHash(text); }

    const std::u16string text;
};

class ThrowableBody : public Body
{
public:
    ThrowableBody(const char* className, java::lang::String message, java::lang::Throwable cause)
        : className(className), message(std::move(message)), cause(std::move(cause))
    {
    }
    const char* javaClassName() const override { return className; }
    std::u16string toText() const override;

    // Kept as a pointer, so the constructor needs a text that outlives the exception, such as a
    // string literal.
    const char* const className;
    const java::lang::String message;
    const java::lang::Throwable cause;
};

class NullPointerExceptionBody final : public ThrowableBody
{
public:
    using ThrowableBody::ThrowableBody;
};
class IndexOutOfBoundsExceptionBody final : public ThrowableBody
{
public:
    using ThrowableBody::ThrowableBody;
};
class IllegalArgumentExceptionBody final : public ThrowableBody
{
public:
    using ThrowableBody::ThrowableBody;
};

// java.util.EventObject; the framework's event classes derive their bodies from it.
class EventObjectBody : public Body
{
public:
    explicit EventObjectBody(java::lang::Object s) : source(std::move(s)) {}
    const char* javaClassName() const override { return "java.util.EventObject"; }
    std::u16string toText() const override;

    const java::lang::Object source;
};

// Callers rely on this not returning: itemBody, for one, dereferences its pointer right after the
// null test that calls it.
[[noreturn]] void throwNullPointer(const char* what);
[[noreturn]] void throwIndexOutOfBounds(const std::string& what);
[[noreturn]] void throwIllegalArgument(const std::string& what);

} // namespace xmog_detail
